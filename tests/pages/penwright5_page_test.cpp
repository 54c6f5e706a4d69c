// The Penwright 5.x page through its controls and the program's own load
// and save: the events listed by name, each macro file edited on its own,
// Browse serving the edit used last, and the layout that follows the size.
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_fixture.h"
#include "pages/path_warning.h"
#include "pages/control_layout.h"
#include "pages/penwright5_page.h"
#include "platform/controls/list_box.h"
#include "resources/ids.h"
#include "support/gui_environment.h"

namespace {

using namespace ids;
using namespace pages_test;

// Fixture for the page inside the running program. Its accessors look the page and its controls up
// anew at each call, so no pointer is carried over from one load to the next.
class Penwright5PageTest : public PageTest {
 protected:
  void OpenAndShow(const std::string& file) {
    Open(file);
    ShowPage(CM_PAGE_PW5X);
  }
  vmPenwright5Dlg& Page() const { return *Penwright5PageOf(Client()); }
  TWindow* Control(int id) const { return Page().ChildWithId(id); }
  TListBox& List() const { return *ControlOf<TListBox>(Page(), IDC_LIST_EVENTS); }
  TWindow* ProgramEdit() const { return Control(IDC_EDIT_PW5COMPARERITE); }
  TWindow* MacroEdit() const { return Control(IDC_EDIT_MACROFILE); }
  // A start of -1 makes the search begin with the first line of the list.
  int LineOf(const char* name) const { return List().FindExactString(name, -1); }
  void SelectEvent(const char* name) { ClickLine(&List(), LineOf(name)); }
  // Needs at least one file dialog to have been shown, since back() on an empty list is undefined.
  const TFileDialogCall& LastFileDialog() const { return script->FileDialogs().back(); }
};

TEST_F(Penwright5PageTest, TheEventsAreListedOnceEachByTheirHostNamesWithNoneSelected) {
  OpenAndShow(RealisticSettings());
  std::vector<std::string> lines;
  for (int i = 0; i < List().GetCount(); ++i) lines.push_back(List().GetString(i));
  // The twelve names in alphabetical order, which is the order the list must show them in.
  const std::vector<std::string> expected = {
      "File Close",   "File Exit",        "File Find",          "File Manager",
      "File New",     "File Open",        "File Retrieve In",   "File Retrieve New",
      "File Save As (Close)", "File Save As (Open)", "File Save Block", "File Save Document"};
  EXPECT_EQ(lines, expected);
  // With no line selected the macro edit has no event to show and stays empty, while the program's
  // path does not depend on the selection.
  EXPECT_EQ(List().GetSelIndex(), -1);
  EXPECT_EQ(MacroEdit()->GetText(), "");
  EXPECT_EQ(ProgramEdit()->GetText(), "C:\\CMPRITE\\CR5.EXE");
  // Opening a file again lists each event once.
  OpenAndShow(RealisticSettings());
  EXPECT_EQ(List().GetCount(), 12);
}

TEST_F(Penwright5PageTest, BeforeAnyLoadTheListIsEmpty) {
  TWindow parent(nullptr, "parent", &shell_test::Module());
  ASSERT_TRUE(parent.Create());
  vmPenwright5Settings settings;
  // Built by hand under a bare parent rather than by the program, so no load has filled it. The
  // test does not delete it; it was given to the parent.
  auto* page = new vmPenwright5Dlg(&parent, settings, &shell_test::Module());
  ASSERT_TRUE(page->Create());
  EXPECT_EQ(page->isFilled, 0);
  EXPECT_EQ(static_cast<TListBox*>(page->ChildWithId(IDC_LIST_EVENTS))->GetCount(), 0);
  parent.Destroy();
  // Runs whatever the destruction may have queued while settings still exists.
  ProcessPendingEvents();
}

TEST_F(Penwright5PageTest, SelectingAnEventShowsItsMacroAndTypingChangesThatEventOnly) {
  OpenAndShow(RealisticSettings());
  SelectEvent("File New");
  EXPECT_EQ(MacroEdit()->GetText(), "C:\\PW5\\MACROS\\VMNEW.PWM");
  SelectEvent("File Find");
  EXPECT_EQ(MacroEdit()->GetText(), "");
  // Selecting an event puts text into the edit from the program's side, which must not count as a
  // change by the user.
  EXPECT_EQ(Page().isModified, 0);
  TypeInto(MacroEdit(), "C:\\PW5\\FIND.PWM");
  EXPECT_EQ(Page().isModified, 1);
  SelectEvent("File New");
  EXPECT_EQ(MacroEdit()->GetText(), "C:\\PW5\\MACROS\\VMNEW.PWM");
  // Going to another event and back proves that the typed path was kept for File Find and did not
  // merely remain in the edit.
  SelectEvent("File Find");
  EXPECT_EQ(MacroEdit()->GetText(), "C:\\PW5\\FIND.PWM");
  Save();
  const std::string saved = SavedFile();
  EXPECT_EQ(ValueIn(saved, "PW Integration", "FileFind"), "C:\\PW5\\FIND.PWM");
  EXPECT_EQ(ValueIn(saved, "PW Integration", "FileNew"), "C:\\PW5\\MACROS\\VMNEW.PWM");
  // An optional without a value does not equal "", so this also requires the key to be present in
  // the file with an empty value.
  EXPECT_EQ(ValueIn(saved, "PW Integration", "FileRetrieveNew"), "");
}

TEST_F(Penwright5PageTest, TypingAMacroWithNoEventSelectedMarksThePageButStoresNothing) {
  OpenAndShow(RealisticSettings());
  TypeInto(MacroEdit(), "LOST.PWM");
  // The edit's change marks the page even though there is no event to take the text.
  EXPECT_EQ(Page().isModified, 1);
  Save();
  const std::string saved = SavedFile();
  // DocCompare is the program's path, included to show that the stray text does not end up there
  // either. The arrow relies on each of these keys being in the saved file.
  for (const char* key : {"FileOpen", "FileFind", "FileSaveBlock", "DocCompare"})
    EXPECT_EQ(ValueIn(saved, "PW Integration", key)->find("LOST"), std::string::npos) << key;
  EXPECT_EQ(ValueIn(saved, "PW Integration", "FileOpen"), "C:\\PW5\\MACROS\\VMOPEN.PWM");
}

TEST_F(Penwright5PageTest, PathsAreTypedUpToWhatThePageStoresAndLongerOnesFromTheFileAreKept) {
  // 3 + 230 + 4 = 237 characters, and the program path below has 3 + 200 + 4 = 207; both exceed
  // the 176 that can be typed.
  const std::string longMacro = "C:\\" + std::string(230, 'M') + ".PWM";
  const std::string longProgram = "C:\\" + std::string(200, 'P') + ".EXE";
  OpenAndShow(IniLines({"[PW Integration]", "DocCompare=" + longProgram, "FileOpen=" + longMacro,
                        "FileExit=" + longMacro}));
  EXPECT_EQ(ProgramEdit()->GetText(), longProgram);
  SelectEvent("File Open");
  EXPECT_EQ(MacroEdit()->GetText(), longMacro);
  SelectEvent("File Close");
  // Of the 190 characters typed, the edit takes the first 176 and refuses the other 14.
  ReplaceText(MacroEdit(), std::string(190, 'c'));
  EXPECT_EQ(MacroEdit()->GetText(), std::string(vmPenwright5Dlg::kPathLength, 'c'));
  // Selecting the event puts its 237 characters back into the edit; showing them must not cut the
  // stored path. File Exit has the same long path and is never selected, which covers the case of
  // an event not shown at all.
  SelectEvent("File Open");  // shown again, not edited
  Save();
  const std::string saved = SavedFile();
  EXPECT_EQ(ValueIn(saved, "PW Integration", "DocCompare"), longProgram);
  EXPECT_EQ(ValueIn(saved, "PW Integration", "FileOpen"), longMacro);
  EXPECT_EQ(ValueIn(saved, "PW Integration", "FileExit"), longMacro);
  EXPECT_EQ(ValueIn(saved, "PW Integration", "FileClose"), std::string(176, 'c'));

  // Once the user does edit the program's path, the typing limit applies: the 207 characters from
  // the file give way to 176.
  ReplaceText(ProgramEdit(), std::string(190, 'e'));
  Save();
  EXPECT_EQ(Saved("PW Integration", "DocCompare"), std::string(176, 'e'));
}

TEST_F(Penwright5PageTest, BrowseServesTheEditUsedLast) {
  OpenAndShow(RealisticSettings());
  // The macro side is used first and the program edit after it, so Browse has to go by the latest
  // use and not by the selected event.
  SelectEvent("File Exit");
  Click(ProgramEdit());
  // Scripted before the click, because the dialog opens and closes within it.
  script->CancelFileDialog();
  Click(Control(IDC_BROWSE));
  EXPECT_EQ(LastFileDialog().title, "Find CompareRite Application");
  EXPECT_EQ(LastFileDialog().filter, "Program Files (*.EXE)|*.EXE|All Files (*.*)|*.*|");
  EXPECT_EQ(LastFileDialog().fileName, "*.EXE");
  EXPECT_EQ(LastFileDialog().filterIndex, 1);
  EXPECT_EQ(LastFileDialog().flags, unsigned(OFN_PATHMUSTEXIST));
  EXPECT_EQ(LastFileDialog().maxPath, 128);
  EXPECT_EQ(LastFileDialog().owner, &Page());

  // Choosing an event in the list counts as using the macro edit, with no click on the edit
  // itself.
  SelectEvent("File Open");
  script->CancelFileDialog();
  Click(Control(IDC_BROWSE));
  EXPECT_EQ(LastFileDialog().title, "Find Macro");
  EXPECT_EQ(LastFileDialog().filter, "Macro Files (*.PWM)|*.PWM|All Files (*.*)|*.*|");
  EXPECT_EQ(LastFileDialog().fileName, "*.PWM");

  // Both edits are clicked in turn, so the later one decides.
  Click(ProgramEdit());
  Click(MacroEdit());
  script->CancelFileDialog();
  Click(Control(IDC_BROWSE));
  EXPECT_EQ(LastFileDialog().title, "Find Macro");
  // Three cancelled dialogs and the clicks between them have left the page unchanged.
  EXPECT_EQ(Page().isModified, 0);
}

TEST_F(Penwright5PageTest, ADoubleClickOnAnEventBrowsesForItsMacro) {
  OpenAndShow(RealisticSettings());
  script->AnswerFileDialog("/macros/find first.pwm");
  // The double click both selects the event and opens the dialog, so the chosen path, its space
  // included, goes to File Find. The later check of FileOpen shows that another event kept its
  // macro.
  DoubleClickLine(&List(), LineOf("File Find"));
  EXPECT_EQ(LastFileDialog().title, "Find Macro");
  EXPECT_EQ(MacroEdit()->GetText(), "/macros/find first.pwm");
  EXPECT_EQ(Page().isModified, 1);
  Save();
  EXPECT_EQ(Saved("PW Integration", "FileFind"), "/macros/find first.pwm");
  EXPECT_EQ(Saved("PW Integration", "FileOpen"), "C:\\PW5\\MACROS\\VMOPEN.PWM");
}

TEST_F(Penwright5PageTest, BrowseForTheProgramStoresItsPath) {
  OpenAndShow(RealisticSettings());
  Click(ProgramEdit());
  script->AnswerFileDialog("/opt/cr5/CR5.EXE");
  QTest::keyClick(WidgetOf(ProgramEdit()), Qt::Key_Return);  // Browse is the default button
  EXPECT_EQ(ProgramEdit()->GetText(), "/opt/cr5/CR5.EXE");
  // After the dialog closes the focus is back in the edit that Browse served.
  EXPECT_EQ(TWindow::GetFocus(), ProgramEdit());
  Save();
  EXPECT_EQ(Saved("PW Integration", "DocCompare"), "/opt/cr5/CR5.EXE");
}

TEST_F(Penwright5PageTest, CancellingBrowseChangesNothingAndGivesTheFocusBack) {
  OpenAndShow(RealisticSettings());
  SelectEvent("File Open");
  // A precondition for the last check: the click on the line must have put the focus in the list,
  // or its return there would prove nothing.
  ASSERT_EQ(TWindow::GetFocus(), &List());
  script->CancelFileDialog();
  DoubleClickLine(&List(), LineOf("File Open"));
  EXPECT_EQ(MacroEdit()->GetText(), "C:\\PW5\\MACROS\\VMOPEN.PWM");
  EXPECT_EQ(Page().isModified, 0);
  EXPECT_EQ(TWindow::GetFocus(), &List());
}

TEST_F(Penwright5PageTest, EnlargingThePageMovesAndStretchesTheControls) {
  OpenAndShow(RealisticSettings());
  // Rectangles are kept in sibling order and matched by index in the second walk, so the resize
  // must neither add, remove nor reorder children.
  std::vector<TRect> before;
  for (TWindow* c = Page().GetFirstChild(); c; c = c->Next()) before.push_back(ChildRect(*c));
  const TRect outer = Page().GetWindowRect();
  // SWP_NOMOVE makes the two zeros for the position be ignored; only the size changes, by 20 each
  // way.
  Page().SetWindowPos(nullptr, 0, 0, outer.Width() + 20, outer.Height() + 20, SWP_NOMOVE);
  struct Change {
    int dx, dy, dw, dh;
  };
  // The shifts expected for 20 more in width and height: Browse keeps to the bottom right corner,
  // labels move down, edits move down and widen, and the list with its group takes up the growth
  // in both directions. A control not named here must stay put.
  auto expected = [](int id) -> Change {
    switch (id) {
      case IDC_BROWSE: return {20, 20, 0, 0};
      case IDC_LBL_MACROFILE:
      case IDC_LBL_PW5COMPARERITE: return {0, 20, 0, 0};
      case IDC_EDIT_PW5COMPARERITE:
      case IDC_EDIT_MACROFILE: return {0, 20, 20, 0};
      case IDC_GRP_MACROS:
      case IDC_LIST_EVENTS: return {0, 0, 20, 20};
      default: return {0, 0, 0, 0};
    }
  };
  std::size_t index = 0;
  for (TWindow* c = Page().GetFirstChild(); c; c = c->Next(), ++index) {
    const TRect was = before[index];
    const TRect now = ChildRect(*c);
    // A path's warning sign keeps to the right end of its edit.
    const Change e = dynamic_cast<vmPathWarning*>(c) ? Change{20, 20, 0, 0} : expected(c->GetId());
    EXPECT_EQ(now.left - was.left, e.dx) << c->GetId();
    EXPECT_EQ(now.top - was.top, e.dy) << c->GetId();
    EXPECT_EQ(now.Width() - was.Width(), e.dw) << c->GetId();
    EXPECT_EQ(now.Height() - was.Height(), e.dh) << c->GetId();
  }
}

}  // namespace

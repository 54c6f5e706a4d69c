// The Application Table page and its name dialog through their controls and
// the program's own load and save: adding, renaming and removing calling
// applications, their details, the names a key may have, the order of the
// saved section, reloading, and the layout that follows the page's size.
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_fixture.h"
#include "pages/app_table_page.h"
#include "pages/calling_app_dialog.h"
#include "pages/control_layout.h"
#include "platform/controls/list_box.h"
#include "platform/controls/radio_button.h"
#include "resources/ids.h"

namespace {

using namespace ids;
using namespace pages_test;

// Tests compare this with the whole text of a message box, so any change to the page's wording has
// to be made here too.
constexpr const char* kNotUnique = "Application must be unique.";

// Each test starts from three entries that the file holds as WINWORD, NOTEPAD, EXCEL. That is the
// reverse of the order the list shows, so a list left unsorted fails at once.
class AppTablePageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The fields of a value are the application code, the keystrokes and the action, separated by
    // commas. The three entries use three different actions, so a radio button left over from
    // another line shows up as a wrong answer.
    Open(IniLines({"[AppTable]", "WINWORD=WW,%FO,PROMPT", "NOTEPAD=NP,%FE,CALLER", "EXCEL=XL,%FO,PROFILE"}));
    // The list is filled when the page is shown, not when the file is opened. A test that opens a
    // second file has to show the page again before it can select a line.
    ShowPage(CM_PAGE_APPTABLE);
  }

  vmOpenActionDlg& Page() const { return *AppTablePageOf(Client()); }
  TListBox& List() const { return *ControlOf<TListBox>(Page(), IDC_LIST_APPS); }
  TWindow* Control(int id) const { return Page().ChildWithId(id); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < List().GetCount(); ++i) lines.push_back(List().GetString(i));
    return lines;
  }
  // An index below zero means that no line is selected. It is answered with an empty string, so
  // GetString is not asked for a line that does not exist.
  std::string Selected() const { return List().GetSelIndex() < 0 ? "" : List().GetString(List().GetSelIndex()); }
  // Returns the id of the first ticked button in the order listed, or 0 when none is ticked.
  int TickedAction() const {
    for (const int id : {IDC_RADIO_PROMPTUSER, IDC_RADIO_OPENPROFILE, IDC_RADIO_OPENCALLER})
      if (ControlOf<TRadioButton>(Page(), id)->GetCheck() == BF_CHECKED) return id;
    return 0;
  }
  std::string Text(int id) const { return Control(id)->GetText(); }
  // True only when all five controls are enabled. A false result therefore means that at least one
  // is disabled, not that all of them are.
  bool DetailsEnabled() const {
    for (const int id : {IDC_EDIT_APPCODE, IDC_EDIT_KEYSTROKES, IDC_RADIO_PROMPTUSER, IDC_REMOVEAPP, IDC_EDITAPP})
      if (!Control(id)->IsWindowEnabled()) return false;
    return true;
  }
  // Selects by a click on the line, so the page reacts as it does to a user. The name has to be in
  // the list already; the -1 starts the search at the top.
  void SelectLine(const std::string& name) { ClickLine(&List(), List().FindExactString(name.c_str(), -1)); }
  // Gives the texts of the boxes recorded so far in the whole test, in the order they appeared,
  // not just those of the last step.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const TMessageBoxCall& call : script->MessageBoxes()) texts.push_back(call.text);
    return texts;
  }
};

TEST_F(AppTablePageTest, ShowingThePageListsTheEntriesSortedWithNothingSelected) {
  EXPECT_EQ(Lines(), (std::vector<std::string>{"EXCEL", "NOTEPAD", "WINWORD"}));
  EXPECT_EQ(List().GetSelIndex(), -1);
  EXPECT_FALSE(DetailsEnabled());
  // Adding needs no selected line, so this button stays enabled while the detail controls wait for
  // a selection.
  EXPECT_TRUE(Control(IDC_ADDAPP)->IsWindowEnabled());
  EXPECT_EQ(Page().isModified, 0);
}

TEST_F(AppTablePageTest, SelectingALineShowsItsDetailsAndMarksNothing) {
  SelectLine("NOTEPAD");
  EXPECT_TRUE(DetailsEnabled());
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), "NP");
  EXPECT_EQ(Text(IDC_EDIT_KEYSTROKES), "%FE");
  EXPECT_EQ(TickedAction(), IDC_RADIO_OPENCALLER);
  SelectLine("EXCEL");
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), "XL");
  EXPECT_EQ(TickedAction(), IDC_RADIO_OPENPROFILE);
  // Selecting a line puts new text into the edits and ticks a radio button. The page must not take
  // those changes for the user's, or merely looking at an entry would offer a save.
  EXPECT_EQ(Page().isModified, 0);
  EXPECT_FALSE(IsEnabled(CM_FILESAVE));
}

TEST_F(AppTablePageTest, EditingTheDetailsChangesTheSelectedEntryAtOnce) {
  SelectLine("WINWORD");
  ReplaceText(Control(IDC_EDIT_KEYSTROKES), "%fn");
  EXPECT_EQ(Page().isModified, 1);
  Click(Control(IDC_RADIO_OPENCALLER));
  ReplaceText(Control(IDC_EDIT_APPCODE), "W2");
  SelectLine("EXCEL");
  EXPECT_EQ(Text(IDC_EDIT_KEYSTROKES), "%FO");
  SelectLine("WINWORD");
  EXPECT_EQ(Text(IDC_EDIT_KEYSTROKES), "%fn") << "kept as typed";
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), "W2");
  EXPECT_EQ(TickedAction(), IDC_RADIO_OPENCALLER);
  Save();
  EXPECT_EQ(Saved("AppTable", "WINWORD"), "W2,%fn,CALLER");
  EXPECT_EQ(Saved("AppTable", "EXCEL"), "XL,%FO,PROFILE");
  EXPECT_FALSE(IsEnabled(CM_FILESAVE)) << "what was typed in lower case is saved";
}

// A comma separates the fields of the saved value, so one inside a detail would shift the fields
// after it on the next load.
TEST_F(AppTablePageTest, TheDetailEditsRefuseACommaAndTypingPastTheirLimits) {
  SelectLine("EXCEL");
  ReplaceText(Control(IDC_EDIT_APPCODE), "A,B,C,D,E,F");
  ReplaceText(Control(IDC_EDIT_KEYSTROKES), "%F,O%F,O%F,O%F,O%F,O%F,O%F");
  // Refused commas do not use up the limit: eleven characters are typed, five of them commas, and
  // all six letters stay.
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), "ABCDEF");
  // Without its commas the typed text has 20 characters, six times %FO and then %F. The edit stops
  // at 19, which cuts the last group down to a lone percent sign.
  EXPECT_EQ(Text(IDC_EDIT_KEYSTROKES), "%FO%FO%FO%FO%FO%FO%");
  ReplaceText(Control(IDC_EDIT_APPCODE), "ABCDEFGHIJ");
  // Ten letters without a comma show the limit of the code itself, which is seven.
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), "ABCDEFG");
  Save();
  EXPECT_EQ(Saved("AppTable", "EXCEL"), "ABCDEFG,%FO%FO%FO%FO%FO%FO%,PROFILE");
  // The next load reads the same entry back.
  Open(SavedFile());
  ShowPage(CM_PAGE_APPTABLE);
  SelectLine("EXCEL");
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), "ABCDEFG");
  EXPECT_EQ(Text(IDC_EDIT_KEYSTROKES), "%FO%FO%FO%FO%FO%FO%");
  EXPECT_EQ(TickedAction(), IDC_RADIO_OPENPROFILE);
}

TEST_F(AppTablePageTest, ACodeTypedAfterBlanksIsSavedAsItReadsBack) {
  SelectLine("EXCEL");
  ReplaceText(Control(IDC_EDIT_APPCODE), "  XL2");
  Save();
  EXPECT_EQ(Saved("AppTable", "EXCEL"), "XL2,%FO,PROFILE");
  EXPECT_FALSE(IsEnabled(CM_FILESAVE)) << "nothing is left to save";
}

// The limits hold for typing only. A code of 200 characters from the file is far beyond the seven
// a user may type, yet it must be shown and saved uncut.
TEST_F(AppTablePageTest, DetailsFromTheFileAreKeptWholeUntilTheUserEditsThem) {
  const std::string longCode(200, 'C');
  Open(IniLines({"[AppTable]", "LONG=" + longCode + ",%FO,CALLER"}));
  ShowPage(CM_PAGE_APPTABLE);
  SelectLine("LONG");
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), longCode);
  EXPECT_EQ(Page().isModified, 0);
  // Changing the action makes the entry worth saving without touching the code. Saving must not
  // cut the code to the typing limit on the way.
  Click(Control(IDC_RADIO_PROMPTUSER));
  Save();
  EXPECT_EQ(Saved("AppTable", "LONG"), longCode + ",%FO,PROMPT");
}

TEST_F(AppTablePageTest, AddingANameUpperCasesItAndGivesTheEntryItsDefaults) {
  {
    // The dialog opens and closes within the click, so its answers have to be in place beforehand.
    // Shown lists the text each dialog opened with, which is empty for a new name.
    NameDialogAnswers answers({"editor"});
    Click(Control(IDC_ADDAPP));
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.Shown(), std::vector<std::string>{""});
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{"EDITOR", "EXCEL", "NOTEPAD", "WINWORD"}));
  EXPECT_EQ(Selected(), "EDITOR");
  EXPECT_EQ(TickedAction(), IDC_RADIO_PROMPTUSER);
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), "");
  EXPECT_EQ(Text(IDC_EDIT_KEYSTROKES), "%FO");
  EXPECT_TRUE(DetailsEnabled());
  EXPECT_EQ(Page().isModified, 1);
  Save();
  // The code of a new entry is empty, but its field is still written. The value therefore starts
  // with a comma, and the keystrokes stay in second place.
  EXPECT_EQ(Saved("AppTable", "EDITOR"), ",%FO,PROMPT");
}

TEST_F(AppTablePageTest, ANameThatIsNotUniqueIsReportedAndAskedForAgain) {
  {
    // The second name differs only in letter case, the third only in blanks.
    NameDialogAnswers answers({"Excel", " excel ", "calc"});
    Click(Control(IDC_ADDAPP));
    EXPECT_TRUE(answers.AllAnswered());
    // One click opens the dialog three times. After a refusal it comes back with the cleaned name,
    // so both "Excel" and " excel " return as EXCEL.
    EXPECT_EQ(answers.Shown(), (std::vector<std::string>{"", "EXCEL", "EXCEL"}));
  }
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kNotUnique, kNotUnique}));
  const TMessageBoxCall& box = script->MessageBoxes().front();
  EXPECT_EQ(box.caption, "Error");
  EXPECT_EQ(box.flags, MB_ICONEXCLAMATION | MB_OK);
  // The box belongs to the page and not to the name dialog, which is opened anew after the
  // message.
  EXPECT_EQ(box.owner, &Page());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"CALC", "EXCEL", "NOTEPAD", "WINWORD"}));
}

// A name becomes the key of a line in an INI file. There an equals sign would end the key early, a
// leading bracket would start a section and a leading semicolon would make the line a comment. The
// blank before "[section]" shows that names are trimmed before they are checked.
TEST_F(AppTablePageTest, ANameThatCannotBeAKeyIsRefusedWithItsReason) {
  struct Case {
    const char* typed;
    const char* reason;
    const char* reopened;  // what the name dialog shows when it opens again
  } cases[] = {
      {"", "may not be empty", ""},
      {"   ", "may not be empty", ""},
      {"a=b", "may not contain \"=\"", "A=B"},
      {" [section]", "may not begin with \"[\"", "[SECTION]"},
      {";note", "may not begin with \";\"", ";NOTE"},
  };
  for (const Case& c : cases) {
    // The script keeps its boxes from case to case, so each case checks that exactly one was
    // added.
    const std::size_t boxes = script->MessageBoxes().size();
    {
      // The second answer, nullopt, cancels the dialog that comes back after the refusal. Without
      // it the page would go on asking.
      NameDialogAnswers answers({c.typed, std::nullopt});
      Click(Control(IDC_ADDAPP));
      EXPECT_TRUE(answers.AllAnswered()) << c.typed;
      ASSERT_EQ(answers.Shown().size(), 2u);
      EXPECT_EQ(answers.Shown()[1], c.reopened);
    }
    ASSERT_EQ(script->MessageBoxes().size(), boxes + 1) << c.typed;
    const TMessageBoxCall& box = script->MessageBoxes().back();
    EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.flags, MB_ICONEXCLAMATION | MB_OK);
    EXPECT_EQ(Lines().size(), 3u) << c.typed;
  }
  EXPECT_EQ(Page().isModified, 0);
}

// Only blanks at the ends go, a tab included. The one inside the name stays and becomes part of
// the key.
TEST_F(AppTablePageTest, BlanksAroundANameAreTrimmedAndTheKeyIsSaved) {
  {
    NameDialogAnswers answers({"  my editor\t "});
    Click(Control(IDC_ADDAPP));
  }
  EXPECT_EQ(Selected(), "MY EDITOR");
  Save();
  EXPECT_EQ(Saved("AppTable", "MY EDITOR"), ",%FO,PROMPT");
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(AppTablePageTest, CancellingTheNameDialogChangesNothing) {
  {
    NameDialogAnswers answers({std::nullopt});
    Click(Control(IDC_ADDAPP));
    EXPECT_TRUE(answers.AllAnswered());
  }
  EXPECT_EQ(Lines().size(), 3u);
  EXPECT_EQ(Page().isModified, 0);
}

// The new name sorts differently: ALPHA goes to the top, while NOTEPAD stood second. The selection
// has to follow the entry to its new line, or the details shown would belong to another
// application.
TEST_F(AppTablePageTest, EditingANameRenamesTheEntryAndKeepsItsDetails) {
  SelectLine("NOTEPAD");
  {
    NameDialogAnswers answers({"Alpha"});
    Click(Control(IDC_EDITAPP));
    EXPECT_EQ(answers.Shown(), std::vector<std::string>{"NOTEPAD"});
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ALPHA", "EXCEL", "WINWORD"}));
  EXPECT_EQ(Selected(), "ALPHA");
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), "NP");
  EXPECT_EQ(TickedAction(), IDC_RADIO_OPENCALLER);
  EXPECT_EQ(Page().isModified, 1);
  Save();
  EXPECT_EQ(Saved("AppTable", "ALPHA"), "NP,%FE,CALLER");
  // A rename must not leave the old key behind, or the next load would show the application twice.
  EXPECT_EQ(Saved("AppTable", "NOTEPAD"), std::nullopt);
}

// An entry does not count as its own duplicate, so "excel" for EXCEL brings no message. As it
// gives the same name in capitals, it is no change either.
TEST_F(AppTablePageTest, KeepingTheNameInAnotherCaseChangesNothing) {
  SelectLine("EXCEL");
  {
    NameDialogAnswers answers({"excel"});
    Click(Control(IDC_EDITAPP));
  }
  EXPECT_EQ(Page().isModified, 0);
  EXPECT_EQ(Selected(), "EXCEL");
  EXPECT_TRUE(script->MessageBoxes().empty());
  {
    // The name of another entry is still refused, whatever its case. The second answer then
    // completes the rename within the same click.
    NameDialogAnswers answers({"winword", "EXCEL2"});
    Click(Control(IDC_EDITAPP));
  }
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kNotUnique});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"EXCEL2", "NOTEPAD", "WINWORD"}));
}

TEST_F(AppTablePageTest, EnterAndADoubleClickEditTheSelectedLine) {
  SelectLine("WINWORD");
  {
    NameDialogAnswers answers({std::nullopt});
    // The key goes to the list itself. Cancelling the dialog leaves WINWORD as it was for the
    // second half of the test.
    QTest::keyClick(WidgetOf(&List()), Qt::Key_Return);
    EXPECT_EQ(answers.Shown(), std::vector<std::string>{"WINWORD"});
  }
  {
    NameDialogAnswers answers({"WRITER"});
    DoubleClickLine(&List(), 0);
    EXPECT_EQ(answers.Shown(), std::vector<std::string>{"EXCEL"});
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{"NOTEPAD", "WINWORD", "WRITER"}));
}

TEST_F(AppTablePageTest, EditAndRemoveWithoutASelectionDoNothing) {
  {
    // This answer must stay unused. If a dialog opened after all, it would take the name and
    // AllAnswered would be true.
    NameDialogAnswers answers({"NEVER"});
    Click(Control(IDC_EDITAPP));  // disabled: the click does not arrive
    // The direct calls go past the disabled buttons and show that the methods check for a
    // selection themselves.
    Page().EditApplication();
    Page().RemoveApplication();
    EXPECT_FALSE(answers.AllAnswered());
  }
  EXPECT_EQ(Lines().size(), 3u);
  EXPECT_EQ(Page().isModified, 0);
}

TEST_F(AppTablePageTest, RemovingTheLastLineSelectsTheNewLastLine) {
  SelectLine("WINWORD");
  Click(Control(IDC_REMOVEAPP));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"EXCEL", "NOTEPAD"}));
  EXPECT_EQ(Selected(), "NOTEPAD");
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), "NP");
  EXPECT_EQ(Page().isModified, 1);
  SelectLine("EXCEL");
  Click(Control(IDC_REMOVEAPP));
  EXPECT_EQ(Selected(), "NOTEPAD") << "the line that moved up";
  Click(Control(IDC_REMOVEAPP));
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(DetailsEnabled());
  // With no entry left the controls go back to a neutral state. The keystrokes are empty here,
  // unlike the %FO that a new entry gets.
  EXPECT_EQ(TickedAction(), IDC_RADIO_PROMPTUSER);
  EXPECT_EQ(Text(IDC_EDIT_APPCODE), "");
  EXPECT_EQ(Text(IDC_EDIT_KEYSTROKES), "");
  Save();
  EXPECT_TRUE(KeysIn(SavedFile(), "AppTable").empty());
}

TEST_F(AppTablePageTest, SavingWritesTheEntriesInReverseAlphabeticalOrder) {
  {
    // The two names are added out of order and belong at neither the place nor the time they were
    // typed, so the saved order can come only from sorting.
    NameDialogAnswers answers({"MIDDLE", "AARDVARK"});
    Click(Control(IDC_ADDAPP));
    Click(Control(IDC_ADDAPP));
  }
  Save();
  EXPECT_EQ(KeysIn(SavedFile(), "AppTable"),
            (std::vector<std::string>{"WINWORD", "NOTEPAD", "MIDDLE", "EXCEL", "AARDVARK"}));
  // Saving again keeps the order.
  Page().isModified = 1;
  // The flag is set by hand because saving is offered only for a change. If a save reversed the
  // entries in place, this second one would put AARDVARK first.
  Save();
  EXPECT_EQ(KeysIn(SavedFile(), "AppTable").front(), "WINWORD");
}

// The page lists the names in the table's order (settings/app_table_rules.h),
// which the save and the command line share: for A_B, AAB and ABC, added in
// any order, the list shows A_B, AAB, ABC, and the save writes them from
// the other end, after the lines the file holds; renamed, an entry moves to
// its new name's place. Bytes beyond ASCII sort by their value, as the table
// holds them.
TEST_F(AppTablePageTest, TheListShowsTheTablesOrderAndTheSaveWritesItFromTheFront) {
  Open(IniLines({"[AppTable]", "\xC9X=E", "\x80X=C"}));
  ShowPage(CM_PAGE_APPTABLE);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"\x80X", "\xC9X"}));
  {
    NameDialogAnswers answers({"ABC", "A_B", "AAB"});
    for (int i = 0; i < 3; ++i) Click(Control(IDC_ADDAPP));
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A_B", "AAB", "ABC", "\x80X", "\xC9X"}));
  Save();
  EXPECT_EQ(KeysIn(SavedFile(), "AppTable"), (std::vector<std::string>{"\xC9X", "\x80X", "ABC", "AAB", "A_B"}));
  {
    NameDialogAnswers answers({"AAA"});
    SelectLine("ABC");
    Click(Control(IDC_EDITAPP));
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A_B", "AAA", "AAB", "\x80X", "\xC9X"}));
  EXPECT_EQ(Selected(), "AAA");
  for (int i = 0; i < List().GetCount(); ++i)
    EXPECT_EQ(Page().settings.IndexOf(reinterpret_cast<const vmAppTableItem*>(List().GetItemData(i))), std::size_t(i));
}

// Loading replaces the entries the list lines stood for. Anything the page does between the load
// and the next showing must not go through a line to an entry that is gone.
TEST_F(AppTablePageTest, OpeningAnotherFileWhileALineIsSelectedLetsNoLineReachAnOldEntry) {
  SelectLine("NOTEPAD");
  ReplaceText(Control(IDC_EDIT_KEYSTROKES), "%FX");
  Open(IniLines({"[AppTable]", "ONLY=ON,%FO,CALLER"}));
  // Before the page is shown again: the old lines are gone, and what the
  // page's controls can still do reaches nothing.
  EXPECT_EQ(List().GetCount(), 0);
  EXPECT_FALSE(DetailsEnabled());
  Page().RemoveApplication();
  Page().EditApplication();
  // Messages sent straight to the page arrive even though the controls are disabled, so the
  // handlers themselves must cope with having no selected entry.
  Page().SendMessage(WM_COMMAND, MAKELONG(IDC_EDIT_KEYSTROKES, EN_CHANGE),
                     reinterpret_cast<LPARAM>(Control(IDC_EDIT_KEYSTROKES)));
  Page().SendMessage(WM_COMMAND, MAKELONG(IDC_RADIO_OPENPROFILE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Control(IDC_RADIO_OPENPROFILE)));
  ShowPage(CM_PAGE_APPTABLE);
  EXPECT_EQ(Lines(), std::vector<std::string>{"ONLY"});
  SelectLine("ONLY");
  // ONLY was loaded with CALLER, so this also shows that the click on the profile button sent
  // above did not change it.
  EXPECT_EQ(TickedAction(), IDC_RADIO_OPENCALLER);
  ReplaceText(Control(IDC_EDIT_APPCODE), "O2");
  Save();
  EXPECT_EQ(KeysIn(SavedFile(), "AppTable"), std::vector<std::string>{"ONLY"});
  EXPECT_EQ(Saved("AppTable", "ONLY"), "O2,%FO,CALLER");
}

TEST_F(AppTablePageTest, BrowseInTheNameDialogPutsTheProgramsPathIntoTheName) {
  // The dialog is created directly instead of through the Add button, so the test can press Browse
  // while it is open. It therefore has to destroy the dialog itself at the end.
  vmCallingAppDlg dialog(&Page(), &shell_test::Module());
  vmString name("typed");
  dialog.name = &name;
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.ChildWithId(IDC_EDIT_CALLERNAME)->GetText(), "typed");
  const std::size_t dialogs = script->FileDialogs().size();
  script->AnswerFileDialog("/apps/writer/WRITER.EXE");
  Click(dialog.ChildWithId(IDC_BROWSE));
  ASSERT_EQ(script->FileDialogs().size(), dialogs + 1);
  const TFileDialogCall call = script->FileDialogs().back();
  EXPECT_EQ(call.filter, "Program Files (*.EXE)|*.EXE|");
  EXPECT_EQ(call.flags & OFN_FILEMUSTEXIST, unsigned(OFN_FILEMUSTEXIST));
  EXPECT_EQ(call.title, "");
  // The text already typed is not offered to the file dialog as a starting name.
  EXPECT_EQ(call.fileName, "");
  EXPECT_EQ(call.owner, &dialog);
  EXPECT_EQ(dialog.ChildWithId(IDC_EDIT_CALLERNAME)->GetText(), "/apps/writer/WRITER.EXE");
  EXPECT_EQ(name, "typed") << "the name is taken only on OK";
  // Cancelling the file dialog must leave the path from the first choice in the edit rather than
  // clear it.
  script->CancelFileDialog();
  Click(dialog.ChildWithId(IDC_BROWSE));
  EXPECT_EQ(dialog.ChildWithId(IDC_EDIT_CALLERNAME)->GetText(), "/apps/writer/WRITER.EXE");
  dialog.Destroy();
}

// Of the 140 letters typed, the last 13 are dropped, and the name is accepted at its limit without
// a message.
TEST_F(AppTablePageTest, TheNameEditTakesAtMost127CharactersFromTheUser) {
  const std::string typed(140, 'N');
  {
    NameDialogAnswers answers({typed});
    Click(Control(IDC_ADDAPP));
  }
  EXPECT_EQ(Selected(), std::string(vmCallingAppDlg::kTextLimit, 'N'));
}

TEST_F(AppTablePageTest, EnlargingThePageMovesAndStretchesTheControls) {
  // Positions are kept in child order and matched by index in the second walk. This works only
  // while resizing neither adds nor reorders children.
  std::vector<std::pair<int, TRect>> before;
  for (TWindow* c = Page().GetFirstChild(); c; c = c->Next()) before.emplace_back(c->GetId(), ChildRect(*c));
  const TRect outer = Page().GetWindowRect();
  // The outer size grows by 40 both ways, so the client area grows as much. SWP_NOMOVE makes the
  // two zeros for the position count for nothing.
  Page().SetWindowPos(nullptr, 0, 0, outer.Width() + 40, outer.Height() + 40, SWP_NOMOVE);
  struct Change {
    int dx, dy, dw, dh;
  };
  // The list takes up all the extra room. What stands to its right moves right, what stands below
  // it moves down, and the action group widens with it. The details do both moves, and a control
  // not named here must stay put.
  auto expected = [](int id) -> Change {
    switch (id) {
      case IDC_ADDAPP:
      case IDC_REMOVEAPP:
      case IDC_EDITAPP: return {40, 0, 0, 0};
      case IDC_LBL_APPCODE:
      case IDC_LBL_KEYSTROKES:
      case IDC_EDIT_APPCODE:
      case IDC_EDIT_KEYSTROKES: return {40, 40, 0, 0};
      case IDC_RADIO_PROMPTUSER:
      case IDC_RADIO_OPENPROFILE:
      case IDC_RADIO_OPENCALLER:
      case IDC_GRP_OPENACTION: return {0, 40, 40, 0};
      case IDC_LIST_APPS: return {0, 0, 40, 40};
      default: return {0, 0, 0, 0};
    }
  };
  int index = 0;
  for (TWindow* c = Page().GetFirstChild(); c; c = c->Next(), ++index) {
    const TRect was = before[std::size_t(index)].second;
    const TRect now = ChildRect(*c);
    const Change e = expected(c->GetId());
    EXPECT_EQ(now.left - was.left, e.dx) << c->GetId();
    EXPECT_EQ(now.top - was.top, e.dy) << c->GetId();
    EXPECT_EQ(now.Width() - was.Width(), e.dw) << c->GetId();
    EXPECT_EQ(now.Height() - was.Height(), e.dh) << c->GetId();
  }
}

}  // namespace

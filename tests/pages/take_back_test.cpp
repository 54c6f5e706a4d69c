// Taking changes back, through the keyboard and the mouse as the toolkit
// delivers them: Undo and Redo over all pages, Revert to Saved, Reset to
// Default and Reset Page to Defaults, Find Setting and Review Changes
// leading to a setting; each case checked by the whole file the program's
// own Save then writes.
#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "pages/setting_mark.h"
#include "platform/controls/check_box.h"
#include "platform/controls/list_box.h"
#include "platform/frame/decorated_frame.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "shell/icon_gadget.h"
#include "shell/status_bar.h"
#include "platform/gadgets/text_gadget.h"
#include "platform/gadgets/tool_box.h"
#include "support/gui_environment.h"

namespace {

using namespace ids;
using namespace pages_test;
using shell_test::WhenModalOpens;

// Runs action on the first popup menu that opens (a context menu's own loop).
void WhenPopupOpens(std::function<void(QMenu&)> action) {
  // A context menu runs its own event loop inside the click that opens it, so the caller cannot
  // act on it afterwards. The action is therefore set up before the click, and a timer, which that
  // loop still serves, looks for the menu. Popups that are not a QMenu are passed over.
  auto* poll = new QTimer;
  // Both captures are copies, because the timer fires after this function has returned.
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      // Stopped before the action runs: the action's own key presses may process events, and a
      // timer still running could then run it a second time on the same menu.
      poll->stop();
      // The timer is in the middle of its own timeout signal here, so it is deleted later, from
      // the event loop, and not at once.
      poll->deleteLater();
      action(*menu);
    }
  });
  poll->start(5);
}

// The cases of the table below are plain functions that get a TakeBackTest&, so what they use of
// the base classes has to be public here; protected members could not be reached through that
// reference.
class TakeBackTest : public PageTest {
 protected:
  // A test that opens no file itself starts from the text of RealisticSettings, which is also what
  // the expected files are built from.
  void SetUp() override {
    PageTest::SetUp();
    Open(RealisticSettings());
  }

 public:
  using PageTest::ShowPage;
  using ShellTest::Client;
  using ShellTest::IsEnabled;
  TModalScript& Script() { return *script; }
  TWindow& PageOf(vmSettingsGroup group) const { return Client().PageOf(group); }
  TWindow* On(vmSettingsGroup group, int id) const { return PageOf(group).ChildWithId(id); }
  // A key pressed where the keyboard is, and what it sets going done.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to whichever widget has the keyboard and not to a named control, so a case that
    // presses a key after a jump also proves that the jump moved the focus. A failed assertion
    // leaves this helper alone; the calling case goes on.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    ProcessPendingEvents();
  }
  static void Type(const std::string& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // One key press per character, as a user types, so that a case can tell whether several
    // presses make one step of the history.
    QTest::keyClicks(focus, QString::fromLatin1(text.c_str()));
    ProcessPendingEvents();
  }
  // The context menu of control, opened by the right mouse button, or by
  // Shift+F10 on the control with the keyboard; its item of letter chosen.
  static void ChooseInContextMenu(const TWindow* control, Qt::Key letter, bool byKeyboard = false) {
    // Set up before the menu is opened by either way below, since the menu's loop holds the
    // opening call until the menu closes. The letter is the item's mnemonic: D chooses Reset to
    // Default.
    WhenPopupOpens([letter](QMenu& menu) { QTest::keyClick(&menu, letter); });
    if (byKeyboard) {
      // The key goes to the focused widget, so control is not looked at on this path and callers
      // may pass nullptr; they must have put the keyboard on the control first, for example by
      // clicking it.
      Press(Qt::Key_F10, Qt::ShiftModifier);
    } else {
      QWidget* widget = WidgetOf(control);
      QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(6, widget->height() / 2));
    }
    ProcessPendingEvents();
  }
  // Find Setting asked with Ctrl+F, query typed, Down pressed downs times,
  // then Return.
  static void Find(const std::string& query, int downs = 0) {
    // What to do in the window is handed over before Ctrl+F opens it, because the window's modal
    // loop runs inside that key press. The first match is already chosen when the typing ends, so
    // downs = 1 takes the second one.
    WhenModalOpens([query, downs](QWidget&) {
      Type(query);
      for (int i = 0; i < downs; ++i) Press(Qt::Key_Down);
      Press(Qt::Key_Return);
    });
    Press(Qt::Key_F, Qt::ControlModifier);
  }
  // Review Changes opened from the File menu, its line holding text chosen
  // with the arrow keys, then Return.
  void ShowReviewLine(const std::string& text) {
    WhenModalOpens([text](QWidget& dialog) {
      auto* lines = dialog.findChild<QListView*>();
      ASSERT_NE(lines, nullptr);
      // Press sends its keys to the focused widget, so the list must have the keyboard before Home
      // and Down can move in it.
      lines->setFocus();
      Press(Qt::Key_Home);
      // Starting from the first line, the walk stops at the line that contains text. The row count
      // bounds it, so that a text found nowhere ends the walk instead of pressing Down for ever.
      for (int i = 0; i < lines->model()->rowCount() && !lines->currentIndex().data().toString().contains(QString::fromLatin1(text.c_str())); ++i)
        Press(Qt::Key_Down);
      Press(Qt::Key_Return);
    });
    Choose(CM_FILEREVIEW);
  }
  void Choose(int command) { PageTest::Choose(command); }
  TWindow* Keyboard() const { return TWindow::GetFocus(); }

  // The text of command's item in the Edit menu as it shows when opened.
  std::string EditMenuText(int command) const {
    // The menu is never really opened. Sending the message that announces a popup lets the frame
    // bring the item texts up to date first; without it the text read could be from before the
    // last step. The 1 is the position of the Edit menu in the menu bar, and the 0 says that it is
    // not the window menu.
    auto& frame = static_cast<TDecoratedFrame&>(Frame());
    const TMenu edit(TMenu(frame.GetMenu()).GetSubMenu(1));
    frame.SendMessage(WM_INITMENUPOPUP, WPARAM(edit.GetHandle()), MAKELONG(1, 0));
    char text[256] = "";
    // The item is looked up by its command and not by its position, so the order of the items does
    // not matter here.
    edit.GetMenuString(UINT(command), text, int(sizeof text), MF_BYCOMMAND);
    return text;
  }
  // What a screen reader reads as the control's description.
  static std::string Description(const TWindow* control) {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(WidgetOf(control));
    // A control without an accessible interface gives "(none)", so it cannot pass a check that
    // expects an empty description.
    return read ? read->text(QAccessible::Description).toStdString() : "(none)";
  }
  vmIconGadget* PageButton(int command) const {
    // The page buttons are looked for in the first tool box among the bottom decorations. The
    // result is nullptr when there is no tool box, or when the command's gadget is missing or is
    // not an icon gadget.
    for (TWindow* decoration : static_cast<TDecoratedFrame&>(Frame()).GetBottomDecorations())
      if (auto* box = dynamic_cast<TToolBox*>(decoration)) return dynamic_cast<vmIconGadget*>(box->GadgetWithId(command));
    return nullptr;
  }
  std::string UnsavedPane() const {
    for (TWindow* decoration : static_cast<TDecoratedFrame&>(Frame()).GetBottomDecorations())
      if (auto* bar = dynamic_cast<vmStatusBar*>(decoration)) return bar->UnsavedPane().GetText();
    // Differs from the empty text of a pane with nothing to tell, so a missing status bar fails
    // the checks for "".
    return "(none)";
  }
  // A control that has no mark and one whose mark is hidden both count as unmarked. The group must
  // be that of a settings page: the cast to a reference throws for another kind of window.
  bool Marked(vmSettingsGroup group, int control) const {
    const vmSettingMark* mark = dynamic_cast<vmCfgWindow&>(PageOf(group)).MarkOf(control);
    return mark && mark->IsShown();
  }
};

using G = vmSettingsGroup;

// The lines serve two checks: whether a change is left at all, which is so exactly when the list
// is not empty, and what the save then writes. One pair may span several neighbouring lines; a
// pair whose second text is empty, with the line end in the first, removes them.
struct TTakeBackCase {
  const char* what;
  std::function<void(TakeBackTest&)> act;
  std::vector<std::pair<std::string, std::string>> lines;  // each line as it was and as it is saved
};

// Each case opens the file afresh, acts, and is compared with the whole saved text, so a line that
// changes beside the expected ones fails the case too.
TEST_F(TakeBackTest, EachWayOfTakingBackSavesExactlyWhatIsLeft) {
  const std::vector<TTakeBackCase> cases = {
      {"a box changed and undone: nothing to save",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_GENERAL);
         Click(t.On(G::General, IDC_CHK_NONPROFILED));
         Press(Qt::Key_Z, Qt::ControlModifier);
         // Undo gives back the very value the file holds, so there is no difference left to save
         // although a step was made.
         EXPECT_FALSE(t.IsEnabled(CM_FILESAVE));
       },
       {}},
      {"undone and redone",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_GENERAL);
         Click(t.On(G::General, IDC_CHK_NONPROFILED));
         Press(Qt::Key_Z, Qt::ControlModifier);
         Press(Qt::Key_Y, Qt::ControlModifier);
       },
       {{"ODMNonProfiled=NO", "ODMNonProfiled=YES"}}},
      {"Ctrl+Shift+Z redoes too, and a redo is undone in turn",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_GENERAL);
         Click(t.On(G::General, IDC_CHK_NONPROFILED));
         Click(t.On(G::General, IDC_CHK_ONOFFMESSAGE));
         // The first undo takes back OnOffMessage, the second ODMNonProfiled. The one redo then
         // restores the step undone last, so ODMNonProfiled is YES again and OnOffMessage stays as
         // in the file.
         Press(Qt::Key_Z, Qt::ControlModifier);
         Press(Qt::Key_Z, Qt::ControlModifier);
         Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
       },
       {{"ODMNonProfiled=NO", "ODMNonProfiled=YES"}}},
      {"an undo on another page after typing elsewhere: all the typing, and its page shown",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_GENERAL);
         Click(t.On(G::General, IDC_CHK_NONPROFILED));
         t.ShowPage(CM_PAGE_PW60);
         ReplaceText(t.On(G::Penwright6, IDC_EDIT_PW6COMPARERITE), "D:\\CR.EXE");
         Type("X");
         t.ShowPage(CM_PAGE_DIALOG);
         // The newest step belongs to a page that is not shown. This one key takes back the
         // replaced path together with the X typed after it, and leaves the older step on the
         // General page, which is the one line the save changes.
         Press(Qt::Key_Z, Qt::ControlModifier);
         EXPECT_EQ(t.Client().currentPage, &t.PageOf(G::Penwright6));
         EXPECT_EQ(t.Keyboard(), t.On(G::Penwright6, IDC_EDIT_PW6COMPARERITE));
       },
       {{"ODMNonProfiled=NO", "ODMNonProfiled=YES"}}},
      {"Ctrl+Z in an edit takes back its typing as the history's step",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_PW5X);
         // X comes from one helper and YZ from another, yet the three letters must be a single
         // step: one Ctrl+Z empties the history and brings back the path as loaded.
         TypeInto(t.On(G::Penwright5, IDC_EDIT_PW5COMPARERITE), "X");
         Type("YZ");
         Press(Qt::Key_Z, Qt::ControlModifier);
         EXPECT_FALSE(t.IsEnabled(CM_EDITUNDO)) << "one step, taken back";
         EXPECT_EQ(t.On(G::Penwright5, IDC_EDIT_PW5COMPARERITE)->GetText(), "C:\\CMPRITE\\CR5.EXE");
         // Typed straight after the undo, Q must land behind the path, so the caret stands at the
         // end of the restored text.
         Type("Q");
       },
       {{"DocCompare=C:\\CMPRITE\\CR5.EXE", "DocCompare=C:\\CMPRITE\\CR5.EXEQ"}}},
      {"Revert to Saved, answered Yes",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_GENERAL);
         Click(t.On(G::General, IDC_CHK_AUTOLOAD));
         t.ShowPage(CM_PAGE_MSWORD);
         Click(t.On(G::Word, IDC_RADIO_HEADER));
         // The answer is given in advance, because the question is asked while the command below
         // is still running.
         t.Script().AnswerMessageBox(IDYES);
         t.Choose(CM_FILEREVERT);
         // The click had chosen the header; the file says FOOTER, so that button must be the
         // ticked one again.
         EXPECT_EQ(dynamic_cast<TCheckBox*>(t.On(G::Word, IDC_RADIO_FOOTER))->GetCheck(), BF_CHECKED) << "the page shows the file again";
         EXPECT_FALSE(t.IsEnabled(CM_EDITUNDO)) << "and the history is gone";
       },
       {}},
      {"Reset to Default from a box's context menu: the key removed",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_GENERAL);
         ChooseInContextMenu(t.On(G::General, IDC_CHK_NONPROFILED), Qt::Key_D);
       },
       {{"ODMNonProfiled=NO\r\n", ""}}},
      {"Reset to Default from the keyboard's context menu, on a mask's box: the mask",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_DIALOG);
         // Both boxes are bits of the one number OpenButtons, so two bits are now off. Resetting
         // from the second box must also drop the change made by the first: the whole key goes,
         // not one bit of it.
         Click(t.On(G::DialogBoxes, IDC_CHK_WORKLIST));
         Click(t.On(G::DialogBoxes, IDC_CHK_FULLTEXT));
         // No control is passed, as the click above left the keyboard on the box whose menu is
         // meant.
         ChooseInContextMenu(nullptr, Qt::Key_D, true);
       },
       {{"OpenButtons=127\r\n", ""}}},
      {"Reset Page to Defaults",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_MSWORD);
         t.Choose(CM_EDITRESETPAGE);
       },
       {{"UseDocType=YES\r\nHeader/Footer-path=C:\\WINWORD\\TEMPLATE\\FOOTER.DOC\r\nHeader/Footer=FOOTER\r\n"
         "SaveNormal=NO\r\n",
         ""}}},
      {"a reset undone keeps the key",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_PW60);
         ChooseInContextMenu(t.On(G::Penwright6, IDC_EDIT_PW6COMPARERITE), Qt::Key_D);
         // Taking back the reset must restore the key itself and not just the value shown: the
         // saved file has to equal the opened one.
         Press(Qt::Key_Z, Qt::ControlModifier);
       },
       {}},
      {"Find Setting by label",
       [](TakeBackTest& t) {
         Find("HOME library");
         EXPECT_EQ(t.Keyboard(), t.On(G::General, IDC_CHK_HOMEDEFAULT));
         // Space toggles the box that has the keyboard, so the changed line in the file shows that
         // Find Setting led to the right control, ready for use.
         Press(Qt::Key_Space);
       },
       {{"DefaultHomeDS=YES", "DefaultHomeDS=NO"}}},
      {"Find Setting by key",
       [](TakeBackTest&) {
         // The query is the section and the key joined by a slash. It is written in lower case,
         // while the file has OnOffMessage, so letter case must not matter.
         Find("integration/onoffmessage");
         Press(Qt::Key_Space);
       },
       {{"OnOffMessage=YES", "OnOffMessage=NO"}}},
      {"Find Setting by a help word, the second match",
       [](TakeBackTest& t) {
         Find("comparison", 1);
         EXPECT_EQ(t.Keyboard(), t.On(G::Penwright5, IDC_EDIT_PW5COMPARERITE));
         // Puts the caret behind the path wherever the jump left it, so that the 2 is appended and
         // replaces nothing.
         Press(Qt::Key_End);
         Type("2");
       },
       {{"DocCompare=C:\\CMPRITE\\CR5.EXE", "DocCompare=C:\\CMPRITE\\CR5.EXE2"}}},
      {"Find Setting of a calling application",
       [](TakeBackTest& t) {
         Find("penwri");
         EXPECT_EQ(t.Keyboard(), t.On(G::AppTable, IDC_LIST_APPS));
         // Remove works on the selected line. That PENWRIGHT is the line to go shows that the
         // search selected the entry in the list, besides giving the list the keyboard.
         Click(t.On(G::AppTable, IDC_REMOVEAPP));
       },
       {{"PENWRIGHT=PW,%FO,PROFILE\r\n", ""}}},
      {"a Review Changes line opening its setting",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_GENERAL);
         Click(t.On(G::General, IDC_CHK_ONOFFMESSAGE));
         // Another page is put in front so that the line chosen in Review Changes has to switch
         // pages as well as move the keyboard.
         t.ShowPage(CM_PAGE_TITLE);
         t.ShowReviewLine("OnOffMessage");
         EXPECT_EQ(t.Keyboard(), t.On(G::General, IDC_CHK_ONOFFMESSAGE));
         // The click above turned YES into NO; Space on the setting reached turns it back, which
         // leaves nothing to save.
         Press(Qt::Key_Space);
       },
       {}},
      {"an application added, renamed and removed, each taken back",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_APPTABLE);
         {
           // The prepared answer is kept to this block, so it covers the one name dialog that the
           // click opens; the rename below brings its own.
           NameDialogAnswers answers({"editor"});
           Click(t.On(G::AppTable, IDC_ADDAPP));
         }
         auto* list = dynamic_cast<TListBox*>(t.On(G::AppTable, IDC_LIST_APPS));
         ClickLine(list, list->FindExactString("WINWORD", -1));
         {
           NameDialogAnswers answers({"word"});
           Click(t.On(G::AppTable, IDC_EDITAPP));
         }
         ClickLine(list, list->FindExactString("NOTEPAD", -1));
         Click(t.On(G::AppTable, IDC_REMOVEAPP));
         ClickLine(list, list->FindExactString("CALC", -1));
         ReplaceText(t.On(G::AppTable, IDC_EDIT_APPCODE), "CX");
         // There are four steps: EDITOR added, WINWORD renamed, NOTEPAD removed, and the code of
         // CALC replaced. Three undos take back the last three, newest first, so the added entry
         // is the one difference left.
         for (int i = 0; i < 3; ++i) t.Choose(CM_EDITUNDO);
         EXPECT_EQ(list->FindExactString("WORD", -1), -1);
         EXPECT_NE(list->FindExactString("WINWORD", -1), -1);
       },
       {{"EXCEL=XL,%FO,PROMPT\r\n", "EXCEL=XL,%FO,PROMPT\r\nEDITOR=,%FO,PROMPT\r\n"}}},
      {"a field code inserted, moved and the defaults put back, each taken back",
       [](TakeBackTest& t) {
         t.ShowPage(CM_PAGE_TITLE);
         auto* fields = dynamic_cast<TListBox*>(t.On(G::TitleBars, IDC_LIST_FIELDS));
         ClickLine(fields, fields->FindExactString("Author", -1));
         Click(t.On(G::TitleBars, IDC_INSERTFIELD));
         // Moves the inserted code one place to the right. The two undos below take back the
         // defaults and then this move, so %A@ stands at the front of the template again, where it
         // was inserted. An edited template is saved with an @ behind each code, which is why the
         // other codes change too.
         Press(Qt::Key_Right, Qt::ControlModifier);
         Click(t.On(G::TitleBars, IDC_DEFAULTTITLES));
         t.Choose(CM_EDITUNDO);
         t.Choose(CM_EDITUNDO);
       },
       {{"TitleProfiled=%D\\%N-%V %M", "TitleProfiled=%A@%D@\\%N@-%V@ %M@"}}},
  };
  const std::string file = RealisticSettings();
  for (const TTakeBackCase& c : cases) {
    SCOPED_TRACE(c.what);
    Open(file);
    c.act(*this);
    // Lets whatever the last action set going finish, so that the checks see the settled state.
    ProcessPendingEvents();
    EXPECT_EQ(app->AnyPageModified(), !c.lines.empty());
    EXPECT_EQ(Save(), WithLines(file, c.lines));
  }
}

// What the user sees of a change, and what a screen reader reads of it.
TEST_F(TakeBackTest, AChangeIsNamedMarkedAndToldUntilItIsTakenBack) {
  ShowPage(CM_PAGE_DIALOG);
  EXPECT_EQ(EditMenuText(CM_EDITUNDO), "&Undo\tCtrl+Z");
  EXPECT_EQ(UnsavedPane(), "");
  Click(On(G::DialogBoxes, IDC_CHK_WORKLIST));
  EXPECT_EQ(EditMenuText(CM_EDITUNDO), "&Undo Worklist\tCtrl+Z");
  // These three controls show the same setting, OpenButtons, so a change of one box marks them
  // all. The button for the New dialog belongs to another setting and stays plain.
  for (const int box : {IDC_CHK_WORKLIST, IDC_CHK_DOCNUM, IDC_RADIO_OPENDLG}) {
    EXPECT_TRUE(Marked(G::DialogBoxes, box)) << box << ": the mask's controls";
    EXPECT_EQ(Description(On(G::DialogBoxes, box)), "changed") << box;
  }
  EXPECT_FALSE(Marked(G::DialogBoxes, IDC_RADIO_NEWDLG));
  EXPECT_EQ(Description(On(G::DialogBoxes, IDC_RADIO_NEWDLG)), "");
  EXPECT_TRUE(PageButton(CM_PAGE_DIALOG)->IsMarked());
  EXPECT_FALSE(PageButton(CM_PAGE_GENERAL)->IsMarked());
  EXPECT_EQ(UnsavedPane(), HostText(4048));

  // The file's 127 and 111 are every button, but not the default -1.
  Choose(CM_EDITHIGHLIGHT);
  EXPECT_TRUE(app->Preferences().Flag("Editor", "HighlightNotDefault", false)) << "kept for the user";
  // Both facts hold here and are told together: the click changed the mask, and the result is not
  // the default. NewButtons was not touched, so its control tells the second fact alone, and has a
  // mark because the highlight is on.
  EXPECT_EQ(Description(On(G::DialogBoxes, IDC_CHK_WORKLIST)), "changed, not the default");
  EXPECT_EQ(Description(On(G::DialogBoxes, IDC_RADIO_NEWDLG)), "not the default");
  EXPECT_TRUE(Marked(G::DialogBoxes, IDC_RADIO_NEWDLG));
  ShowPage(CM_PAGE_GENERAL);
  EXPECT_EQ(Description(On(G::General, IDC_CHK_AUTOLOAD)), "") << "YES is AutoLoad's default";
  EXPECT_EQ(Description(On(G::General, IDC_CHK_HOMEDEFAULT)), "not the default");

  // Chosen while the General page is shown, so that the undo has to lead back to the page and the
  // control of its step.
  Choose(CM_EDITUNDO);
  EXPECT_EQ(Client().currentPage, &PageOf(G::DialogBoxes)) << "the step's page";
  EXPECT_EQ(Keyboard(), On(G::DialogBoxes, IDC_CHK_WORKLIST)) << "and its control";
  EXPECT_EQ(EditMenuText(CM_EDITUNDO), "&Undo\tCtrl+Z");
  EXPECT_EQ(EditMenuText(CM_EDITREDO), "&Redo Worklist\tCtrl+Y");
  // The undo brought back the file's 127, which is no longer a change but still not the default
  // -1, so the highlight goes on telling that much.
  EXPECT_EQ(Description(On(G::DialogBoxes, IDC_CHK_WORKLIST)), "not the default");
  EXPECT_FALSE(PageButton(CM_PAGE_DIALOG)->IsMarked());
  EXPECT_EQ(UnsavedPane(), "");
  // The same command switches the highlight off again, and with it go the marks of settings that
  // merely differ from their defaults.
  Choose(CM_EDITHIGHLIGHT);
  EXPECT_EQ(Description(On(G::DialogBoxes, IDC_CHK_WORKLIST)), "");
  EXPECT_FALSE(Marked(G::DialogBoxes, IDC_CHK_WORKLIST));
}

// A save between a step and its undo changes the file under the history:
// the undo still brings back the lines the file held before the step, those
// of values at their defaults too.
TEST_F(TakeBackTest, AResetUndoneAfterASaveBringsBackTheLinesTheFileHeld) {
  const std::string file = RealisticSettings();
  ShowPage(CM_PAGE_MSWORD);
  Choose(CM_EDITRESETPAGE);
  ShowPage(CM_PAGE_PW60);
  ChooseInContextMenu(On(G::Penwright6, IDC_EDIT_PW6COMPARERITE), Qt::Key_D);
  EXPECT_EQ(Save(), WithLines(file, {{"CompareRite=C:\\CMPRITE\\CMPRITE.EXE\r\n", ""},
                                     {"UseDocType=YES\r\nHeader/Footer-path=C:\\WINWORD\\TEMPLATE\\FOOTER.DOC\r\n"
                                      "Header/Footer=FOOTER\r\nSaveNormal=NO\r\n",
                                      ""}}));
  // Newest first: this restores the CompareRite line, and the next undo restores the four lines of
  // the MS Word page, whose reset was a single step.
  Choose(CM_EDITUNDO);
  Choose(CM_EDITUNDO);
  // The save made the file without these lines the one to compare with, so the restored values now
  // count as changes, even those equal to their defaults.
  EXPECT_TRUE(app->AnyPageModified());
  // Equal to the whole original text, so the lines return to their old places and not to the end
  // of their sections.
  EXPECT_EQ(Save(), file);
  // Redoes the step undone last, the reset of the MS Word page. CompareRite therefore stays in the
  // file.
  Choose(CM_EDITREDO);
  EXPECT_EQ(Save(), WithLines(file, {{"UseDocType=YES\r\nHeader/Footer-path=C:\\WINWORD\\TEMPLATE\\FOOTER.DOC\r\n"
                                      "Header/Footer=FOOTER\r\nSaveNormal=NO\r\n",
                                      ""}}));
}

// Find Setting lists each match of a setting whole, and offers Show only
// while there is a match to show.
TEST_F(TakeBackTest, FindSettingListsEachMatchWholeAndShowsOnlyAMatch) {
  // The checks below run in a callback. If the window never opened, or an assertion left the
  // callback early, they would be skipped without a word; this flag, set at the very end, makes
  // the test fail then.
  bool looked = false;
  WhenModalOpens([&looked](QWidget& dialog) {
    auto* lines = dialog.findChild<QListView*>();
    const TWindow* show = TWidgetPeer::WindowOf(&dialog)->ChildWithId(IDOK);
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(show->IsWindowEnabled()) << "nothing typed";
    Type("/");  // a part of every setting's key
    EXPECT_GT(lines->model()->rowCount(), 40);
    EXPECT_TRUE(show->IsWindowEnabled());
    for (int i = 0; i < lines->model()->rowCount(); ++i) {
      const QString text = lines->model()->index(i, 0).data().toString();
      // The text must be narrower than the visible part of the list, with 8 pixels to spare, or
      // its end would be cut off.
      EXPECT_LT(lines->fontMetrics().horizontalAdvance(text), lines->viewport()->width() - 8) << text.toStdString();
    }
    // Added behind the slash, so the query is now "/zz", which no setting matches.
    Type("zz");
    EXPECT_EQ(lines->model()->rowCount(), 0);
    EXPECT_FALSE(show->IsWindowEnabled());
    Press(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Return shows nothing";
    // Closes the window; while it is open, its modal loop keeps the Ctrl+F press that opened it
    // from returning.
    Press(Qt::Key_Escape);
    looked = true;
  });
  Press(Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(looked);
}

// Beside a list the mark runs the list's whole height: beside one of its
// lines, it would tell of that line, when any entry may be the one changed.
TEST_F(TakeBackTest, TheMarkOfAListStandsBesideTheWholeList) {
  ShowPage(CM_PAGE_APPTABLE);
  auto* list = dynamic_cast<TListBox*>(On(G::AppTable, IDC_LIST_APPS));
  ClickLine(list, list->FindExactString("WINWORD", -1));
  // Changes the entry selected above, so that the table differs from the file and the list's mark
  // is shown at all.
  Click(On(G::AppTable, IDC_RADIO_OPENPROFILE));
  const vmSettingMark* mark = dynamic_cast<vmCfgWindow&>(PageOf(G::AppTable)).MarkOf(IDC_LIST_APPS);
  ASSERT_TRUE(mark && mark->IsShown());
  // Both rectangles are those of whole windows in screen coordinates, so their edges can be
  // compared directly.
  const TRect bar = mark->GetWindowRect();
  const TRect lines = list->GetWindowRect();
  EXPECT_EQ(bar.top, lines.top);
  EXPECT_EQ(bar.bottom, lines.bottom);
  EXPECT_LT(bar.right, lines.left);
}

// Each key typed into an entry's details tells whether the table differs
// from the file: the list's mark, the page's button, the status bar's pane
// and Save go with it, and come back when the typing does, unless another
// change of the table is left.
TEST_F(TakeBackTest, TypingIntoAnEntryMarksTheTableExactlyWhileASaveWouldWriteIt) {
  ShowPage(CM_PAGE_APPTABLE);
  auto* list = dynamic_cast<TListBox*>(On(G::AppTable, IDC_LIST_APPS));
  // Four places tell of the same state. Checking them together after each step catches one that
  // lags behind the others.
  const auto expectChanged = [this](bool changed, const char* when) {
    EXPECT_EQ(Marked(G::AppTable, IDC_LIST_APPS), changed) << when;
    EXPECT_EQ(PageButton(CM_PAGE_APPTABLE)->IsMarked(), changed) << when;
    EXPECT_EQ(IsEnabled(CM_FILESAVE), changed) << when;
    EXPECT_EQ(UnsavedPane(), changed ? HostText(4048) : "") << when;
  };
  const auto typeAndTakeBack = [&] {
    // The entry is selected each time, because adding one moves the selection to the new entry and
    // the letter would go into its code.
    ClickLine(list, list->FindExactString("CALC", -1));
    TypeInto(On(G::AppTable, IDC_EDIT_APPCODE), "X");
    expectChanged(true, "a letter typed");
    // Typed back and not undone: the marks must follow from comparing the table with the file, not
    // from the number of keys pressed.
    Press(Qt::Key_Backspace);
  };
  typeAndTakeBack();
  expectChanged(false, "the letter taken back");
  {
    NameDialogAnswers answers({"editor"});
    Click(On(G::AppTable, IDC_ADDAPP));
  }
  typeAndTakeBack();
  expectChanged(true, "an entry added is left");
  // One undo is enough to reach the added entry, so the letter typed and erased after it must have
  // left no step of its own.
  Choose(CM_EDITUNDO);
  expectChanged(false, "the entry added taken back");
}

// A control's context menu offers what would change something: no reset
// for a control that shows no setting, or a setting at its default that the
// file lacks; the page's reset while any of its settings can be reset.
TEST_F(TakeBackTest, TheContextMenuOffersOnlyResetsThatChangeSomething) {
  std::vector<bool> offered;
  const auto look = [&offered](QMenu& menu) {
    // Notes, from top to bottom, whether each item can be chosen: first the control's reset, then
    // the page's.
    for (QAction* action : menu.actions())
      if (!action->isSeparator()) offered.push_back(action->isEnabled());
    // Nothing is chosen; closing the menu ends its loop, so the click that opened it can return.
    menu.close();
  };
  ShowPage(CM_PAGE_PW60);
  WhenPopupOpens(look);
  QTest::mouseClick(WidgetOf(On(G::Penwright6, IDC_BROWSE)), Qt::RightButton);
  ProcessPendingEvents();
  EXPECT_EQ(offered, (std::vector<bool>{false, true})) << "Browse shows no setting";

  ChooseInContextMenu(On(G::Penwright6, IDC_EDIT_PW6COMPARERITE), Qt::Key_D);
  // The look adds to the list, so the results of the first menu have to go before the second one
  // is read.
  offered.clear();
  WhenPopupOpens(look);
  QTest::mouseClick(WidgetOf(On(G::Penwright6, IDC_EDIT_PW6COMPARERITE)), Qt::RightButton);
  ProcessPendingEvents();
  EXPECT_EQ(offered, (std::vector<bool>{false, false})) << "reset already";
  // With the path reset, no setting of this page is left to reset, so the command in the Edit menu
  // is off, as it is in the context menu.
  EXPECT_FALSE(IsEnabled(CM_EDITRESETPAGE));
  // Opening a menu and closing it adds nothing to the history: the newest step is still the reset,
  // named by the label of its setting.
  EXPECT_EQ(EditMenuText(CM_EDITUNDO), "&Undo CompareRite program\tCtrl+Z");
}

}  // namespace

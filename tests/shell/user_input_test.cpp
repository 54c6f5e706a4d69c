// The program as a user's keys and mouse work it: every key and move goes
// through the toolkit's own delivery to the main window, shortcut matching
// included, never as a message sent to a window.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "pages/app_table_page.h"
#include "pages/cfg_window.h"
#include "pages/dialog_boxes_page.h"
#include "pages/general_page.h"
#include "pages/penwright5_page.h"
#include "pages/path_warning.h"
#include "pages/penwright6_page.h"
#include "pages/word_page.h"
#include "platform/controls/check_box.h"
#include "platform/controls/edit.h"
#include "platform/gadgets/button_gadget.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/gdi/global_cursor.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "platform/gadgets/tool_box.h"
#include "shell/status_bar.h"
#include "shell/page_table.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"
#include "support/user_input.h"
#include "support/screenshot.h"
#include "title/title_bars_page.h"

namespace {

using namespace shell_test;


// The letter a control's text marks with "&", upper-cased; 0 for none.
char MarkedLetter(const std::string& text) {
  // Stopping one short of the end means a trailing "&" marks nothing and an empty text yields 0. A
  // doubled "&&" is a literal ampersand and is skipped as a pair: "A && &B" steps over indexes 2
  // and 3 and returns 'B' from index 6.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return char(std::toupper(static_cast<unsigned char>(text[i + 1])));
    ++i;
  }
  return 0;
}

// Whether a control the user sees on page marks letter: a button, a check
// box, a radio button, a group box or a label.
bool PageShowsLetter(const TWindow& page, char letter) {
  for (TWindow* c = page.GetFirstChild(); c; c = c->Next()) {
    const std::string& cls = c->GetClassName();
    // A static with SS_NOPREFIX draws its "&" as plain text, so it marks no letter and is left
    // out.
    const bool labelled = cls == "button" || (cls == "static" && !(c->GetStyle() & SS_NOPREFIX));
    if (labelled && c->IsWindowVisible() && c->IsWindowEnabled() && MarkedLetter(c->GetText()) == letter)
      return true;
  }
  return false;
}

std::string Cp1252Of(const QString& text) {
  std::string bytes;
  Cp1252FromQString(text, bytes);
  return bytes;
}

bool IsInside(const TWindow* w, const TWindow* ancestor) {
  // The walk starts at w itself, so a window counts as inside itself. A null w, such as no focus
  // at all, gives false.
  for (; w; w = w->GetParent())
    if (w == ancestor) return true;
  return false;
}

// Adds the user's side to the started shell: keys go to the frame's native window handle, mouse
// moves to a window's client widget, and the results are read back from the bars, the menu and the
// check boxes.
class UserInputTest : public ShellTest {
 protected:
  TDecoratedFrame& Decorated() { return static_cast<TDecoratedFrame&>(Frame()); }
  // These accessors rely on the order of the frame's decorations: the control bar is first at the
  // top, the status bar first at the bottom and the tool box second there. A changed order breaks
  // the casts.
  TGadgetWindow& ControlBar() { return *dynamic_cast<TGadgetWindow*>(Decorated().GetTopDecorations().at(0)); }
  vmStatusBar& StatusBar() { return *dynamic_cast<vmStatusBar*>(Decorated().GetBottomDecorations().at(0)); }
  TToolBox& ToolBox() { return *dynamic_cast<TToolBox*>(Decorated().GetBottomDecorations().at(1)); }
  QMenuBar* Bar() { return QtWidgetOf(&Frame())->findChild<QMenuBar*>(); }
  QMenu* OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  QWindow* Window() { return QtWidgetOf(&Frame())->windowHandle(); }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { UserKey(Window(), key, modifiers); }
  void Alt() { UserAlt(Window()); }
  // A move of the mouse with no button held, onto point of window's client
  // area, delivered as the toolkit delivers the window system's.
  void Hover(TWindow& window, QPoint point) {
    QWidget* client = window.Peer()->Client();
    // The event carries the point twice, in client and in global coordinates. Both must name the
    // same spot, hence the mapping through the client widget.
    QMouseEvent move(QEvent::MouseMove, point, client->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    ProcessPendingEvents();
  }
  std::string Hint() {
    const char* hint = StatusBar().GetHintText();
    return hint ? hint : "<none>";
  }
  // The tick of every check box of every page.
  std::map<std::pair<const TWindow*, int>, int> Ticks() {
    // Keyed by page as well as id, so equal ids on two pages stay apart. Comparing whole maps also
    // catches a tick that changed on a page the test did not mean to touch.
    std::map<std::pair<const TWindow*, int>, int> ticks;
    for (TWindow* page = Client().GetFirstChild(); page; page = page->Next())
      for (TWindow* c = page->GetFirstChild(); c; c = c->Next())
        if (auto* box = dynamic_cast<TCheckBox*>(c)) ticks[{page, c->GetId()}] = box->GetCheck();
    return ticks;
  }
};

TEST_F(UserInputTest, TheMenusOpenFromEveryPageThatShowsNoControlWithTheirLetter) {
  const char letters[] = {'F', 'E', 'C', 'H'};
  for (const vmPageRow& page : PageRows()) {
    for (const char letter : letters) {
      SCOPED_TRACE(testing::Message() << PageName(page.group) << ", Alt+" << letter);
      // The page is chosen again for each letter, because the key before may have moved the focus
      // or changed a control.
      Choose(page.command);
      vmCfgWindow* shown = Client().currentPage;
      ASSERT_NE(shown, nullptr);
      // The Qt key codes for letters run in alphabetical order, so 'C' gives Key_A + 2, which is
      // Key_C.
      Key(Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
      // A visible, enabled control on the page takes the letter ahead of the menu bar, so no popup
      // may open and the focus must be within the page.
      if (PageShowsLetter(*shown, letter)) {
        EXPECT_EQ(OpenPopup(), nullptr);
        EXPECT_TRUE(IsInside(TWindow::GetFocus(), shown)) << "the page's control took the key";
        continue;
      }
      QMenu* popup = OpenPopup();
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(MarkedLetter(Cp1252Of(popup->menuAction()->text())), letter);
      Key(Qt::Key_Escape);
      EXPECT_EQ(OpenPopup(), nullptr);
      EXPECT_FALSE(Bar()->hasFocus());
    }
  }
}

// A page name's underlined letter in the tool box shows its page with Alt
// wherever no control of the page in front and no menu title has it; where
// one has it, that one takes the key and the tool box shows the name plain.
TEST_F(UserInputTest, TheToolBoxsLettersActWhereNothingElseHasThemAndAreUnderlinedOnlyThere) {
  const char menuLetters[] = "FECH";
  int acted = 0;
  for (const vmPageRow& front : PageRows()) {
    for (TGadget* g = ToolBox().FirstGadget(); g; g = g->NextGadget()) {
      const std::string caption = static_cast<TButtonGadget*>(g)->GetCaption();
      const char letter = MarkedLetter(caption);
      if (!letter) continue;
      SCOPED_TRACE(testing::Message() << PageName(front.group) << " in front, Alt+" << letter << " of " << caption);
      Choose(front.command);
      vmCfgWindow* shown = Client().currentPage;
      const bool onPage = PageShowsLetter(*shown, letter);
      const bool free = !onPage && !std::strchr(menuLetters, letter);
      EXPECT_EQ(Decorated().DecorationTakesMnemonicOf(caption), free) << "underlined only where it acts";
      // The page's own letters are its controls' (another test): one opens a dialog.
      if (onPage) continue;
      Key(Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
      if (free) {
        ++acted;
        EXPECT_EQ(Client().currentPage, &Client().PageOf(PageRowOfCommand(g->GetId())->group));
        EXPECT_EQ(static_cast<TButtonGadget*>(g)->GetButtonState(), TButtonGadget::TState::Down);
      } else {
        EXPECT_NE(OpenPopup(), nullptr) << "the menu's title has the letter";
        Key(Qt::Key_Escape);
        Key(Qt::Key_Escape);
        EXPECT_EQ(Client().currentPage, shown);
      }
    }
  }
  EXPECT_GT(acted, 0);
}

TEST_F(UserInputTest, OnlyThePageInFrontReactsToItsMnemonics) {
  // MS Word's "&Footer" lies over Dialog Boxes' "&Full Text Search".
  Choose(ids::CM_PAGE_DIALOG);
  Choose(ids::CM_PAGE_MSWORD);
  // Dialog Boxes has to be still visible beneath the Word page, otherwise its mnemonic could not
  // compete and the test would prove nothing.
  ASSERT_TRUE(DialogBoxesPageOf(Client())->IsWindowVisible());
  auto ticks = Ticks();
  Key(Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(TWindow::GetFocus(), WordPageOf(Client())->ChildWithId(ids::IDC_RADIO_FOOTER));
  // The radio group moves its tick from Neither, the file's choice.
  ticks[{WordPageOf(Client()), ids::IDC_RADIO_FOOTER}] = BF_CHECKED;
  // Only these two entries of the earlier snapshot are edited, so the comparison demands that
  // every other check box kept its state.
  ticks[{WordPageOf(Client()), ids::IDC_RADIO_NEITHER}] = BF_UNCHECKED;
  EXPECT_EQ(Ticks(), ticks);

  // General shows no W, Dialog Boxes' "&Worklist" lies under it.
  Choose(ids::CM_PAGE_GENERAL);
  ticks = Ticks();
  Key(Qt::Key_W, Qt::AltModifier);
  EXPECT_EQ(Ticks(), ticks);
  EXPECT_EQ(OpenPopup(), nullptr);
  Key(Qt::Key_D, Qt::AltModifier);  // General's own "&Display the integration ..."
  // A reference into the map: flipping it edits the expected snapshot itself, whichever state the
  // box started in.
  auto& onOff = ticks[{GeneralPageOf(Client()), ids::IDC_CHK_ONOFFMESSAGE}];
  onOff = onOff == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED;
  EXPECT_EQ(Ticks(), ticks);
}

TEST_F(UserInputTest, CtrlPageDownAndUpGoRoundThePagesInTheToolBoxOrderFromAnyControl) {
  Choose(ids::CM_PAGE_DIALOG);
  vmIntCfgClient& c = Client();
  // The page table is in the tool box's order.
  std::vector<const vmCfgWindow*> order;
  for (const vmPageRow& row : PageRows()) order.push_back(&c.PageOf(row.group));
  const std::size_t n = order.size();
  // Dialog Boxes must be the first row, as the first key press is expected to reach order[1]. With
  // i equal to n the index i % n is 0, so the last press checks the step from the last page back
  // to the first.
  for (std::size_t i = 1; i <= n; ++i) {
    SCOPED_TRACE(i);
    // From a radio button, a template box, a check box, a list, an edit.
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(c.currentPage, order[i % n]);
    EXPECT_TRUE(IsInside(TWindow::GetFocus(), c.currentPage)) << "the page's own control has the keyboard";
  }
  Key(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(c.currentPage, order[n - 1]) << "round from the first page to the last";
  Key(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(c.currentPage, order[n - 2]);
}

TEST_F(UserInputTest, AltEscapeEscapeLeavesTheProgramAsItWas) {
  Choose(ids::CM_PAGE_GENERAL);
  // Remembered before the menu bar takes the keyboard, to check that leaving the menu hands it
  // back to the same control.
  TWindow* focus = TWindow::GetFocus();
  Alt();
  EXPECT_TRUE(Bar()->hasFocus());
  ASSERT_NE(Bar()->activeAction(), nullptr);
  Key(Qt::Key_Escape);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Bar()->hasFocus());
  EXPECT_EQ(Bar()->activeAction(), nullptr);
  EXPECT_EQ(TWindow::GetFocus(), focus);
  EXPECT_TRUE(Frame().IsCreated());
  // And the keys work as before.
  Key(Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(OpenPopup(), nullptr);
  Key(Qt::Key_Escape);
  Key(Qt::Key_Tab);
  EXPECT_NE(TWindow::GetFocus(), focus);
  EXPECT_TRUE(IsInside(TWindow::GetFocus(), GeneralPageOf(Client())));
}

TEST_F(UserInputTest, AltFThenXExits) {
  Choose(ids::CM_PAGE_GENERAL);
  // In the program's loop, which the exit ends.
  QTimer::singleShot(0, [this] {
    // The zero timer fires only once exec below is running, so the exit command has a loop to end.
    Key(Qt::Key_F, Qt::AltModifier);
    Key(Qt::Key_X);
  });
  // A limit for the case that the keys do not end the program: after five seconds the loop returns
  // 1 and the comparison with 0 fails instead of the test hanging.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(Frame().IsCreated());
  EXPECT_TRUE(script->MessageBoxes().empty()) << "nothing was changed";
}

TEST_F(UserInputTest, AButtonsHintShowsWhileTheMouseIsOverItButtonOrNot) {
  TGadgetWindow& bar = ControlBar();
  TGadget* open = bar.GadgetWithId(ids::CM_FILEOPEN);
  ASSERT_NE(open, nullptr);
  const TRect bounds = open->GetBounds();
  Hover(bar, QPoint(bounds.left + 3, bounds.top + 3));
  EXPECT_EQ(Hint(), HostText(3700));
  Hover(bar, QPoint(bounds.left + 5, bounds.top + 4));
  EXPECT_EQ(Hint(), HostText(3700)) << "moving over it keeps it";
  // Two pixels short of the bar's right end: still on the bar, but away from the button, so the
  // hint must be cleared without the mouse leaving the window.
  Hover(bar, QPoint(bar.GetClientRect().right - 2, bounds.top + 3));
  EXPECT_EQ(Hint(), "") << "off the button";

  TToolBox& box = ToolBox();
  TGadget* general = box.GadgetWithId(ids::CM_PAGE_GENERAL);
  ASSERT_NE(general, nullptr);
  Hover(box, QPoint(general->GetBounds().left + 10, general->GetBounds().top + 10));
  EXPECT_EQ(Hint(), HostText(3710));
  SaveScreenshot(Frame(), "hint_on_hover");
  // Negative coordinates lie outside the client area, yet the event still goes to the tool box.
  Hover(box, QPoint(-5, -5));
  EXPECT_EQ(Hint(), "") << "off the tool box";
}

// The mouse at rest on a button: the toolkit asks for its tip, as it asks
// for any tip, from the moves it delivered.
TEST_F(UserInputTest, TheButtonsOfTheBarsAndThePathSignShowTheirHintsAsToolTips) {
  const auto tipAt = [this](TGadgetWindow& window, int command) {
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10'000);
    const TGadget* gadget = window.GadgetWithId(command);
    if (!gadget) return std::string("<no gadget>");
    const QPoint at(gadget->GetBounds().left + 6, gadget->GetBounds().top + 6);
    QTest::mouseMove(window.Peer()->Client(), at - QPoint(2, 2));
    QTest::mouseMove(window.Peer()->Client(), at);
    // The tip comes once the toolkit's wake-up time has passed; a busy
    // machine takes longer.
    (void)QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10'000);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string("<no tip>");
  };
  EXPECT_EQ(tipAt(ControlBar(), ids::CM_FILEOPEN), HostText(3700));
  EXPECT_EQ(tipAt(ToolBox(), ids::CM_PAGE_GENERAL), HostText(3710));

  // The Penwright 6.0 page names a CompareRite that is not on this machine.
  Choose(ids::CM_PAGE_PW60);
  auto* page = Penwright6PageOf(Client());
  auto* edit = dynamic_cast<TEdit*>(page->ChildWithId(ids::IDC_EDIT_PW6COMPARERITE));
  ASSERT_NE(edit, nullptr);
  edit->SetText("/no/such/compare.exe");
  ProcessPendingEvents();
  TGadgetWindow* sign = nullptr;
  for (TWindow* c = page->GetFirstChild(); c; c = c->Next())
    if (auto* warning = dynamic_cast<vmPathWarning*>(c); warning && warning->IsShown()) sign = warning;
  ASSERT_NE(sign, nullptr) << "no warning sign shows";
  EXPECT_EQ(tipAt(*sign, ids::IDS_PATH_MISSING), HostText(4020, "[?]This file does not exist on this machine."));
  QToolTip::hideText();
}

TEST_F(UserInputTest, WhileTheAboutBoxIsOpenThePageButtonsStayAsTheyWere) {
  std::vector<std::pair<int, bool>> during;
  // Runs inside the dialog's own loop, while Choose below has not returned yet. The captured
  // vector is therefore still alive and is filled by the time it is checked.
  WhenModalOpens([&](QWidget& about) {
    // The idle step is called by hand so that it has run at least once with the dialog open before
    // the button states are read.
    app->IdleAction(0);
    for (TGadget* g = ToolBox().FirstGadget(); g; g = g->NextGadget()) during.emplace_back(g->GetId(), g->GetEnabled());
    // Escape closes the box, which lets Choose return. The key goes to the focused child if there
    // is one, else to the dialog itself.
    QTest::keyClick(about.focusWidget() ? about.focusWidget() : &about, Qt::Key_Escape);
  });
  Choose(ids::CM_HELPABOUT);
  // This also proves that the dialog opened: had the action not run, the list would be empty.
  ASSERT_EQ(during.size(), PageRows().size());
  for (const auto& [id, enabled] : during) EXPECT_TRUE(enabled) << id;
}

TEST_F(UserInputTest, TabShowsTheFocusFrameOnAPage) {
  Choose(ids::CM_PAGE_GENERAL);
  TWindow* second = GeneralPageOf(Client())->ChildWithId(ids::IDC_CHK_NONPROFILED);
  // Grabbed while the control does not yet have the focus, so a difference in the later picture
  // comes from the Tab.
  const QImage before = QtWidgetOf(second)->grab().toImage();
  Key(Qt::Key_Tab);
  ASSERT_EQ(TWindow::GetFocus(), second);
  EXPECT_NE(QtWidgetOf(second)->grab().toImage(), before);
  SaveScreenshot(Frame(), "focus_after_tab");
}

}  // namespace

namespace {

// Another program holds a record lock of the whole settings file (as
// Python's fcntl.lockf takes it), until it is killed.
pid_t HoldRecordLock(const std::string& path) {
  int output[2];
  EXPECT_EQ(pipe(output), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(output[1], 1);
    close(output[0]);
    execlp("python3", "python3", "-c",
           "import fcntl, sys, time\n"
           "f = open(sys.argv[1], 'r+')\n"
           "fcntl.lockf(f, fcntl.LOCK_EX)\n"
           "print('locked', flush=True)\n"
           "time.sleep(600)\n",
           path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(output[1]);
  char c = 0;
  while (read(output[0], &c, 1) == 1 && c != '\n') {
  }
  close(output[0]);
  return child;
}

// While the save waits for the other program the window paints, shows that
// it waits, takes no command, and Escape gives the save up: nothing is
// written, the edit stays, and no message says otherwise. The command chosen
// meanwhile comes after.
TEST_F(UserInputTest, ASaveWaitingForAnotherProgramKeepsTheWindowAndEscapeGivesItUp) {
  if (std::system("python3 -c 'import fcntl' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  GeneralPageOf(Client())->settings.autoLoad.Assign("YES");
  GeneralPageOf(Client())->isModified = 1;
  const char* const hintBefore = StatusBar().GetHintText();
  const pid_t holder = HoldRecordLock(SettingsPath());
  std::string shown;
  bool busyCursor = false;
  std::size_t dialogsMeanwhile = 99;
  int paintsMeanwhile = 0;
  QTimer::singleShot(200, [&] {
    shown = StatusBar().GetHintText() ? StatusBar().GetHintText() : "";
    busyCursor = ::GetCursor() != nullptr;
    Frame().PostMessage(WM_COMMAND, WPARAM(ids::CM_FILESAVEAS), 0);
    QtWidgetOf(&Frame())->repaint();
    ++paintsMeanwhile;
  });
  QTimer::singleShot(450, [&] {
    dialogsMeanwhile = script->FileDialogs().size();
    Key(Qt::Key_Escape);
  });
  const bool saved = app->SaveSettings();
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_FALSE(saved);
  EXPECT_EQ(shown, "Waiting for another program to finish writing " + SettingsPath());
  EXPECT_TRUE(busyCursor);
  EXPECT_EQ(paintsMeanwhile, 1);
  EXPECT_EQ(dialogsMeanwhile, 0u) << "a command ran while the save waited";
  EXPECT_TRUE(script->MessageBoxes().empty());
  EXPECT_EQ(ReadFile(SettingsPath()), kSettings);
  EXPECT_EQ(GeneralPageOf(Client())->isModified, 1);
  EXPECT_EQ(StatusBar().GetHintText(), hintBefore) << "the bar shows what it showed";
  EXPECT_EQ(::GetCursor(), nullptr);

  script->CancelFileDialog();
  ProcessPendingEvents();
  EXPECT_EQ(script->FileDialogs().size(), 1u) << "the command chosen meanwhile comes after";
  EXPECT_TRUE(app->SaveSettings()) << "with the other program gone";
  EXPECT_NE(ReadFile(SettingsPath()).find("AutoLoad=YES\r\n"), std::string::npos);
}

}  // namespace

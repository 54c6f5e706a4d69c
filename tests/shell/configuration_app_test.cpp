/*
 * Drives the whole application from its start through menu commands, dialogs and help to its
 * close, and checks what the user or the settings file would see. The lifecycle and placement
 * tests build a TestApp of their own, after setting the environment and the modal script it will
 * meet. The others take a running application from ShellTest, send it commands with Choose, and
 * read the result from the pages, the frame and the calls that the script recorded. An answer to a
 * box or dialog must be given to the script before the command that opens it, because the command
 * runs the dialog to its end.
 */
#include "shell/configuration_app.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "host/interpreter.h"
#include "host/vm_menu.h"
#include "pages/app_table_page.h"
#include "pages/dialog_boxes_page.h"
#include "pages/general_page.h"
#include "pages/penwright5_page.h"
#include "pages/penwright6_page.h"
#include "pages/word_page.h"
#include "platform/controls/check_box.h"
#include "platform/gdi/cursor.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gdi/global_cursor.h"
#include "platform/base/command_enabler.h"
#include "platform/base/library.h"
#include "platform/base/menu.h"
#include "platform/gadgets/gadget.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gadgets/message_bar.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "shell/decorations.h"
#include "shell/int_cfg_client.h"
#include "shell/page_table.h"
#include "shell/sdi_dec_frame.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"
#include "title/title_bars_page.h"

namespace {

using namespace shell_test;

// The main window's own geometry, without what a window manager adds round it.
QRect Geometry(const TWindow& window) { return QtWidgetOf(&window)->window()->geometry(); }

// One key press and release with Shift held, as a single pair of events.
void ShiftClick(QWidget* widget, Qt::Key key) {
  // QTest::keyClick with a modifier would also send key events for Shift itself; sent this way,
  // the widget gets the one key with Shift marked as held.
  QTest::simulateEvent(widget, true, key, Qt::ShiftModifier, QString(), false);
  QTest::simulateEvent(widget, false, key, Qt::ShiftModifier, QString(), false);
}

// Runs action once a modal dialog or box has opened.
TEST(ApplicationLifecycleTest, StartsAndEndsInOrder) {
  TempDir dir;
  // The application finds its default settings file through WINDIR, so the variable and the file
  // have to be in place before it is made.
  EnvScope windir("WINDIR", dir.Path().c_str());
  WriteFile(dir.File("VELMORAW.INI"), "[Integration]\r\nAutoLoad=NO\r\n");
  TModalScript script;
  std::vector<std::string> trace;

  // Records a mark at each stage of a run. Most marks depend on a state, so a stage that was
  // reached in the wrong state leaves a gap in the trace. The list belongs to the test, since it
  // is still read after the application is gone.
  struct TracingApp : TestApp {
    explicit TracingApp(std::vector<std::string>& trace) : trace(trace) {
      // The base constructor has finished here, so this mark shows that both libraries are bound
      // before Run is called.
      if (HostBinding().VmIntHandle() && HostBinding().VmAppIntHandle()) trace.push_back("libraries bound");
    }
    void BuildMainWindow() override {
      trace.push_back("BuildMainWindow");
      TestApp::BuildMainWindow();
      // At this stage the frame exists as an object but has no window yet; that comes later,
      // within StartInstance.
      if (GetMainWindow() && !GetMainWindow()->IsCreated()) trace.push_back("frame made");
    }
    bool StartInstance() override {
      const bool ok = TestApp::StartInstance();
      // These three marks are taken together once StartInstance has returned. They show that the
      // states hold by then, not which of them came about first.
      if (GetMainWindow()->IsWindowVisible()) trace.push_back("main window shown");
      if (GetConfiguration().IsFileOpen()) trace.push_back("settings loaded");
      if (GetClient()->currentPage == DialogBoxesPageOf(*GetClient())) trace.push_back("Dialog Boxes shown");
      // A timer of zero fires only when the event loop turns, which proves that the loop was
      // entered. The exit command it posts then goes through CanClose and lets Run return.
      QTimer::singleShot(0, [this] {
        trace.push_back("loop runs");
        GetMainWindow()->PostMessage(WM_COMMAND, CM_EXIT, 0);
      });
      return ok;
    }
    bool CanClose() override {
      trace.push_back("CanClose");
      return TestApp::CanClose();
    }
    std::vector<std::string>& trace;
  };

  int result = -1;
  {
    // The inner block ends the application's life before the binding is looked at, so the release
    // of the libraries can be seen from outside. After Run the frame object is still there, but
    // its window is destroyed.
    TracingApp app(trace);
    result = app.Run();
    trace.push_back(app.GetMainWindow() && !app.GetMainWindow()->IsCreated() ? "windows destroyed" : "?");
  }
  if (!vmHostBinding::Current()) trace.push_back("libraries released");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(trace, (std::vector<std::string>{"libraries bound", "BuildMainWindow", "frame made", "main window shown",
                                             "settings loaded", "Dialog Boxes shown", "loop runs", "CanClose",
                                             "windows destroyed", "libraries released"}));
  EXPECT_TRUE(script.MessageBoxes().empty());
  ProcessPendingEvents();
}

// A host directory holding only the libraries named.
struct HostDir {
  // The links lead to the real libraries in the build directory, so a library left out of the list
  // is missing while the others load as usual.
  explicit HostDir(std::initializer_list<const char*> names) {
    const std::string bin = QV_BIN_DIR;
    for (const char* name : names) std::filesystem::create_symlink(bin + "/" + name, dir.File(name));
  }
  TempDir dir;
};

// One missing library does not stop the search for the other: with both absent there are two
// boxes, VMINT first.
TEST(ApplicationLifecycleTest, EachMissingLibraryIsReportedAndNoWindowIsMade) {
  struct {
    std::initializer_list<const char*> present;
    std::vector<std::string> boxes;
  } cases[] = {
      {{"vmappint.so"}, {"Unable to load VMINT.DLL"}},
      {{"vmint.so"}, {"Unable to load VMAPPINT.DLL"}},
      {{}, {"Unable to load VMINT.DLL", "Unable to load VMAPPINT.DLL"}},
  };
  for (const auto& c : cases) {
    HostDir host(c.present);
    // The directory is read when the application is made, so it is set beforehand. A failed load
    // leaves the object usable but not ready, and Run then returns its own code without building a
    // window.
    EnvScope hostDir("QUORVANE_HOST_DIR", host.dir.Path().c_str());
    TModalScript script;
    TestApp app;
    EXPECT_FALSE(app.IsReady());
    EXPECT_EQ(app.Run(), vmIntConfigurationApp::kLibrariesMissing);
    EXPECT_EQ(app.GetMainWindow(), nullptr);
    std::vector<std::string> texts;
    for (const TMessageBoxCall& box : script.MessageBoxes()) {
      // The headline, then where the library was looked for.
      texts.push_back(box.text.substr(0, box.text.find('\n')));
      EXPECT_NE(box.text.find("not found in " + host.dir.Path().string()), std::string::npos) << box.text;
      EXPECT_EQ(box.caption, "ERROR");
      EXPECT_EQ(box.flags, MB_ICONEXCLAMATION | MB_OK);
    }
    EXPECT_EQ(texts, c.boxes);
  }
}

// The position follows from the placed size of 532 by 410, with fractions dropped. At 640 by 480
// that is (640 - 532) / 2 = 54 and (480 - 410) / 3 = 23; at 1024 by 768 it is 246 and 119. The
// place stays the same when the frame opens larger than that.
TEST(ApplicationPlacementTest, FrameIsCentredAcrossAndAThirdDown) {
  struct {
    int sw, sh, x, y;
  } cases[] = {{640, 480, 54, 23}, {1024, 768, 246, 119}};
  for (const auto& c : cases) {
    TempDir dir;
    EnvScope windir("WINDIR", dir.Path().c_str());
    EnvScope preferences("XDG_CONFIG_HOME", dir.Path().c_str());  // nothing remembered
    TModalScript script;
    SetScreenSizeOverride(c.sw, c.sh);
    TestApp app;
    ASSERT_TRUE(app.StartInstance());
    // Wider only when the tool box needs it.
    const int width = std::max(532, static_cast<SDIDecFrame*>(app.GetMainWindow())->MinTrackWidth());
    const QRect r = Geometry(*app.GetMainWindow());
    EXPECT_EQ(r.topLeft(), QPoint(c.x, c.y)) << c.sw << "x" << c.sh;
    // Placed 410 high, it opens at its minimum tracking height.
    EXPECT_EQ(r.size(), QSize(width, 415));
    SetScreenSizeOverride(0, 0);
  }
  ProcessPendingEvents();
}

TEST_F(ShellTest, FrameCannotBeMadeSmallerThan415HighNorNarrowerThanItsToolBox) {
  // As the user would drag a border: from outside the program.
  QtWidgetOf(&Frame())->resize(300, 200);
  // The limit takes effect as the resize is handled, so the size is read after the pending events.
  ProcessPendingEvents();
  const QSize smallest = Geometry(Frame()).size();
  EXPECT_EQ(smallest.height(), 415);
  EXPECT_GE(smallest.width(), 400);
  // The maximum is filled in beforehand with a value of the test's own, to show that the handler
  // writes the minimum and leaves the rest of the structure alone.
  TMinMaxInfo info{};
  info.ptMaxTrackSize = TPoint{2000, 1500};
  Frame().SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize, (TPoint{smallest.width(), 415}));
  EXPECT_EQ(info.ptMaxTrackSize, (TPoint{2000, 1500})) << "other limits stay";

  auto& frame = static_cast<TDecoratedFrame&>(Frame());
  // The status bar is the first of the bottom decorations and the tool box the second.
  auto* toolBox = dynamic_cast<TGadgetWindow*>(frame.GetBottomDecorations().at(1));
  ASSERT_NE(toolBox, nullptr);
  int buttons = 0;
  // The comma in the loop's step counts the gadgets along the way. The total is compared with the
  // page table, so a gadget that belongs to no page would fail the test too.
  for (TGadget* g = toolBox->FirstGadget(); g; g = g->NextGadget(), ++buttons)
    EXPECT_LE(g->GetBounds().right, toolBox->GetClientRect().Width()) << "button " << buttons << " shows whole";
  EXPECT_EQ(buttons, int(PageRows().size())) << "a button per page";
}

// The program places its frame 532 wide; a tool box wider than that (more
// pages than it holds) makes the frame open as wide as its minimum, so that
// no button is cut off.
TEST_F(ShellTest, AFramePlacedNarrowerThanItsToolBoxOpensAtItsMinimum) {
  // The width of 200 lies below the minimum and has to grow, while the height of 420 lies above
  // the 415 limit and has to stay as given.
  auto frame = std::make_unique<SDIDecFrame>(nullptr, "narrow", nullptr, false, &Module());
  frame->Attr.X = 300;
  frame->Attr.Y = 40;
  frame->Attr.W = 200;
  frame->Attr.H = 420;
  // The tool box goes in before Create, so that it already counts towards the minimum width when
  // the frame opens. No status bar is added here, which is why the tool box is found at index 0
  // below.
  BuildToolBox(*frame);
  ASSERT_TRUE(frame->Create());
  frame->Show(SW_SHOW);
  ProcessPendingEvents();
  const QRect r = Geometry(*frame);
  EXPECT_EQ(r.width(), frame->MinTrackWidth());
  EXPECT_GT(r.width(), 200);
  EXPECT_EQ(r.height(), 420);
  auto* toolBox = dynamic_cast<TGadgetWindow*>(frame->GetBottomDecorations().at(0));
  ASSERT_NE(toolBox, nullptr);
  for (TGadget* g = toolBox->FirstGadget(); g; g = g->NextGadget())
    EXPECT_LE(g->GetBounds().right, toolBox->GetClientRect().Width()) << "every button shows whole";
  // The window is destroyed and its events are worked off while the frame object still exists.
  frame->Destroy();
  ProcessPendingEvents();
}

TEST_F(ShellTest, FrameHasTheTranslatedMenuAndItsDecorations) {
  auto& frame = static_cast<SDIDecFrame&>(Frame());
  ASSERT_TRUE(frame.translatedMenu);
  EXPECT_EQ(frame.translatedMenu->isTranslated, 1);
  char text[128];
  TMenu(frame.GetMenu()).GetMenuString(ids::CM_FILEOPEN, text, sizeof text, MF_BYCOMMAND);
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // still begins with the "##" of an untranslated key.
  EXPECT_EQ(std::string(text).rfind("##", 0), std::string::npos) << "menu texts are translated";
  EXPECT_EQ(frame.GetIconId(), ids::IDI_PROGRAM);
  ASSERT_EQ(frame.GetTopDecorations().size(), 1u);
  ASSERT_EQ(frame.GetBottomDecorations().size(), 2u);
  EXPECT_NE(dynamic_cast<TMessageBar*>(frame.GetBottomDecorations()[0]), nullptr) << "status bar at the edge";
  EXPECT_EQ(frame.GetHintTarget(), frame.GetBottomDecorations()[0]);
}

TEST_F(ShellTest, TitleIsHostTextAndTheUpperCasedFileName) {
  // No such file is made here: the title depends on the name alone. The upper case is for show,
  // and the configuration keeps the name as it was passed, since that is the name used for the
  // file.
  app->LoadSettings("c:\\data\\velmoraw.ini");
  EXPECT_EQ(Frame().GetText(), HostText(3904) + " [C:\\DATA\\VELMORAW.INI]");
  EXPECT_STREQ(app->GetConfiguration().fileName.Text(), "c:\\data\\velmoraw.ini") << "the name itself keeps its case";
}

TEST_F(ShellTest, LoadingMakesEveryPageLoadedUnfilledAndUnmodified) {
  // Filling one page and marking two others as modified gives the load something to reset. The
  // null name comes first and must leave the filled page filled; the real load then clears the
  // flags.
  Choose(ids::CM_PAGE_GENERAL);
  ASSERT_EQ(GeneralPageOf(Client())->isFilled, 1);
  TitleBarsPageOf(Client())->SetModified(true);
  WordPageOf(Client())->isModified = 1;
  app->LoadSettings(nullptr);
  EXPECT_STREQ(app->GetConfiguration().fileName.Text(), "VELMORAW.INI") << "a null name loads nothing";
  EXPECT_EQ(GeneralPageOf(Client())->isFilled, 1);

  const std::string other = dir.File("OTHER.INI");
  // The file sets a single event, yet the page is expected to hold all twelve, with names from the
  // host and the macro in the first.
  WriteFile(other, "[PW Integration]\r\nFileOpen=OPEN.WCM\r\n");
  app->LoadSettings(other.c_str());
  EXPECT_STREQ(app->GetOpenData().FileName(), other.c_str());
  EXPECT_EQ(app->GetConfiguration().status, 1);
  EXPECT_FALSE(app->AnyPageModified());
  for (const vmSettingsGroup group : kSettingsGroups) {
    const vmCfgWindow* page = &Client().PageOf(group);
    EXPECT_EQ(page->isLoaded, 1) << page->GetText();
    EXPECT_EQ(page->isFilled, 0) << page->GetText();
  }
  const vmPenwright5Settings& pw5 = Penwright5PageOf(Client())->settings;
  EXPECT_EQ(pw5.eventCount, 12);
  EXPECT_STREQ(pw5.events[0].macroFile.Text(), "OPEN.WCM");
  // The event names are the host texts 63 to 74 without their mnemonic mark: "Event &63" would
  // become "Event 63".
  for (int k = 0; k < 12; ++k) {
    std::string name = HostText(63 + k);
    if (const auto amp = name.find('&'); amp != std::string::npos) name.erase(amp, 1);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(pw5.events[std::size_t(k)].eventName.Text(), name) << k;
  }
}

// Save follows the difference between the pages and the file, not the mere fact that something was
// clicked. One click enables it, saving disables it, and the next click enables it again. A
// further click restores the saved value and disables it, until Undo takes that click back.
TEST_F(ShellTest, SaveIsEnabledOnlyWhileASaveWouldWriteSomething) {
  EXPECT_FALSE(IsEnabled(ids::CM_FILESAVE));
  for (int command : {ids::CM_FILESAVEAS, ids::CM_FILECLOSE, ids::CM_PAGE_GENERAL, ids::CM_PAGE_TITLE,
                      ids::CM_PAGE_APPTABLE, ids::CM_FILEOPEN, ids::CM_HELPABOUT})
    EXPECT_TRUE(IsEnabled(command)) << command;
  Choose(ids::CM_PAGE_GENERAL);
  QWidget* box = QtWidgetOf(GeneralPageOf(Client())->ChildWithId(ids::IDC_CHK_AUTOLOAD));
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(IsEnabled(ids::CM_FILESAVE));
  Choose(ids::CM_FILESAVE);
  EXPECT_FALSE(IsEnabled(ids::CM_FILESAVE));
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(IsEnabled(ids::CM_FILESAVE));
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(IsEnabled(ids::CM_FILESAVE)) << "clicked back to what the file holds";
  Choose(ids::CM_EDITUNDO);
  EXPECT_TRUE(IsEnabled(ids::CM_FILESAVE)) << "the click taken back differs from the file again";
}

// In a dialog Escape usually means Cancel, and the pages are dialogs inside the frame. The key
// must therefore leave the page's window, the current page and the frame as they were.
TEST_F(ShellTest, EscapeNeverClosesAPage) {
  Choose(ids::CM_PAGE_GENERAL);
  TWindow* box = GeneralPageOf(Client())->ChildWithId(ids::IDC_CHK_AUTOLOAD);
  ASSERT_NE(box, nullptr);
  box->SetFocus();
  QTest::keyClick(QtWidgetOf(box), Qt::Key_Escape);
  ProcessPendingEvents();
  EXPECT_TRUE(GeneralPageOf(Client())->IsCreated());
  EXPECT_EQ(Client().currentPage, GeneralPageOf(Client()));
  EXPECT_TRUE(Frame().IsCreated());
}

TEST_F(ShellTest, EscapeStillCancelsAModalDialog) {
  bool forced = false;
  // This is set up before the command because Choose does not return until the box has closed. The
  // key goes to the widget with the focus, or to the box itself if nothing in it has the focus.
  WhenModalOpens([&](QWidget& modal) {
    QTest::keyClick(modal.focusWidget() ? modal.focusWidget() : &modal, Qt::Key_Escape);
    // A box that ignored Escape is closed by force after one second and noted, so the test fails
    // instead of waiting for ever.
    QTimer::singleShot(1000, [&] {
      if (QWidget* still = QApplication::activeModalWidget()) {
        forced = true;
        still->close();
      }
    });
  });
  Choose(ids::CM_HELPABOUT);
  EXPECT_FALSE(forced) << "Escape closed the About box";
}

// Help mode lasts for one command. The command's own number becomes the help context, the command
// itself is not carried out, and the cursor set for the mode is taken away again.
TEST_F(ShellTest, ShiftF1ThenACommandShowsItsHelpTopicInstead) {
  QWidget* widget = QtWidgetOf(DialogBoxesPageOf(Client()));
  ShiftClick(widget, Qt::Key_F1);
  EXPECT_TRUE(app->IsHelpMode());
  ASSERT_NE(GetCursor(), nullptr);
  EXPECT_EQ(*GetCursor(), TCursor(Module(), ids::IDCUR_HELP));
  Choose(ids::CM_FILEOPEN);
  EXPECT_TRUE(script->FileDialogs().empty());
  ASSERT_EQ(script->HelpCalls().size(), 1u);
  EXPECT_EQ(script->HelpCalls()[0].command, HELP_CONTEXT);
  EXPECT_EQ(script->HelpCalls()[0].data, std::uintptr_t(ids::CM_FILEOPEN));
  EXPECT_EQ(script->HelpCalls()[0].helpFile, "vmintmgr.hlp");
  EXPECT_FALSE(app->IsHelpMode());
  EXPECT_EQ(GetCursor(), nullptr) << "the windows' own cursors come back";
}

TEST_F(ShellTest, EscapeLeavesHelpMode) {
  QWidget* widget = QtWidgetOf(DialogBoxesPageOf(Client()));
  ShiftClick(widget, Qt::Key_F1);
  QTest::keyClick(widget, Qt::Key_Escape);
  EXPECT_FALSE(app->IsHelpMode());
  EXPECT_EQ(GetCursor(), nullptr);
  // Outside help mode a command must not ask for help, so an empty list of calls shows that the
  // mode has really ended.
  Choose(ids::CM_FILECLOSE);
  EXPECT_TRUE(script->HelpCalls().empty()) << "the next command runs";
}

TEST_F(ShellTest, F1HeldInAnOpenMenuEntersHelpModeAndChoosesTheItem) {
  QWidget* widget = QtWidgetOf(DialogBoxesPageOf(Client()));
  // The key is pressed without being released, because the idle message sent by an open menu makes
  // the program look whether F1 is down at that moment. It is released before the item is chosen.
  QTest::keyPress(widget, Qt::Key_F1);
  Frame().PostMessage(WM_ENTERIDLE, MSGF_MENU, 0);
  ProcessPendingEvents();
  EXPECT_TRUE(app->IsHelpMode());
  QTest::keyRelease(widget, Qt::Key_F1);
  Choose(ids::CM_FILESAVEAS);
  ASSERT_FALSE(script->HelpCalls().empty());
  // The last call is the one checked, since the press of F1 may have asked for help as well.
  EXPECT_EQ(script->HelpCalls().back().command, HELP_CONTEXT);
  EXPECT_EQ(script->HelpCalls().back().data, std::uintptr_t(ids::CM_FILESAVEAS));
  EXPECT_TRUE(script->FileDialogs().empty());
}

// Unlike the help commands of the menu, plain F1 leaves nothing to be closed: CanClose adds no
// second call.
TEST_F(ShellTest, F1ShowsTheIndexAndNeedsNoQuitAtClose) {
  QTest::keyClick(QtWidgetOf(DialogBoxesPageOf(Client())), Qt::Key_F1);
  ASSERT_EQ(script->HelpCalls().size(), 1u);
  EXPECT_EQ(script->HelpCalls()[0].command, HELP_INDEX);
  EXPECT_TRUE(app->CanClose());
  EXPECT_EQ(script->HelpCalls().size(), 1u) << "no quit request";
}

// A successful call is followed by HELP_QUIT at close, which makes two calls; a failed one is not,
// which leaves one. The rows share one application, so the success of the second row must no
// longer count when the third closes.
TEST_F(ShellTest, HelpContentsAndUsingHelpAreQuitAtClose) {
  struct {
    int command;
    unsigned helpCommand;
    bool succeeded;
    std::size_t callsAtClose;
  } cases[] = {
      {ids::CM_HELPCONTENTS, HELP_INDEX, true, 2},
      {ids::CM_HELPUSING, HELP_HELPONHELP, true, 2},
      {ids::CM_HELPCONTENTS, HELP_INDEX, false, 1},
  };
  for (const auto& c : cases) {
    // The old script is released before the new one is made, and the calls are then counted from
    // zero for each row.
    script.reset();
    script = std::make_unique<TModalScript>();
    script->AnswerHelp(c.succeeded);
    Choose(c.command);
    ASSERT_GE(script->HelpCalls().size(), 1u);
    EXPECT_EQ(script->HelpCalls()[0].command, c.helpCommand);
    EXPECT_TRUE(app->CanClose());
    ASSERT_EQ(script->HelpCalls().size(), c.callsAtClose) << c.command;
    if (c.callsAtClose == 2) {
      EXPECT_EQ(script->HelpCalls()[1].command, HELP_QUIT);
    }
  }
}

// Every item of the main menu as the user meets it: its text translated, its
// command answered along the route a chosen item takes (by a handler, or by
// the enabler that greys it), and, highlighted, its hint in the status bar.
TEST_F(ShellTest, EveryMenuItemIsAnsweredAndShowsItsHint) {
  auto& frame = static_cast<TDecoratedFrame&>(Frame());
  const TMenu bar(frame.GetMenu());
  TMessageBar* status = frame.GetHintTarget();
  ASSERT_NE(status, nullptr);
  int commands = 0;
  for (int pos = 0; pos < bar.GetMenuItemCount(); ++pos) {
    const TMenu popup(bar.GetSubMenu(pos));
    for (int item = 0; item < popup.GetMenuItemCount(); ++item) {
      const int command = popup.GetMenuItemID(item);
      if (command <= 0) continue;  // a separator
      ++commands;
      char text[128] = {};
      popup.GetMenuString(UINT(command), text, sizeof text, MF_BYCOMMAND);
      EXPECT_TRUE(*text && text[0] != '#') << command << " reads " << text;

      TCommandEnabler enabler(command);
      frame.RouteCommandEnable(enabler);
      EXPECT_TRUE(enabler.WasHandled()) << command << " " << text << ": nothing answers it";

      // The string stored under the command's number is a key, not the hint itself. It is
      // translated here by a separate interpreter, and the status bar has to arrive at the same
      // text by way of the menu message.
      char hint[256] = {};
      ASSERT_GT(Module().LoadString(command, hint, sizeof hint), 0) << command << " " << text << " has no hint";
      char shown[vmInterpreter::kHostTextSize] = {};
      ASSERT_TRUE(vmInterpreter().TranslateKeyText(hint, shown, sizeof shown)) << command << ": " << hint;
      frame.SendMessage(WM_MENUSELECT, MAKELONG(command, 0), reinterpret_cast<LPARAM>(popup.GetHandle()));
      ASSERT_NE(status->GetHintText(), nullptr) << command;
      EXPECT_STREQ(status->GetHintText(), shown) << command << " " << text;
      EXPECT_NE(std::string(shown), "") << command << " " << text;
    }
  }
  // Without this, a menu that could not be read would pass with nothing checked.
  EXPECT_GT(commands, 0);
}

// The bar shows a text only if it is a key that can be translated. An unknown key and a plain text
// both leave it empty, so neither a raw key nor untranslated text reaches the user.
TEST_F(ShellTest, StatusBarShowsTranslatedHintsOnly) {
  TMenu bar(static_cast<TFrameWindow&>(Frame()).GetMenu());
  auto* status = static_cast<TDecoratedFrame&>(Frame()).GetHintTarget();
  ASSERT_NE(status, nullptr);
  Frame().SendMessage(WM_MENUSELECT, MAKELONG(ids::CM_FILESAVE, 0), reinterpret_cast<LPARAM>(bar.GetSubMenu(0)));
  ASSERT_NE(status->GetHintText(), nullptr);
  EXPECT_EQ(std::string(status->GetHintText()), HostText(3701));
  EXPECT_FALSE(std::string(status->GetHintText()).empty());
  Frame().SendMessage(WM_MENUSELECT, MAKELONG(ids::CM_EDITCLEAR, 0), reinterpret_cast<LPARAM>(bar.GetSubMenu(1)));
  EXPECT_STREQ(status->GetHintText(), "") << "a key missing from the table";
  status->SetHintText("Reverses the last operation");
  EXPECT_STREQ(status->GetHintText(), "") << "a plain text";
  status->SetHintText("##DH_SAVE");
  const char* held = status->GetHintText();
  // The argument points into the bar's own storage, so replacing that storage first would destroy
  // the text being set. The check compares the pointers, not the characters, and so also shows
  // that the copy stayed where it was.
  status->SetHintText(held);
  EXPECT_EQ(status->GetHintText(), held) << "its own copy handed back changes nothing";
}

TEST_F(ShellTest, OpenAsksToSaveFirstAndCancelKeepsTheFile) {
  // The edit is put straight into the page's flag and settings, without its controls. Cancel must
  // leave both alone, open no file dialog and keep the file on disk byte for byte.
  GeneralPageOf(Client())->isModified = 1;
  GeneralPageOf(Client())->settings.autoLoad.Assign("YES");
  script->AnswerMessageBox(IDCANCEL);
  Choose(ids::CM_FILEOPEN);
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].text, HostText(3401));
  EXPECT_EQ(script->MessageBoxes()[0].caption, HostText(3905));
  EXPECT_EQ(script->MessageBoxes()[0].flags, MB_ICONQUESTION | MB_YESNOCANCEL);
  EXPECT_TRUE(script->FileDialogs().empty());
  EXPECT_STREQ(app->GetConfiguration().fileName.Text(), "VELMORAW.INI");
  EXPECT_EQ(GeneralPageOf(Client())->isModified, 1);
  EXPECT_EQ(ReadFile(SettingsPath()), kSettings);
}

TEST_F(ShellTest, OpenWithNoDropsTheEditsAndLoadsTheChosenFile) {
  const std::string other = dir.File("OTHER.INI");
  // The file leaves out most settings on purpose: values of the first file that survived the load
  // would show up in place of the defaults.
  WriteFile(other, "[Integration]\r\nAutoLoad=MAYBE\r\n[AppTable]\r\nWORD=WW,%FO,OPEN\r\n");
  GeneralPageOf(Client())->isModified = 1;
  GeneralPageOf(Client())->settings.autoLoad.Assign("EDITED");
  script->AnswerMessageBox(IDNO);
  script->AnswerFileDialog(other);
  Choose(ids::CM_FILEOPEN);
  ASSERT_EQ(script->FileDialogs().size(), 1u);
  const TFileDialogCall& call = script->FileDialogs()[0];
  EXPECT_EQ(call.kind, TFileDialogKind::Open);
  EXPECT_EQ(call.title, HostText(3912, "[?]Open Configuration File"));
  EXPECT_EQ(call.filter, "INI Files (*.INI)|*.INI|");
  EXPECT_EQ(call.flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  EXPECT_EQ(call.fileName, "");
  EXPECT_STREQ(app->GetConfiguration().fileName.Text(), other.c_str());
  EXPECT_STREQ(GeneralPageOf(Client())->settings.autoLoad.Text(), "MAYBE");
  EXPECT_STREQ(GeneralPageOf(Client())->settings.onOffMessage.Text(), "YES") << "defaults where the file has none";
  EXPECT_EQ(DialogBoxesPageOf(Client())->settings.openMask, -1) << "the first file's 7 is gone";
  EXPECT_EQ(AppTablePageOf(Client())->settings.Size(), 1u);
  EXPECT_EQ(GeneralPageOf(Client())->isModified, 0);
  EXPECT_EQ(Client().currentPage, DialogBoxesPageOf(Client()));
  EXPECT_EQ(ReadFile(SettingsPath()), kSettings) << "the dropped edits were not saved";
}

TEST_F(ShellTest, AShownPageCoversTheClientWithItsCaptionAbove) {
  // The frame is resized by the difference between the wanted and the present client size, so the
  // width of its borders and bars need not be known.
  const TRect client = Client().GetClientRect();
  const QSize frame = Geometry(Frame()).size();
  // As wide as the frame's minimum lets it be: the tool box needs more than
  // 500 pixels.
  Frame().SetWindowPos(nullptr, 0, 0, frame.width() + 520 - client.Width(), frame.height() + 300 - client.Height(),
                       SWP_NOMOVE);
  ProcessPendingEvents();
  ASSERT_EQ(Client().GetClientRect().Size(), (TSize{520, 300}));
  ASSERT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  Choose(ids::CM_PAGE_PW60);
  TRect r = Penwright6PageOf(Client())->GetWindowRect();
  TPoint topLeft = r.TopLeft();
  Client().ScreenToClient(topLeft);
  // The page reaches one pixel past the client at the left, right and bottom, and its 20 pixel
  // caption lies above the top: 520 + 2 = 522 wide and 300 + 20 + 1 = 321 high.
  EXPECT_EQ(TRect::FromSize(topLeft.x, topLeft.y, r.Width(), r.Height()), TRect::FromSize(-1, -20, 522, 321));
}

TEST_F(ShellTest, APageShownTwiceIsFilledOnce) {
  Choose(ids::CM_PAGE_GENERAL);
  EXPECT_EQ(GeneralPageOf(Client())->isFilled, 1);
  auto* box = dynamic_cast<TCheckBox*>(GeneralPageOf(Client())->ChildWithId(ids::IDC_CHK_AUTOLOAD));
  ASSERT_NE(box, nullptr);
  // The toggle differs from the loaded setting, so filling the page a second time on return would
  // put the old state back and show up here.
  box->Toggle();
  const int changed = box->GetCheck();
  Choose(ids::CM_PAGE_DIALOG);
  Choose(ids::CM_PAGE_GENERAL);
  EXPECT_EQ(box->GetCheck(), changed) << "the user's change stays";
  EXPECT_EQ(Client().currentPage, GeneralPageOf(Client()));
}

}  // namespace

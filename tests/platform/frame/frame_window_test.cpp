/*
 * Puts real mouse, key and close events into a decorated frame and into plain frame windows, and
 * checks the menu bar, hints, commands, sizes and client that result. The fixture's tests share
 * one application object whose trace keeps the order in which the filter and the handlers were
 * reached. A test sends its input, drains the queue with ProcessPendingEvents and only then reads
 * the trace, the widgets or the hint, because commands are posted rather than run at once. The
 * tests without the fixture build their own frames on the stack and destroy the windows before the
 * frames leave scope.
 */
#include "platform/frame/frame_window.h"
#include "platform/base/response_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

#include "frame_fixture.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/message_bar.h"
#include "platform/window/window_bridge.h"
#include "support/gui_environment.h"

namespace {

using namespace frame_test;

// Gives each test a shown frame with menu, accelerators, status bar and client. The frame, client
// and bar are plain pointers into one window tree; only the frame is deleted here, so a test must
// not delete the other two.
class FrameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client = new TColourClient;
    frame = new TDecoratedFrame(nullptr, "Frame", client, true, MutableModule());
    // Size, menu and accelerator table are set before Create, so the window comes up with them
    // already in place.
    frame->Attr.W = 532;
    frame->Attr.H = 410;
    ASSERT_TRUE(frame->AssignMenu(kMenu));
    ASSERT_TRUE(frame->SetAcceleratorTable(kAccelerators));
    bar = new TMessageBar(frame, nullptr, MutableModule());
    frame->Insert(*bar, TDecoratedFrame::Bottom);
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOWNORMAL);
    ProcessPendingEvents();
    // Creating and showing the frame may already have passed messages through the filter. Clearing
    // the trace leaves only what the test's own input causes.
    app.trace.clear();
  }
  void TearDown() override {
    // A test that stopped at a failed ASSERT can leave a popup open; it is closed while its frame
    // still exists.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // SetMainWindow hands back the window it replaces, so the application has let go of the frame
    // before the frame is deleted.
    delete app.SetMainWindow(nullptr);
    ProcessPendingEvents();
  }

  QMenuBar* MenuBar() const { return QtWidgetOf(frame)->findChild<QMenuBar*>(); }
  // Clicks the middle of the title at that position and lets the popup's opening run to its end,
  // enablers included. It returns the title's menu whether or not it opened, so a caller that
  // depends on that checks isVisible.
  QMenu* Open(int popup) {
    QMenuBar* menuBar = MenuBar();
    QAction* title = menuBar->actions().at(popup);
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(title).center());
    ProcessPendingEvents();
    return title->menu();
  }
  // Moves the pointer without pressing a button, so the item is highlighted but not chosen.
  void MoveOnto(QMenu* menu, int pos) {
    QTest::mouseMove(menu, menu->actionGeometry(menu->actions().at(pos)).center());
    ProcessPendingEvents();
  }
  std::string Hint() const {
    const char* hint = bar->GetHintText();
    return hint ? hint : "<none>";
  }
  // Gives the position of the first matching entry, or -1. Tests use it to prove order: once the
  // earlier entry is asserted to be at 0 or above, a greater index for the later one also proves
  // that it is there, since -1 would fail.
  std::ptrdiff_t Index(const std::string& entry) const {
    auto it = std::find(app.trace.begin(), app.trace.end(), entry);
    return it == app.trace.end() ? -1 : it - app.trace.begin();
  }
  QWidget* ClientWidget() const { return QtWidgetOf(client); }
  // A key through the window system to the focus window (the client): such
  // events carry their time, by which the layer tells them apart.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    client->SetFocus();
    // The queue is not drained here, so a caller can send several keys in a row and must call
    // ProcessPendingEvents before it looks at the trace.
    QTest::keyClick(QtWidgetOf(frame)->windowHandle(), key, modifiers);
  }

  TRecordingApp app;
  TColourClient* client = nullptr;
  TDecoratedFrame* frame = nullptr;
  TMessageBar* bar = nullptr;
};

TEST_F(FrameWindowTest, TheMenuBarShowsTheTemplateAndEveryLaterChange) {
  QMenuBar* menuBar = MenuBar();
  ASSERT_NE(menuBar, nullptr);
  ASSERT_EQ(menuBar->actions().size(), 3);
  EXPECT_EQ(menuBar->actions()[0]->text(), "&File");
  QMenu* file = menuBar->actions()[0]->menu();
  ASSERT_NE(file, nullptr);
  const QList<QAction*> items = file->actions();
  ASSERT_EQ(items.size(), 6);
  EXPECT_EQ(items[kOpenPos]->text(), "&Open\tCtrl+O");
  EXPECT_TRUE(items[kSeparatorPos]->isSeparator());
  EXPECT_FALSE(items[kSavePos]->isEnabled());  // grayed in the template
  EXPECT_TRUE(items[kOpenPos]->isEnabled());
  EXPECT_TRUE(items[kOpenPos]->shortcut().isEmpty());  // the column is drawn, keys are the table's
  ASSERT_NE(menuBar->actions()[2]->menu()->actions()[0]->menu(), nullptr);  // Help > More

  // The changes go through the menu handle after the window exists, so they prove that the Qt
  // actions follow the menu. The QMenu must stay the same object, because only the title and one
  // item were replaced.
  TMenu menu(frame->GetMenu());
  menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP, menu.GetSubMenu(0), "&Datei");
  // The literal is split after \xD6 because a hex escape swallows every hex digit that follows,
  // and the two f's of "ffnen" are hex digits.
  TMenu(menu.GetSubMenu(0)).ModifyMenu(kOpenPos, MF_BYPOSITION, UINT_PTR(kOpen), "&\xD6" "ffnen\tStrg+O");  // Windows-1252
  EXPECT_EQ(menuBar->actions()[0]->text(), "&Datei");
  EXPECT_EQ(menuBar->actions()[0]->menu(), file);
  EXPECT_EQ(file->actions()[kOpenPos]->text(), QString::fromUtf8("&Öffnen\tStrg+O"));
  // The client area starts below the bar.
  EXPECT_GT(menuBar->height(), 0);
  EXPECT_EQ(frame->GetClientRect().Height(), QtWidgetOf(frame)->height() - menuBar->height());
}

TEST_F(FrameWindowTest, EnablersRunBeforeAPopupOpens) {
  // Enabled comes first and grayed second, so the second run also proves that the enablers are
  // asked at each opening and that an earlier answer does not stick.
  const struct {
    bool saveEnabled;
  } runs[] = {{true}, {false}};
  for (const auto& run : runs) {
    app.saveEnabled = run.saveEnabled;
    QMenu* file = Open(kFilePopup);
    ASSERT_TRUE(file->isVisible());
    const QList<QAction*> items = file->actions();
    EXPECT_TRUE(items[kOpenPos]->isEnabled()) << "handled by the application";
    EXPECT_EQ(items[kSavePos]->isEnabled(), run.saveEnabled) << "the enabler's answer";
    EXPECT_FALSE(items[kSaveAsPos]->isEnabled()) << "nobody handles it";
    EXPECT_TRUE(items[kExitPos]->isEnabled()) << "the frame's own command";
    // The menu's own state must agree with the widget's, since code that asks through the handle
    // never sees the QAction.
    EXPECT_EQ(TMenu(frame->GetMenu()).GetMenuState(kSave, MF_BYCOMMAND), run.saveEnabled ? MF_ENABLED : MF_GRAYED);
    QTest::keyClick(file, Qt::Key_Escape);
    ProcessPendingEvents();
    EXPECT_FALSE(file->isVisible()) << "Escape closes the menu though the filter takes Escape";
  }
}

TEST_F(FrameWindowTest, HighlightedItemsShowTheirHintsUntilTheMenuCloses) {
  QMenu* file = Open(kFilePopup);
  EXPECT_EQ(Hint(), "") << "an opened popup";
  QTest::keyClick(file, Qt::Key_Down);
  ProcessPendingEvents();
  EXPECT_EQ(Hint(), "Opens a file");
  MoveOnto(file, kSavePos);
  EXPECT_EQ(Hint(), "Saves the file");
  MoveOnto(file, kSeparatorPos);
  EXPECT_EQ(Hint(), "") << "a separator";
  MoveOnto(file, kSaveAsPos);
  EXPECT_EQ(Hint(), "") << "no string for the command";
  QTest::keyClick(file, Qt::Key_Escape);
  ProcessPendingEvents();
  // Closing the menu clears the hint altogether (null), whereas a highlighted item without a
  // string only empties it.
  EXPECT_EQ(Hint(), "<none>");

  QMenu* help = Open(2);
  QTest::keyClick(help, Qt::Key_Down);
  ProcessPendingEvents();
  EXPECT_EQ(Hint(), "") << "a popup item";
  QTest::keyClick(help, Qt::Key_Right);
  // The key is sent to the submenu itself, reached through Help's first action, because keyClick
  // delivers to the widget it is given.
  QTest::keyClick(help->actions()[0]->menu(), Qt::Key_Down);
  ProcessPendingEvents();
  EXPECT_EQ(Hint(), "About") << "an item of a submenu";
}

TEST_F(FrameWindowTest, AChosenItemPostsItsCommandThroughTheFilter) {
  QMenu* file = Open(kFilePopup);
  QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(file->actions()[kOpenPos]).center());
  ProcessPendingEvents();
  EXPECT_FALSE(file->isVisible());
  // The last number is the notification code: 0 for a command from a menu, 1 for one from an
  // accelerator, as the accelerator tests below expect.
  const auto filtered = Index("filter:command:24332:0");
  ASSERT_GE(filtered, 0);
  EXPECT_GT(Index("app:24332"), filtered);
  EXPECT_EQ(Hint(), "<none>");

  app.trace.clear();
  file = Open(kFilePopup);
  // Both ways of choosing are tried on the grayed item, the mouse and then Return, and neither may
  // post its command.
  QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(file->actions()[kSaveAsPos]).center());
  QTest::keyClick(file, Qt::Key_Return);
  ProcessPendingEvents();
  EXPECT_FALSE(Contains(app.trace, "filter:command:24334:0")) << "a grey item is not chosen";
}

TEST_F(FrameWindowTest, F1HeldInAnOpenMenuLetsTheFilterChooseTheItem) {
  QMenu* file = Open(kFilePopup);
  EXPECT_TRUE(Contains(app.trace, "filter:idle")) << "a menu's idle time reaches the filter";
  QTest::keyClick(file, Qt::Key_Down);
  ProcessPendingEvents();
  // Only the press is sent, so F1 counts as held while the menu goes idle. The filter then enters
  // help mode and posts Enter, which chooses the highlighted Open item; its command is recorded as
  // "help:24332" and consumed, so CmOpen does not run.
  QTest::keyPress(file, Qt::Key_F1);
  ProcessPendingEvents();
  // The release goes to the frame's widget, since the popup should be closed by now.
  QTest::keyRelease(QtWidgetOf(frame), Qt::Key_F1);
  ProcessPendingEvents();
  EXPECT_FALSE(file->isVisible());
  EXPECT_TRUE(Contains(app.trace, "help:24332"));
  EXPECT_FALSE(Contains(app.trace, "app:24332"));
  EXPECT_FALSE(Contains(app.trace, "filter:key:" + std::to_string(VK_F1))) << "the menu's keys are its own";
}

TEST_F(FrameWindowTest, AcceleratorsPostTheirCommandsAfterTheFilterSawTheKey) {
  Key(Qt::Key_O, Qt::ControlModifier);
  ProcessPendingEvents();
  // The virtual key code of a letter is its capital's character code, so the entry looked for is
  // "filter:key:79". The order to prove is key, then command, then handler.
  const auto key = Index("filter:key:" + std::to_string('O'));
  const auto command = Index("filter:command:24332:1");
  ASSERT_GE(key, 0);
  EXPECT_GT(command, key);
  EXPECT_GT(Index("app:24332"), command);

  Key(Qt::Key_Delete, Qt::ShiftModifier);
  ProcessPendingEvents();
  EXPECT_TRUE(Contains(app.trace, "app:24322")) << "a command without a menu item";

  app.trace.clear();
  // Each of these shares its key with an accelerator but not its modifiers: Delete without Shift,
  // O without Ctrl, and Delete with Ctrl added to Shift.
  Key(Qt::Key_Delete);
  Key(Qt::Key_O);
  Key(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
  ProcessPendingEvents();
  EXPECT_EQ(std::count_if(app.trace.begin(), app.trace.end(),
                          [](const std::string& e) { return e.starts_with("filter:command"); }),
            0)
      << "modifiers must match";
}

// While a screen reader listens, the toolkit's accessibility bridge holds
// back each key of the window system and, when the screen reader lets it
// pass, posts a copy of it to the same window.
TEST_F(FrameWindowTest, AKeyTheAccessibilityBridgeResendsActsOnceAsTheUsersKey) {
  client->SetFocus();
  QWindow* window = QtWidgetOf(frame)->windowHandle();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    std::string command;
  } cases[] = {
      {Qt::Key_O, Qt::ControlModifier, "\x0f", "app:24332"},
      {Qt::Key_Delete, Qt::ShiftModifier, "", "app:24322"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    app.trace.clear();
    // postEvent takes ownership of the event, hence the new without a delete. The events go to the
    // native window, not to a widget, as the bridge's copies do.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(window, new QKeyEvent(type, c.key, c.modifiers, 38, 0, 0, QString::fromLatin1(c.text)));
    ProcessPendingEvents();
    // Exactly one: 0 would mean that the copy was not taken for the user's key, 2 that both the
    // window's and the widget's delivery acted on it.
    EXPECT_EQ(std::count(app.trace.begin(), app.trace.end(), c.command), 1);
  }
  // The toolkit hands the copy on to the focus widget by its own sending;
  // that delivery, and any key the program sends itself, is not the user's.
  app.trace.clear();
  // sendEvent does not take ownership and returns after delivery, so this event can live on the
  // stack.
  QKeyEvent sent(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier, QStringLiteral("\x0f"));
  QCoreApplication::sendEvent(ClientWidget(), &sent);
  ProcessPendingEvents();
  EXPECT_FALSE(Contains(app.trace, "app:24332"));
}

TEST_F(FrameWindowTest, AnAcceleratorOfADisabledItemSendsNothing) {
  app.saveEnabled = false;
  // No menu has been opened, so the enabler has to be asked when the key arrives. A disabled
  // command is not posted at all, which is why even the filter must not see it.
  Key(Qt::Key_S, Qt::ControlModifier);
  ProcessPendingEvents();
  EXPECT_FALSE(Contains(app.trace, "filter:command:24333:1"));
  // The same key works as soon as the enabler's answer changes, although the template loaded the
  // item grayed.
  app.saveEnabled = true;
  Key(Qt::Key_S, Qt::ControlModifier);
  ProcessPendingEvents();
  EXPECT_TRUE(Contains(app.trace, "app:24333"));
}

TEST_F(FrameWindowTest, TheFilterMayConsumeAnAcceleratorsCommand) {
  app.consumeCommands = true;
  Key(Qt::Key_O, Qt::ControlModifier);
  ProcessPendingEvents();
  EXPECT_TRUE(Contains(app.trace, "filter:command:24332:1"));
  EXPECT_FALSE(Contains(app.trace, "app:24332"));
}

TEST_F(FrameWindowTest, ExitAndTheCloseButtonCloseOnlyWhenCanCloseAgrees) {
  app.allowClose = false;
  // The low word carries the command and the high word a notification code of 0, as if the item
  // had been chosen from the menu.
  frame->PostMessage(WM_COMMAND, MAKELONG(CM_EXIT, 0), 0);
  ProcessPendingEvents();
  EXPECT_TRUE(frame->IsCreated());
  QtWidgetOf(frame)->close();
  ProcessPendingEvents();
  EXPECT_TRUE(frame->IsCreated());
  app.allowClose = true;
  frame->PostMessage(WM_COMMAND, MAKELONG(CM_EXIT, 0), 0);
  ProcessPendingEvents();
  // Closing ends the window but not the frame object, so IsCreated can still be asked here and
  // TearDown still deletes the frame.
  EXPECT_FALSE(frame->IsCreated());
}

TEST_F(FrameWindowTest, TheIconComesFromItsBitmapWithTheTransparentIndex) {
  ASSERT_TRUE(frame->SetIcon(nullptr, kIcon));
  // An unknown resource is reported by the return value, and the icon set just before must
  // survive, as the pixels read below show.
  EXPECT_FALSE(frame->SetIcon(nullptr, 4711));
  const QImage icon = QtWidgetOf(frame)->windowIcon().pixmap(16, 16).toImage();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(icon.pixelColor(5, 5), QColor(0, 0, 255));
  EXPECT_EQ(icon.pixelColor(2, 2), QColor(0, 0, 0));
}

// Sets the smallest size it may be given, as the program's frame does.
class TMinimumFrame : public TFrameWindow {
 public:
  TMinimumFrame() : TFrameWindow(nullptr, "Minimum", nullptr, false, MutableModule()) {}
  // Answers the size query by writing through the pointer in the message's last parameter and
  // returns 0 for "handled"; all other messages take the base class's path.
  LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg != WM_GETMINMAXINFO) return TFrameWindow::DefWindowProc(msg, w, l);
    reinterpret_cast<TMinMaxInfo*>(l)->ptMinTrackSize = {400, 415};
    return 0;
  }
};

TEST(FrameMinimumSize, TheUserCannotMakeTheFrameSmallerThanItsMinimumTrackSize) {
  TRecordingApp app;
  TMinimumFrame frame;
  frame.Attr.W = 532;
  frame.Attr.H = 410;
  frame.AssignMenu(kMenu);
  ASSERT_TRUE(frame.Create());
  frame.Show(SW_SHOW);
  QWidget* widget = QtWidgetOf(&frame);
  // The window system knows the limits, and holds every placement to them:
  // the frame placed 410 high opens at its minimum.
  EXPECT_EQ(widget->minimumSize(), QSize(400, 415));
  // Each direction is bounded by itself: the width of 532 is above 400 and stays, while the height
  // of 410 is raised to 415.
  EXPECT_EQ(widget->size(), QSize(532, 415));
  EXPECT_EQ(frame.GetWindowRect().Height(), 415);
  frame.MoveWindow(0, 0, 640, 480);
  EXPECT_EQ(widget->size(), QSize(640, 480));
  frame.MoveWindow(0, 0, 100, 100);
  EXPECT_EQ(widget->size(), QSize(400, 415));
  // A resize from outside the program (the user dragging a border, a
  // window system without a window manager) is bounded too.
  widget->setMinimumSize(0, 0);
  // With Qt's own minimum removed just before, only the frame's handling of the resize is left to
  // enforce the limit. 100 by 100 becomes 400 by 415, and 380 by 600 below becomes 400 by 600.
  widget->resize(100, 100);
  EXPECT_EQ(widget->size(), QSize(400, 415));
  widget->resize(380, 600);
  EXPECT_EQ(widget->size(), QSize(400, 600));
  // The frame lives on the stack, so its window is destroyed and the leftover events are run while
  // the object still exists.
  frame.Destroy();
  ProcessPendingEvents();
}

}  // namespace

namespace {

TEST(FrameClient, OnlyAWindowNotYetCreatedIsTakenAsTheClient) {
  frame_test::TRecordingApp app;
  auto* made = new frame_test::TColourClient;
  TFrameWindow first(nullptr, "First", made, false, frame_test::MutableModule());
  EXPECT_EQ(first.GetClientWindow(), made);
  EXPECT_EQ(made->GetParent(), &first);
  EXPECT_TRUE(made->IsChildWindow());
  // Both refusals keep the parent chain free of loops: first is already the parent of made, and a
  // window cannot be its own parent.
  EXPECT_FALSE(first.SetParent(made)) << "a window never goes under its own child";
  EXPECT_FALSE(first.SetParent(&first));

  ASSERT_TRUE(first.Create());
  // Construction still succeeds, but the created window stays with its first parent and the second
  // frame is left without a client.
  TFrameWindow second(nullptr, "Second", made, false, frame_test::MutableModule());
  EXPECT_EQ(second.GetClientWindow(), nullptr) << "its window exists already";
  EXPECT_EQ(made->GetParent(), &first);
  first.Destroy();
  ProcessPendingEvents();
}

}  // namespace

namespace {

// A client that handles one command, as the program's client handles the
// page commands.
class TCommandClient : public frame_test::TColourClient {
 public:
  // Takes only the page command and leaves every other event to the base class, so a command
  // without a row here can travel on to the application.
  bool Find(TEventInfo& info) override {
    if (info.kind == TEventInfo::Kind::Command && info.id == frame_test::kPage) {
      using R = TResponseRow<TCommandClient>;
      static constexpr R rows[] = {R::Command(frame_test::kPage, &TCommandClient::CmPage)};
      return FindResponse(rows, info);
    }
    return TColourClient::Find(info);
  }
  void CmPage() { ++pageCommands; }
  int pageCommands = 0;
};

TEST(FrameRouting, WithTheFocusOutsideItsChildrenTheFrameSendsCommandsToItsClient) {
  frame_test::TRecordingApp app;
  auto* client = new TCommandClient;
  TFrameWindow frame(nullptr, "Frame", client, false, frame_test::MutableModule());
  ASSERT_TRUE(frame.Create());
  frame.SetFocus();  // the frame itself, as after a modal dialog closed

  // Neither the client nor the application has an enabler for this command. It counts as enabled
  // because routing finds a command handler for it in the client.
  TCommandEnabler enabler(frame_test::kPage);
  frame.RouteCommandEnable(enabler);
  EXPECT_TRUE(enabler.IsEnabled());
  // RouteCommand runs the handler before it returns, unlike a posted command, so the counter can
  // be checked without draining the queue.
  EXPECT_TRUE(frame.RouteCommand(frame_test::kPage));
  EXPECT_EQ(client->pageCommands, 1);
  EXPECT_TRUE(frame.RouteCommand(frame_test::kOpen)) << "then up to the application";
  EXPECT_TRUE(frame_test::Contains(app.trace, "app:24332"));
  frame.Destroy();
  ProcessPendingEvents();
}

}  // namespace

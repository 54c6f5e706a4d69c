// The menu bar by keyboard, driven by keys that the window system delivers
// to the frame's window, shortcut matching and all, as a user's keys are.
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/window_bridge.h"
#include "support/gui_environment.h"
#include "support/user_input.h"

namespace {

using namespace frame_test;

// The trace entry the filter writes when an Escape key reaches it; its absence shows that the menu
// kept the key to itself.
const std::string kEscapeSeen = "filter:key:" + std::to_string(VK_ESCAPE);

// Sets up a frame with a menu but no accelerator table or status bar. The keys go to the frame's
// native window instead of a chosen widget, so whatever holds the keyboard at that moment has to
// receive them.
class MenuKeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    client = new TColourClient;
    frame = new TDecoratedFrame(nullptr, "Frame", client, true, MutableModule());
    frame->Attr.W = 532;
    frame->Attr.H = 410;
    ASSERT_TRUE(frame->AssignMenu(kMenu));
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOWNORMAL);
    ProcessPendingEvents();
    // Gives the keyboard a known owner: ExpectNormalState later checks that the focus is back on
    // this client.
    client->SetFocus();
    app.trace.clear();
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    delete app.SetMainWindow(nullptr);
    ProcessPendingEvents();
  }

  QWindow* Window() const { return QtWidgetOf(frame)->windowHandle(); }
  QMenuBar* Bar() const { return QtWidgetOf(frame)->findChild<QMenuBar*>(); }
  // An empty string means that no title is highlighted.
  QString Active() const { return Bar()->activeAction() ? Bar()->activeAction()->text() : QString(); }
  // Null when no popup is open, and also when the active popup is not a menu.
  QMenu* OpenPopup() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { UserKey(Window(), key, modifiers); }
  void Alt() { UserAlt(Window()); }
  // How much of the bar's title at position is painted in the highlight colour.
  double HighlightedShare(int position) const {
    // Renders the bar and counts the pixels in the title's rectangle that match the highlight
    // colour exactly. The title's text covers some of them, so a highlighted title scores below 1:
    // 600 matches in a 40 by 20 title give 0.75. Image pixels are used as widget coordinates,
    // which fits a device pixel ratio of 1.
    const QImage bar = Bar()->grab().toImage();
    const QRect title = Bar()->actionGeometry(Bar()->actions().at(position));
    const QColor highlight = Bar()->palette().color(QPalette::Highlight);
    int painted = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
      for (int x = title.left(); x <= title.right(); ++x) painted += bar.pixelColor(x, y) == highlight;
    // The cast comes before the division, which would otherwise be done in integers and give 0 for
    // any partly painted title.
    return double(painted) / (title.width() * title.height());
  }
  // Nothing of the menu holds the keyboard, and the filter sees keys again.
  void ExpectNormalState() {
    // This check changes what it looks at: it empties the trace and sends an Escape of its own. A
    // test must therefore examine its own trace entries before calling it.
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_FALSE(Bar()->hasFocus());
    EXPECT_EQ(Bar()->activeAction(), nullptr);
    EXPECT_EQ(TWindow::GetFocus(), client);
    app.trace.clear();
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Contains(app.trace, kEscapeSeen)) << "the next Escape is the program's";
  }

  TRecordingApp app;
  TColourClient* client = nullptr;
  TDecoratedFrame* frame = nullptr;
};

TEST_F(MenuKeyboardTest, AltAloneHighlightsTheBarArrowsMoveAlongItEscapeLeavesIt) {
  Alt();
  EXPECT_TRUE(Bar()->hasFocus());
  EXPECT_EQ(Active(), "&File");
  // Qt's focus is on the bar, yet the window layer still reports the client, so the two notions of
  // focus differ while the bar is active.
  EXPECT_EQ(TWindow::GetFocus(), client) << "enablers still see the window that had the focus";
  EXPECT_GT(HighlightedShare(0), 0.5) << "the highlight shows";
  EXPECT_EQ(HighlightedShare(1), 0.0);

  // With three titles the path is File, Edit, Help and round to File; Left from File then goes
  // round the other way to Help.
  Key(Qt::Key_Right);
  EXPECT_EQ(Active(), "&Edit");
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(Active(), "&File") << "round the end";
  Key(Qt::Key_Left);
  EXPECT_EQ(Active(), "&Help");
  EXPECT_FALSE(Contains(app.trace, "filter:key:" + std::to_string(VK_RIGHT))) << "the bar's keys are its own";

  Key(Qt::Key_Escape);
  // Has to be checked before ExpectNormalState, which sends a second Escape that the filter is
  // meant to see.
  EXPECT_FALSE(Contains(app.trace, kEscapeSeen));
  ExpectNormalState();
}

TEST_F(MenuKeyboardTest, F10GivesTheBarTheKeyboardAsAltAloneDoesAndTakesItBack) {
  Key(Qt::Key_F10);
  EXPECT_TRUE(Bar()->hasFocus());
  EXPECT_EQ(Active(), "&File");
  EXPECT_EQ(TWindow::GetFocus(), client);
  Key(Qt::Key_Right);
  EXPECT_EQ(Active(), "&Edit") << "the bar's keys are its own";
  // F10 works as a toggle: the second press gives the keyboard back to the client without an
  // Escape.
  Key(Qt::Key_F10);
  ExpectNormalState();
  Key(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_FALSE(Bar()->hasFocus()) << "Shift+F10 is another key";
}

TEST_F(MenuKeyboardTest, AltTwiceGivesTheKeyboardBack) {
  Alt();
  ASSERT_TRUE(Bar()->hasFocus());
  Alt();
  ExpectNormalState();
}

TEST_F(MenuKeyboardTest, AltAndALetterOpensThatMenuAtItsFirstItem) {
  const struct {
    Qt::Key key;
    const char* title;
    const char* first;
  } cases[] = {{Qt::Key_F, "&File", "&Open\tCtrl+O"}, {Qt::Key_E, "&Edit", "Cu&t\tShift+Del"},
               {Qt::Key_H, "&Help", "&More"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Key(c.key, Qt::AltModifier);
    QMenu* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->menuAction()->text(), c.title);
    ASSERT_NE(popup->activeAction(), nullptr);
    EXPECT_EQ(popup->activeAction()->text(), c.first);
    // One Escape must close the popup and leave the bar as well. Each case therefore starts from
    // the normal state, with nothing left over from the one before.
    Key(Qt::Key_Escape);
    ExpectNormalState();
  }
}

// A desktop theme sets the application's font once the window shows, as a
// larger menu font would.
TEST_F(MenuKeyboardTest, AMenuBarGivenALargerFontLaterShowsWholeAndItsLettersOpenTheirMenus) {
  const QFont before = QApplication::font();
  // The bar's height and the frame's size are taken before the font changes, as the measure for
  // both the growth and the return to normal.
  const int barHeight = Bar()->height();
  const QSize frameSize = QtWidgetOf(frame)->size();
  QFont large = before;
  large.setPointSize(40);
  large.setBold(true);
  QApplication::setFont(large);
  ProcessPendingEvents();

  EXPECT_GT(Bar()->height(), barHeight);
  for (QAction* title : Bar()->actions())
    EXPECT_TRUE(Bar()->rect().contains(Bar()->actionGeometry(title))) << title->text().toStdString() << " shows";
  // QRect's bottom is the last row inside the rectangle, so the first row below the bar is one
  // further.
  EXPECT_EQ(QtWidgetOf(client)->mapTo(QtWidgetOf(frame), QPoint(0, 0)).y(), Bar()->geometry().bottom() + 1)
      << "the client starts below the bar";
  // The frame is as wide as the bar needs, and its minimum height counts what
  // the bar took beyond the classic height.
  EXPECT_GE(QtWidgetOf(frame)->minimumWidth(), Bar()->sizeHint().width());
  EXPECT_GE(QtWidgetOf(frame)->width(), Bar()->sizeHint().width());
  // Only the growth is added to the minimum: a bar 80 high against a classic height of 20 would
  // give 60. The frame's own height stays as it was, so the client area pays for the taller bar.
  EXPECT_EQ(QtWidgetOf(frame)->minimumHeight(), Bar()->height() - GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(QtWidgetOf(frame)->height(), frameSize.height());
  EXPECT_EQ(frame->GetClientRect().Height(), frameSize.height() - Bar()->height());
  Key(Qt::Key_H, Qt::AltModifier);
  ASSERT_NE(OpenPopup(), nullptr);
  EXPECT_EQ(OpenPopup()->menuAction()->text(), "&Help");
  Key(Qt::Key_Escape);

  // The font belongs to the whole application, so it is put back for the tests that follow, and
  // the bar and the minimum height must shrink again with it.
  QApplication::setFont(before);
  ProcessPendingEvents();
  EXPECT_EQ(Bar()->height(), barHeight);
  EXPECT_EQ(QtWidgetOf(frame)->minimumHeight(), 0) << "the frame may be as small again";
}

TEST_F(MenuKeyboardTest, AMenuOpenedFromTheHighlightedBarClosesWholeOnEscape) {
  Alt();
  // Down opens the popup of the highlighted title, so the bar was active before the popup. One
  // Escape still has to end both.
  Key(Qt::Key_Down);
  QMenu* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->menuAction()->text(), "&File");
  Key(Qt::Key_Escape);
  ExpectNormalState();
}

TEST_F(MenuKeyboardTest, ALetterNoTitleCarriesOpensNothing) {
  Key(Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(OpenPopup(), nullptr);
  ExpectNormalState();
}

TEST_F(MenuKeyboardTest, AltFThenXExits) {
  // In the application's loop, which the exit ends.
  QTimer::singleShot(0, [this] {
    // The timer lets these keys run only once exec has started. Alt+F opens the File popup, and X
    // then chooses Exit, which closes the frame and ends the loop with 0.
    Key(Qt::Key_F, Qt::AltModifier);
    EXPECT_NE(OpenPopup(), nullptr);
    Key(Qt::Key_X);
  });
  // If the exit fails, the loop would never end. After five seconds this makes exec return 1, so
  // the test fails instead of hanging.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(frame->IsCreated());
}

}  // namespace

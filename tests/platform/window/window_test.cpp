/*
 * Drives windows built on Qt widgets and compares what the program's side sees with what Qt holds:
 * positions, painted pixels, messages and ownership. The fixture gives each test a fresh popup
 * host of 500 by 300; tests hang children on it or make top-level windows of their own. Input goes
 * in at the Qt widget or its native window and is read back in an overridden WindowProc. Posted
 * messages wait in the queue, so a test that posts must run ProcessPendingEvents before it looks
 * at the outcome. The system colours are shared by the whole process and have to be put back by a
 * test that changes them.
 */
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/core_fixture.h"
#include "platform/window/system_colors.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/drop_files.h"
#include "platform/window/window.h"
#include "platform/window/window_bridge.h"
#include "platform/window/widget_peer_impl.h"
#include "platform/window/window_impl.h"
#include "support/gui_environment.h"
#include "support/screenshot.h"

namespace {

using namespace core_test;

// The channels are taken apart because the two types order them differently: RGB(255, 0, 0) is
// 0x000000FF, while the same red as a QRgb is 0xFFFF0000. qRgb also sets the alpha to 255, which
// is what pixel() yields for an opaque image.
QRgb Rgb(TColorRef c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

class WindowTest : public testing::Test {
 protected:
  // Attr has to be filled in before Create, which makes the window from it. A failed assertion
  // here keeps the test body from running, so the tests may take a created host for granted.
  void SetUp() override {
    host_.Attr.Style = WS_POPUP | WS_VISIBLE;
    host_.Attr.W = 500;
    host_.Attr.H = 300;
    host_.SetBkgndColor(RGB(0, 128, 0));
    ASSERT_TRUE(host_.Create());
  }
  // Destroying a window can leave its widget waiting for deletion, so the events are run here and
  // nothing of this test is left for the next one.
  void TearDown() override {
    host_.Destroy();
    ProcessPendingEvents();
  }
  // Children made with new are handed to this host and not deleted by the tests. A child on the
  // stack works too, as it leaves the host's list when it is destroyed, before the host is.
  TWindow host_{nullptr, "host"};
};

TEST_F(WindowTest, GetWindowTextNeverWritesPastTheBuffer) {
  TStatic label(&host_, 1, "A label longer than the buffer", 0, 0, 100, 20);
  // Runs once before the label has a widget and once after, since the same limits must hold for
  // the text kept in the object and for that of a created control.
  for (bool created : {false, true}) {
    if (created) {
      ASSERT_TRUE(label.Create());
    }
    char buffer[8];
    // No '#' occurs in the label, so a byte that still holds one was not written.
    std::memset(buffer, '#', sizeof buffer);
    // The size counts the terminator and the result does not: with 5, four characters and a null
    // fill bytes 0 to 4, and byte 5 keeps its mark.
    EXPECT_EQ(label.GetWindowText(buffer, 5), 4);
    EXPECT_STREQ(buffer, "A la");
    EXPECT_EQ(buffer[5], '#');
    // With no room even for a terminator nothing may be written, so the 'A' of the call before is
    // still there.
    EXPECT_EQ(label.GetWindowText(buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'A');
  }
}

TEST_F(WindowTest, NegativePositionsAreKept) {
  auto* child = new TWindow(&host_);
  child->Attr.W = 40;
  child->Attr.H = 30;
  ASSERT_TRUE(child->Create());
  // SWP_NOSIZE makes the two zeros for the size count for nothing; the width of 40 checked below
  // shows it.
  child->SetWindowPos(HWND_TOP, -2000, -2000, 0, 0, SWP_NOSIZE);
  // GetWindowRect answers in screen coordinates, so the host's client origin is taken off to get
  // back the -2000 that was asked for.
  TPoint origin{0, 0};
  host_.ClientToScreen(origin);
  const TRect r = child->GetWindowRect();
  EXPECT_EQ(r.left - origin.x, -2000);
  EXPECT_EQ(r.top - origin.y, -2000);
  EXPECT_EQ(r.Width(), 40);
}

TEST_F(WindowTest, APageMovedUpByTheCaptionHeightShowsNoCaption) {
  std::vector<std::string> trace;
  auto* page = new TRecordingDialog(&host_, kPageDialog, trace);
  ASSERT_TRUE(page->Create());
  const int ch = GetSystemMetrics(SM_CYCAPTION);
  // The pixels sampled below depend on this height: with the page at (10, 10) its caption covers
  // rows 10 to 29, so (100, 15) falls on it, and column 10 is its left border.
  ASSERT_EQ(ch, 20);

  // Where it is placed by its template the caption shows inside the host.
  page->SetWindowPos(HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE);
  QImage image = RenderWindow(host_);
  EXPECT_EQ(image.pixel(100, 15), Rgb(GetSysColor(COLOR_ACTIVECAPTION)));
  EXPECT_EQ(image.pixel(10, 100), Rgb(GetSysColor(COLOR_WINDOWFRAME)));

  const TRect client = host_.GetClientRect();
  // The page's frame takes 1 pixel left, right and below, and 20 above, where the caption includes
  // the top border. For a client of 500 by 300 the page becomes 502 by 321 at (-1, -20), which
  // leaves it a client area of exactly 500 by 300 at the host's origin.
  page->SetWindowPos(HWND_TOP, -1, -ch, client.Width() + 2, client.Height() + ch + 1, 0);
  EXPECT_EQ(page->GetClientRect().Width(), client.Width());
  EXPECT_EQ(page->GetClientRect().Height(), client.Height());
  image = RenderWindow(host_);
  const QRgb face = Rgb(GetSysColor(COLOR_BTNFACE));
  // The points lie on all four edges, so one row or column of caption or border left inside the
  // host would show in one of them.
  for (QPoint p : {QPoint(0, 0), QPoint(250, 0), QPoint(499, 0), QPoint(0, 150), QPoint(499, 299), QPoint(250, 299)})
    EXPECT_EQ(image.pixel(p), face) << p.x() << "," << p.y();
  SaveScreenshot(host_, "page_in_client");
}

TEST_F(WindowTest, SysColorChangeRepaintsDialogsAndReachesThem) {
  std::vector<std::string> trace;
  auto* page = new TRecordingDialog(&host_, kPageDialog, trace);
  ASSERT_TRUE(page->Create());
  page->MoveWindow(0, 0, 200, 150);
  EXPECT_EQ(RenderWindow(*page).pixel(150, 100), Rgb(RGB(192, 192, 192)));

  const int index = COLOR_BTNFACE;
  const TColorRef teal = RGB(0, 128, 128);
  ASSERT_TRUE(SetSysColors(1, &index, &teal));
  // Looked at with no events run in between: the message has arrived by the time SetSysColors
  // returns.
  EXPECT_TRUE(Contains(trace, "syscolorchange"));
  EXPECT_EQ(RenderWindow(*page).pixel(150, 100), Rgb(teal));
  // The colours outlive the test, and later ones compare pixels with them.
  ResetSysColors();

  // An index outside the colour table makes the call fail.
  const int bad = 99;
  EXPECT_FALSE(SetSysColors(1, &bad, &teal));
}

TEST_F(WindowTest, ChildrenAreOwnedAndMayBeDeletedFirst) {
  auto* a = new TWindow(&host_);
  auto* b = new TWindow(&host_);
  auto* c = new TWindow(&host_);
  EXPECT_EQ(host_.GetFirstChild(), a);
  EXPECT_EQ(a->Next(), b);
  // Deleting a child in the middle takes it out of the host's list: a's next becomes c and the
  // count drops from 3 to 2, so the host does not meet b again when it goes itself.
  delete b;
  EXPECT_EQ(a->Next(), c);
  EXPECT_EQ(c->Next(), nullptr);
  EXPECT_EQ(host_.NumChildren(), 2);
}

// A widget leads to the window it stands for, asked again and again as the
// focus is: from a part inside it, after it moved into another window's
// widget, and once its window let go of it, to the window it lies in.
TEST_F(WindowTest, AWidgetLeadsToItsWindowWhileItStandsForIt) {
  auto* a = new TWindow(&host_);
  auto* b = new TWindow(&host_);
  ASSERT_TRUE(a->Create());
  ASSERT_TRUE(b->Create());
  QWidget* widget = QtWidgetOf(a);
  // Asked twice, so that an answer that is right only the first time fails; the moves below then
  // show that no earlier answer is kept too long.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(TWidgetPeer::WindowOf(widget), a);
  auto* part = new QWidget;
  EXPECT_EQ(TWidgetPeer::WindowOf(part), nullptr) << "in no window";
  part->setParent(widget);
  EXPECT_EQ(TWidgetPeer::WindowOf(part), a);
  // Only the part moves: it now leads to b, while the widget it left still leads to a.
  part->setParent(QtWidgetOf(b));
  EXPECT_EQ(TWidgetPeer::WindowOf(part), b);
  EXPECT_EQ(TWidgetPeer::WindowOf(widget), a);
  // No events are run after this, so the widget still exists and can be asked. It lies in the
  // host's widget, and the search goes on from there.
  a->Destroy();
  EXPECT_EQ(TWidgetPeer::WindowOf(widget), &host_) << "let go of, not yet deleted";
  EXPECT_EQ(TWidgetPeer::WindowOf(part), b);
}

TEST_F(WindowTest, QueuedMessagesForDeletedWindowsAreDropped) {
  struct Counter : TWindow {
    using TWindow::TWindow;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
      if (msg == WM_USER) ++*count;
      return TWindow::WindowProc(msg, w, l);
    }
    // Points to a counter outside the windows, so that it can still be read after one of them is
    // deleted.
    int* count = nullptr;
  };
  int count = 0;
  auto* kept = new Counter(&host_);
  auto* gone = new Counter(&host_);
  kept->count = gone->count = &count;
  kept->PostMessage(WM_USER);
  gone->PostMessage(WM_USER);
  // Both messages are already queued here. Delivering the second would raise the count to 2 or
  // reach into freed memory.
  delete gone;
  ProcessPendingEvents();
  EXPECT_EQ(count, 1);
}

TEST_F(WindowTest, MouseInputArrivesInClientCoordinates) {
  struct Mouse : TWindow {
    using TWindow::TWindow;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
      if (msg == WM_LBUTTONDOWN) {
        // The low word holds x and the high word y, both signed: without the 16-bit cast a
        // position of -1 would read as 65535.
        x = std::int16_t(LOWORD(std::uintptr_t(l)));
        y = std::int16_t(HIWORD(std::uintptr_t(l)));
        keys = w;
      }
      return TWindow::WindowProc(msg, w, l);
    }
    int x = 0, y = 0;
    WPARAM keys = 0;
  };
  auto* w = new Mouse(&host_);
  w->Attr.Style |= WS_CAPTION;
  w->Attr.X = 30;
  w->Attr.Y = 40;
  w->Attr.W = 200;
  w->Attr.H = 100;
  ASSERT_TRUE(w->Create());
  host_.Show(SW_SHOW);
  QWidget* top = QtWidgetOf(&host_);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  // The client area starts inside the child's border and caption.
  QWidget* at = top->childAt(QPoint(30 + 1 + 5, 40 + 20 + 7));
  ASSERT_NE(at, nullptr);
  // (36, 67) in the host is the child's corner (30, 40), plus 1 of border and 20 of caption, plus
  // the (5, 7) that the window must see.
  QTest::mouseClick(at, Qt::LeftButton, Qt::ShiftModifier, at->mapFrom(top, QPoint(36, 67)));
  EXPECT_EQ(w->x, 5);
  EXPECT_EQ(w->y, 7);
  EXPECT_EQ(w->keys, MK_LBUTTON | MK_SHIFT);
}

// A control's context menu is asked of the window it lies in: with the
// right button (at the point on the screen where it came up), and with
// Shift+F10 or the menu key (at no point: the window chooses).
TEST_F(WindowTest, TheRightButtonShiftF10AndTheMenuKeyAskTheParentForTheContextMenu) {
  struct Asked : TWindow {
    using TWindow::TWindow;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
      // The first parameter names the window the menu is asked for, the second the screen point,
      // or -1 when a key asked.
      if (msg == WM_CONTEXTMENU) calls.push_back({reinterpret_cast<TWindow*>(w), l});
      return TWindow::WindowProc(msg, w, l);
    }
    std::vector<std::pair<TWindow*, LPARAM>> calls;
  };
  auto* panel = new Asked(&host_);
  panel->Attr.W = 300;
  panel->Attr.H = 200;
  auto* edit = new TEdit(panel, 700, "text", 10, 20, 100, 24);
  ASSERT_TRUE(panel->Create());
  host_.Show(SW_SHOW);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWidgetOf(&host_)));
  QWidget* widget = QtWidgetOf(edit);
  QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(5, 6));
  widget->setFocus();
  QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
  QTest::keyClick(widget, Qt::Key_Menu);
  // F10 without Shift must ask for nothing, which is why three calls are expected after four
  // inputs.
  QTest::keyClick(widget, Qt::Key_F10);
  ProcessPendingEvents();
  const QPoint at = widget->mapToGlobal(QPoint(5, 6));
  // Each coordinate is cut to 16 bits before packing, as the message carries them, so a negative
  // one cannot spill into the other half.
  const LPARAM point = LPARAM(MAKELONG(std::uint16_t(at.x()), std::uint16_t(at.y())));
  EXPECT_EQ(panel->calls, (std::vector<std::pair<TWindow*, LPARAM>>{{edit, point}, {edit, -1}, {edit, -1}}));
  EXPECT_EQ(edit->GetText(), "text") << "none of the keys typed";
}

TEST_F(WindowTest, AChildWithACaptionKeepsToItsMinimumTrackingSizeHoweverItIsSized) {
  struct Page : TWindow {
    using TWindow::TWindow;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
      if (msg == WM_GETMINMAXINFO) reinterpret_cast<TMinMaxInfo*>(l)->ptMinTrackSize = {200, 120};
      return TWindow::WindowProc(msg, w, l);
    }
  };
  auto* page = new Page(&host_);
  page->Attr.Style |= WS_CAPTION;
  page->Attr.W = 300;
  page->Attr.H = 200;
  // Same class and same answer to WM_GETMINMAXINFO as the page, so the caption alone makes the
  // difference.
  auto* plain = new Page(&host_);
  plain->Attr.W = 300;
  plain->Attr.H = 200;
  ASSERT_TRUE(page->Create());
  ASSERT_TRUE(plain->Create());

  page->SetWindowPos(HWND_TOP, -1, -20, 150, 100, 0);
  EXPECT_EQ(page->GetWindowRect().Width(), 200);
  EXPECT_EQ(page->GetWindowRect().Height(), 120);
  // Each direction is held by itself: the width of 250 is above 200 and stays, the height of 110
  // is raised to 120.
  page->SetWindowPos(HWND_TOP, 0, 0, 250, 110, SWP_NOMOVE);
  EXPECT_EQ(page->GetWindowRect().Width(), 250);
  EXPECT_EQ(page->GetWindowRect().Height(), 120);

  plain->SetWindowPos(HWND_TOP, 0, 0, 150, 100, SWP_NOMOVE);
  EXPECT_EQ(plain->GetWindowRect().Width(), 150) << "a child without a caption is placed as asked";
}

// Files dragged from another program, as the window system hands them to
// the toolkit's window; a point over a child that takes no drop itself.
bool DropOn(QWidget* top, QMimeData& data, QPoint point) {
  // The toolkit offers a drag before the drop; if the offer is refused no drop follows. sendEvent
  // returns after the event was handled, so isAccepted can be read at once.
  QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(top->windowHandle(), &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(point, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(top->windowHandle(), &drop);
  return drop.isAccepted();
}

TEST_F(WindowTest, AWindowThatAcceptsFilesIsPostedTheLocalFilesDroppedOnIt) {
  struct Target : TWindow {
    using TWindow::TWindow;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
      if (msg != WM_DROPFILES) return TWindow::WindowProc(msg, w, l);
      auto drop = reinterpret_cast<HDROP>(w);
      // The index 0xFFFFFFFF asks for the number of files instead of a name.
      count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
      for (unsigned i = 0; i < count; ++i) files.push_back(DragQueryFile(drop, i));
      char cut[5] = "";
      // The result is the full length of the name, 25, though only "/srv" and a terminator fit
      // into the five bytes.
      cutLength = DragQueryFile(drop, 0, cut, sizeof cut);
      cutText = cut;
      // The names must be fetched before this, since the handle yields nothing afterwards.
      DragFinish(drop);
      EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0), 0u) << "a handle let go is none";
      return 0;
    }
    unsigned count = 0, cutLength = 0;
    std::string cutText;
    std::vector<std::string> files;
  };
  Target target(nullptr, "target");
  target.Attr.W = 300;
  target.Attr.H = 200;
  // Covers (20, 20), where the files are dropped, so the drop has to find its way from the child
  // to the window that accepts it.
  new TStatic(&target, 1, "over it", 10, 10, 200, 50);
  ASSERT_TRUE(target.Create());
  target.Show(SW_SHOWNORMAL);
  QWidget* top = QtWidgetOf(&target);

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/srv/velmora/VELMORAW.INI"), QUrl("https://example.org/x.ini"),
                QUrl::fromLocalFile("/tmp/b.ini")});
  EXPECT_FALSE(DropOn(top, data, QPoint(20, 20))) << "not before it accepts files";
  target.DragAcceptFiles(true);
  EXPECT_TRUE(target.Attr.ExStyle & WS_EX_ACCEPTFILES);
  ASSERT_TRUE(DropOn(top, data, QPoint(20, 20)));
  EXPECT_TRUE(target.files.empty()) << "posted, not sent while the drop goes on";
  ProcessPendingEvents();
  // The web address among the three is left out, and the indexes run over the local files only.
  EXPECT_EQ(target.count, 2u);
  EXPECT_EQ(target.files, (std::vector<std::string>{"/srv/velmora/VELMORAW.INI", "/tmp/b.ini"}));
  EXPECT_EQ(target.cutLength, 25u);
  EXPECT_EQ(target.cutText, "/srv");

  QMimeData remote;
  remote.setUrls({QUrl("https://example.org/x.ini")});
  EXPECT_FALSE(DropOn(top, remote, QPoint(20, 20))) << "no local file";
  target.Destroy();
  ProcessPendingEvents();
}

TEST_F(WindowTest, TheWindowSystemHoldsAWindowToItsLimitsAndADialogToItsSize) {
  struct Sized : TWindow {
    using TWindow::TWindow;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
      if (msg == WM_GETMINMAXINFO) {
        reinterpret_cast<TMinMaxInfo*>(l)->ptMinTrackSize = {200, 150};
        reinterpret_cast<TMinMaxInfo*>(l)->ptMaxTrackSize = {800, 600};
      }
      return TWindow::WindowProc(msg, w, l);
    }
  };
  Sized frame(nullptr, "sized");  // WS_OVERLAPPEDWINDOW: a sizing frame
  frame.Attr.W = 100;
  frame.Attr.H = 100;
  Sized dialog(nullptr, "dialog");
  // Without a sizing frame the user cannot resize it, so its minimum and maximum both equal its
  // size, whatever WM_GETMINMAXINFO answers.
  dialog.Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  dialog.Attr.W = 320;
  dialog.Attr.H = 200;
  ASSERT_TRUE(frame.Create());
  ASSERT_TRUE(dialog.Create());
  QWidget* framed = QtWidgetOf(&frame);
  EXPECT_EQ(framed->minimumSize(), QSize(200, 150));
  EXPECT_EQ(framed->maximumSize(), QSize(800, 600));
  EXPECT_EQ(framed->size(), QSize(200, 150)) << "placed smaller, it opens at its minimum";
  EXPECT_EQ(frame.GetWindowRect().Width(), 200);
  QWidget* fixed = QtWidgetOf(&dialog);
  EXPECT_EQ(fixed->minimumSize(), QSize(320, 200));
  EXPECT_EQ(fixed->maximumSize(), QSize(320, 200));
  // The fixed limits must move along with the program's own sizing, or the toolkit would hold the
  // window at 320 by 200.
  dialog.SetWindowPos(nullptr, 0, 0, 400, 250, SWP_NOMOVE);
  EXPECT_EQ(fixed->size(), QSize(400, 250)) << "the program places it as it likes";
  EXPECT_EQ(fixed->minimumSize(), QSize(400, 250));

  frame.Show(SW_SHOWNORMAL);
  frame.SetWindowPos(nullptr, 40, 30, 300, 200, SWP_NOZORDER);
  TWindowPlacement placement;
  ASSERT_TRUE(frame.GetWindowPlacement(placement));
  EXPECT_EQ(placement.showCmd, SW_SHOWNORMAL);
  // Taken before maximizing, because geometry() then gives the maximized rectangle, while the
  // placement must still report this one.
  const QRect normal = framed->geometry();
  frame.Show(SW_SHOWMAXIMIZED);
  ProcessPendingEvents();
  ASSERT_TRUE(frame.GetWindowPlacement(placement));
  EXPECT_TRUE(frame.IsZoomed());
  EXPECT_EQ(placement.showCmd, SW_SHOWMAXIMIZED);
  EXPECT_EQ(placement.rcNormalPosition, TRect::FromSize(normal.x(), normal.y(), normal.width(), normal.height()));
  frame.Destroy();
  dialog.Destroy();
  ProcessPendingEvents();
}

}  // namespace

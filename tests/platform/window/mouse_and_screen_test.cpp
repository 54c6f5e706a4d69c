/*
 * Checks which child window hears the mouse, with and without a capture, and that a screen context
 * reads and draws at screen positions. The fixture puts a green host at 40,30 with a red child at
 * 10,10 and a second child at 150,10, so the expected points and colours follow from that layout.
 * Each child logs what its window procedure receives. Screen contexts share one surface that lasts
 * until the last of them is gone, so the scopes in the final test are part of what it checks.
 */
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/memory_dc.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/screen_dc.h"
#include "platform/window/screen_surface_impl.h"
#include "platform/window/window.h"
#include "platform/window/widget_peer_impl.h"
#include "platform/window/window_impl.h"
#include "support/gui_environment.h"

namespace {

// Each half is narrowed to signed 16 bits before it widens: 0xFFFD reads as -3, not 65533. Under a
// capture a point may lie left of or above the window, and so be negative.
TPoint PointOf(LPARAM l) {
  return {std::int16_t(LOWORD(std::uintptr_t(l))), std::int16_t(HIWORD(std::uintptr_t(l)))};
}

// Records the mouse messages it gets as "name x,y keys".
class TMouseLog : public TWindow {
 public:
  TMouseLog(TWindow* parent, int x, int y, int w, int h) : TWindow(parent) {
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
  }
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    const char* name = msg == WM_MOUSEMOVE ? "move" : msg == WM_LBUTTONDOWN ? "down" : msg == WM_LBUTTONUP ? "up" : nullptr;
    if (name) {
      const TPoint p = PointOf(l);
      log.push_back(std::string(name) + " " + std::to_string(p.x) + "," + std::to_string(p.y) + " " +
                    std::to_string(w));
    }
    // Logging only listens: every message, logged or not, still gets the base class's handling.
    return TWindow::WindowProc(msg, w, l);
  }
  std::vector<std::string> log;
};

class MouseAndScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.Attr.Style = WS_POPUP | WS_VISIBLE;
    host_.Attr.X = 40;
    host_.Attr.Y = 30;
    host_.Attr.W = 300;
    host_.Attr.H = 200;
    host_.SetBkgndColor(RGB(0, 128, 0));
    // Both children are made before host_.Create(), the only Create call here, and their widgets
    // come into being with the host's.
    left_ = new TMouseLog(&host_, 10, 10, 100, 100);
    left_->SetBkgndColor(RGB(255, 0, 0));
    right_ = new TMouseLog(&host_, 150, 10, 100, 100);
    ASSERT_TRUE(host_.Create());
    // The tests read pixels and use the native window handle, so the host has to be on the screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWidgetOf(&host_)));
    QApplication::setActiveWindow(QtWidgetOf(&host_));
  }
  void TearDown() override {
    // A test may end with the capture still set, as the last one does; it is given up while the
    // window that holds it exists.
    TWindow::ReleaseCapture();
    host_.Destroy();
    ProcessPendingEvents();
  }
  static QWidget* ClientOf(TWindow* w) { return w->Peer()->Client(); }

  TWindow host_{nullptr, "host"};
  TMouseLog* left_ = nullptr;
  TMouseLog* right_ = nullptr;
};

TEST_F(MouseAndScreenTest, AWindowHearsTheMouseMoveOverItWithoutAButton) {
  QTest::mouseMove(ClientOf(left_), QPoint(12, 34));
  ASSERT_FALSE(left_->log.empty());
  EXPECT_EQ(left_->log.back(), "move 12,34 0");
}

TEST_F(MouseAndScreenTest, TheWindowWithTheCaptureGetsTheMouseOverOtherWindows) {
  left_->SetCapture();
  EXPECT_EQ(TWindow::GetCapture(), left_);
  // Through the window, as the window system delivers the mouse.
  QWindow* window = QtWidgetOf(&host_)->windowHandle();
  // The point 5,6 of the right window is 155,16 in the host, which the left window, at 10,10, sees
  // as 145,6.
  const QPoint overRight = ClientOf(right_)->mapTo(QtWidgetOf(&host_), QPoint(5, 6));
  QTest::mouseMove(window, overRight);
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, overRight);
  EXPECT_TRUE(right_->log.empty());
  ASSERT_EQ(left_->log.size(), 2u);
  // The right window lies 140 pixels to the right of the left one.
  EXPECT_EQ(left_->log[0], "move 145,6 0");
  EXPECT_EQ(left_->log[1], "up 145,6 0");

  TWindow::ReleaseCapture();
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
  QTest::mouseMove(ClientOf(right_), QPoint(7, 8));
  ASSERT_FALSE(right_->log.empty());
  EXPECT_EQ(right_->log.back(), "move 7,8 0");
}

TEST_F(MouseAndScreenTest, AScreenContextReadsTheWindowsWhereTheyStandOnTheScreen) {
  TPoint origin{0, 0};
  // The client's 0,0 becomes the left window's corner on the screen, 50,40 by the layout. Five
  // pixels inward is red, five outward is the host's green.
  left_->ClientToScreen(origin);
  TScreenDC screen;
  EXPECT_EQ(screen.GetPixel(origin.x + 5, origin.y + 5), RGB(255, 0, 0));
  EXPECT_EQ(screen.GetPixel(origin.x - 5, origin.y - 5), RGB(0, 128, 0));

  TBitmap copy(20, 10);
  TMemoryDC memory;
  memory.SelectObject(copy);
  // The copy starts 10 pixels left of the edge, so columns 0 to 9 are green and 10 to 19 red.
  // Checking 9 and 10 would show a shift of a single pixel.
  ASSERT_TRUE(memory.BitBlt(0, 0, 20, 10, screen, origin.x - 10, origin.y));
  EXPECT_EQ(copy.GetPixel(9, 5), RGB(0, 128, 0));
  EXPECT_EQ(copy.GetPixel(10, 5), RGB(255, 0, 0));
}

TEST_F(MouseAndScreenTest, WhatAScreenContextDrawsStaysOverTheWindowsUntilTheLastContextGoes) {
  QWidget* active = QApplication::activeWindow();
  QWidget* focus = QApplication::focusWidget();
  TPoint origin{0, 0};
  right_->ClientToScreen(origin);
  {
    TScreenDC first;
    QWidget* surface = TScreenSurface::Window();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), active) << "the surface takes no activation";
    EXPECT_EQ(QApplication::focusWidget(), focus);
    first.FillSolidRect(TRect::FromSize(origin.x, origin.y, 8, 8), RGB(0, 0, 255));
    {
      TScreenDC second;
      // The fill covers offsets 0 to 7, so this is its last pixel, read through a context that did
      // not draw it.
      EXPECT_EQ(second.GetPixel(origin.x + 7, origin.y + 7), RGB(0, 0, 255));
      EXPECT_EQ(TScreenSurface::Window(), surface);
    }
    EXPECT_TRUE(surface->isVisible()) << "one context is still there";
    const QImage shown = surface->grab().toImage();
    // The surface's own pixels are addressed with screen coordinates, so its corner is the
    // screen's 0,0.
    EXPECT_EQ(shown.pixel(origin.x + 3, origin.y + 3), qRgb(0, 0, 255));

    // Input still reaches the windows below while the screen stands still.
    left_->SetCapture();
    // The event goes to the surface's window, yet the capture brings it to the left window: x is 2
    // + 140 = 142, and y stays 3 because both children start at the same height.
    QTest::mouseMove(surface->windowHandle(), QPoint(origin.x + 2, origin.y + 3));
    ASSERT_FALSE(left_->log.empty());
    EXPECT_EQ(left_->log.back(), "move 142,3 0");
  }
  EXPECT_EQ(TScreenSurface::Window(), nullptr);
  ProcessPendingEvents();
  TScreenDC again;
  // The right window was given no colour of its own, so the default shows again: the blue lay on
  // the surface and never in the window.
  EXPECT_EQ(again.GetPixel(origin.x + 3, origin.y + 3), GetSysColor(COLOR_WINDOW));
}

}  // namespace

/*
 * Checks that cursors compare by what they show and turn into the right Qt cursors. Stock cursors
 * are compared by shape, resource cursors by the table entry they come from, found by name or
 * number through a TModule. Another test shows and hides a real window to see when a cursor can be
 * visible, so it needs a platform that exposes windows.
 */
#include "platform/gdi/cursor.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/gdi/gdi_bridge.h"
#include "platform/gdi/global_cursor.h"
#include "platform/base/module.h"

namespace {

// A hash is a black pixel, a dot a white one and a space a transparent one.
constexpr const char* kHandRows[] = {"#. ", ".# ", "  #"};
// One entry is found by name, the other by number. Both share the same rows, so equal pixels alone
// must not make two cursors equal.
constexpr TCursorResource kCursors[] = {
    {0, "VMHandCursor", 3, 3, 1, 2, kHandRows},
    {7, nullptr, 3, 3, 0, 0, kHandRows},
};
TResourceSet Resources() {
  TResourceSet set{};
  set.cursors = kCursors;
  return set;
}
const TResourceSet kResources = Resources();

TEST(TCursor, StockCursorsCompareByShape) {
  EXPECT_EQ(TCursor(), TCursor(TCursor::Stock::Arrow));
  EXPECT_EQ(TCursor(TCursor::Stock::Wait), TCursor(TCursor::Stock::Wait));
  EXPECT_FALSE(TCursor(TCursor::Stock::Arrow) == TCursor(TCursor::Stock::TextBeam));
  EXPECT_EQ(QtCursorOf(TCursor(TCursor::Stock::TextBeam)).shape(), Qt::IBeamCursor);
  EXPECT_EQ(QtCursorOf(TCursor(TCursor::Stock::Wait)).shape(), Qt::WaitCursor);
  EXPECT_EQ(QtCursorOf(TCursor()).shape(), Qt::ArrowCursor);
}

// A cursor shows only over the program's windows: none is on the screen
// before the first is shown, nor once the last is hidden again.
TEST(TCursor, CanBeSeenOnlyWhileAWindowIsOnTheScreen) {
  EXPECT_FALSE(CursorCanBeSeen());
  QWidget window;
  window.resize(40, 30);
  EXPECT_FALSE(CursorCanBeSeen()) << "made, not shown";
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(CursorCanBeSeen());
  window.hide();
  // Hiding may take effect later, so the test runs the event loop until the answer changes.
  EXPECT_TRUE(QTest::qWaitFor([] { return !CursorCanBeSeen(); }));
}

TEST(TCursor, ResourceCursorsCompareByResource) {
  const TModule module("test", kResources);
  const TCursor hand(module, "VMHandCursor");
  ASSERT_TRUE(hand.IsValid());
  const TCursor remembered = hand;
  EXPECT_EQ(remembered, hand);
  EXPECT_EQ(TCursor(module, "VMHandCursor"), hand);
  EXPECT_FALSE(TCursor(module, 7) == hand);
  EXPECT_FALSE(hand == TCursor());
  EXPECT_FALSE(TCursor(module, "Nothing").IsValid());
  // The named entry carries the number 0, yet asking for 0 must not find it.
  EXPECT_FALSE(TCursor(module, 0).IsValid());
  EXPECT_EQ(QtCursorOf(TCursor(module, 99)).shape(), Qt::ArrowCursor);
}

TEST(TCursor, ResourceRowsBecomeBlackWhiteAndTransparentPixels) {
  const QCursor cursor = QtCursorOf(TCursor(kCursors[0]));
  EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor.hotSpot(), QPoint(1, 2));
  const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(3, 3));
  EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 255));
  EXPECT_EQ(image.pixel(1, 0), qRgba(255, 255, 255, 255));
  EXPECT_EQ(qAlpha(image.pixel(2, 0)), 0);
  EXPECT_EQ(image.pixel(2, 2), qRgba(0, 0, 0, 255));
}

}  // namespace

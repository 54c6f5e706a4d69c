// Pictures on screens of more than one device pixel per layer pixel: the 2x
// drawing of a resource, not the 1x one enlarged, and copies that keep it.
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/gdi/memory_dc.h"

namespace {

constexpr TColorRef kBlack = RGB(0, 0, 0);
constexpr TColorRef kWhite = RGB(255, 255, 255);
constexpr std::array<std::uint32_t, 2> kPalette{kBlack, kWhite};
// A 2 x 2 checker whose 2x drawing is a diagonal: enlarging the 1x rows could
// never give it.
constexpr std::array<const char*, 2> kRows{"01", "10"};
constexpr std::array<const char*, 4> kRows2x{"0111", "0011", "1001", "1100"};
constexpr TBitmapResource kPicture{1, 2, 2, kPalette, kRows, kRows2x};
constexpr TBitmapResource kOnly1x{2, 2, 2, kPalette, kRows};

std::string RowsOf(const QImage& image) {
  std::string rows;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) rows += image.pixel(x, y) == qRgb(0, 0, 0) ? '0' : '1';
    rows += '/';
  }
  return rows;
}

const std::string k2xDrawing = "0111/0011/1001/1100/";

TEST(DensePictures, AResourceIsItsOwnDrawingForEachRatio) {
  struct {
    const TBitmapResource& resource;
    qreal ratio;
    int deviceSize;
    std::string rows;  // empty: not checked
  } cases[] = {
      {kPicture, 1.0, 2, "01/10/"},
      {kPicture, 2.0, 4, k2xDrawing},
      {kPicture, 1.5, 3, ""},
      {kOnly1x, 2.0, 2, "01/10/"},  // no 2x drawing: the toolkit enlarges the 1x one
  };
  for (const auto& c : cases) {
    const QImage image = QtImageOfResource(c.resource, c.ratio);
    EXPECT_EQ(image.width(), c.deviceSize) << c.ratio;
    EXPECT_EQ(image.height(), c.deviceSize) << c.ratio;
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), c.deviceSize / 2.0) << c.ratio;
    if (!c.rows.empty()) {
      EXPECT_EQ(RowsOf(image), c.rows) << c.ratio;
    }
  }
}

TEST(DensePictures, AtOneAndAHalfThe2xDrawingIsScaledDownSmoothly) {
  const QImage image = QtImageOfResource(kPicture, 1.5);
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 2u) << "greys between black and white, not dropped pixels";
}

// A dense picture copied onto a dense surface arrives pixel for pixel, from
// a memory context or through a painter, and is read back where it lies.
TEST(DensePictures, BitBltCarriesTheDensePixels) {
  TBitmap source(2, 2);
  QtImageOf(source) = QtImageOfResource(kPicture, 2.0);
  EXPECT_EQ(source.Width(), 2);
  EXPECT_EQ(source.GetPixel(1, 0), kWhite);
  TMemoryDC from;
  from.SelectObject(source);

  TBitmap target(4, 4);
  QImage dense(8, 8, QImage::Format_RGB32);
  dense.setDevicePixelRatio(2.0);
  dense.fill(Qt::white);
  QtImageOf(target) = dense;
  TMemoryDC memory;
  memory.SelectObject(target);
  ASSERT_TRUE(memory.BitBlt(1, 1, 2, 2, from, 0, 0));
  EXPECT_EQ(RowsOf(QtImageOf(target).copy(2, 2, 4, 4)), k2xDrawing);

  QImage screen(8, 8, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2.0);
  screen.fill(Qt::white);
  {
    QPainter painter(&screen);
    const auto dc = MakePainterDC(painter);
    ASSERT_TRUE(dc->BitBlt(2, 2, 2, 2, from, 0, 0));
    EXPECT_EQ(dc->GetPixel(2, 2), kBlack);
    EXPECT_EQ(dc->GetPixel(3, 2), kWhite);
  }
  EXPECT_EQ(RowsOf(screen.copy(4, 4, 4, 4)), k2xDrawing);
}

// Between surfaces of different density: a classic picture is enlarged pixel
// by pixel (no blur), a dense one reduced smoothly.
TEST(DensePictures, BitBltEnlargesSharplyAndReducesSmoothly) {
  struct {
    qreal sourceRatio, targetRatio;
    std::string rows;  // of the target, in device pixels; empty: greys expected
  } cases[] = {
      {1.0, 2.0, "0011/0011/1100/1100/"},
      {2.0, 1.0, ""},
  };
  for (const auto& c : cases) {
    TBitmap source(2, 2);
    QtImageOf(source) = QtImageOfResource(c.sourceRatio == 1.0 ? kOnly1x : kPicture, c.sourceRatio);
    TMemoryDC from;
    from.SelectObject(source);
    const int side = qRound(2 * c.targetRatio);
    QImage screen(side, side, QImage::Format_RGB32);
    screen.setDevicePixelRatio(c.targetRatio);
    {
      QPainter painter(&screen);
      ASSERT_TRUE(MakePainterDC(painter)->BitBlt(0, 0, 2, 2, from, 0, 0));
    }
    if (!c.rows.empty()) {
      EXPECT_EQ(RowsOf(screen), c.rows);
      continue;
    }
    std::set<QRgb> colours;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) colours.insert(screen.pixel(x, y));
    EXPECT_GT(colours.size(), 2u);
  }
}

// Run again with QV_TEST_SCALE_FACTOR=2 and 1.5 (see CMakeLists.txt): the
// layer's own bitmaps and cursors are made at the screen's ratio.
TEST(DensePictures, BitmapsAndCursorsAreMadeAtTheScreensRatio) {
  const qreal ratio = LayerPixelRatio();
  if (ratio == 1.0) GTEST_SKIP() << "the suite runs at 1x; the dense runs check this";
  TBitmap picture(kPicture);
  EXPECT_DOUBLE_EQ(QtImageOf(picture).devicePixelRatio(), ratio);
  EXPECT_EQ(picture.Width(), 2);
  TBitmap blank(10, 10);
  EXPECT_EQ(QtImageOf(blank).width(), qRound(10 * ratio));
  EXPECT_EQ(blank.Width(), 10);

  std::array<const char*, 1> cursorRows{"#"};
  std::array<const char*, 2> cursorRows2x{"#.", ".#"};
  const TCursorResource arrow{1, nullptr, 1, 1, 0, 0, cursorRows, cursorRows2x};
  const QPixmap shown = QtCursorOf(TCursor(arrow)).pixmap();
  EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), ratio);
  EXPECT_EQ(shown.width(), qRound(ratio));
}

}  // namespace

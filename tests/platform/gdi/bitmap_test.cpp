/*
 * Exercises bitmaps made from resources, from a plain size and by a move, and how long they live
 * while a memory context has them selected. kPicture serves most tests, either directly or looked
 * up in a module by its number, 26000. TBitmap::LiveCount is a static count, so the tests compare
 * it with a value taken beforehand instead of expecting a fixed number.
 */
#include "platform/gdi/bitmap.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "gdi_canvas.h"
#include "platform/gdi/memory_dc.h"
#include "platform/base/module.h"

namespace {

constexpr std::uint32_t kPalette[] = {RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(192, 192, 192),
                                      RGB(255, 255, 255), RGB(0, 0, 255)};
// Row 1 holds a digit beyond the palette and one that is no digit; row 2 is
// short; row 3 is missing.
constexpr const char* kRows[] = {"0123", "45Fz", "21"};
constexpr TBitmapResource kPicture{26000, 4, 4, kPalette, kRows};
constexpr TBitmapResource kBitmaps[] = {kPicture};
TResourceSet Resources() {
  TResourceSet set{};
  set.bitmaps = kBitmaps;
  return set;
}
const TResourceSet kResources = Resources();

TEST(TBitmap, ResourceDigitsPickPaletteColours) {
  const TBitmap bitmap(kPicture);
  ASSERT_TRUE(bitmap.IsValid());
  EXPECT_EQ(bitmap.Width(), 4);
  EXPECT_EQ(bitmap.Height(), 4);
  // In row 1, "45Fz", the digits 4 and 5 pick white and blue. F is 15, past the six palette
  // entries, and z is no digit, so both give 0, as do the places that the short and missing rows
  // leave open.
  const TColorRef expected[4][4] = {
      {RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(192, 192, 192)},
      {RGB(255, 255, 255), RGB(0, 0, 255), 0, 0},
      {RGB(0, 128, 0), RGB(128, 0, 0), 0, 0},
      {0, 0, 0, 0}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.GetPixel(x, y), expected[y][x]) << x << ',' << y;
  // Valid columns are 0 to 3, so 4 is the first one outside.
  EXPECT_EQ(bitmap.GetPixel(4, 0), CLR_INVALID);
  EXPECT_EQ(bitmap.GetPixel(0, -1), CLR_INVALID);
}

TEST(TBitmap, ModuleLookupAndMissingResource) {
  const TModule module("test", kResources);
  const TBitmap found(module, 26000);
  EXPECT_TRUE(found.IsValid());
  EXPECT_EQ(found.GetPixel(3, 0), RGB(192, 192, 192));
  const TBitmap missing(module, 1);
  EXPECT_FALSE(missing.IsValid());
  EXPECT_EQ(missing.Width(), 0);
  // A size that is zero or negative in either direction yields an invalid bitmap, not a failure at
  // construction.
  EXPECT_FALSE(TBitmap(0, 5).IsValid());
  EXPECT_FALSE(TBitmap(-1, -1).IsValid());
}

TEST(TBitmap, EachLoadIsReleasedWithItsBitmap) {
  const TModule module("test", kResources);
  const int before = TBitmap::LiveCount();
  for (int opening = 0; opening < 50; ++opening) {
    TBitmap picture(module, 26000);
    // Checked at the start of a round, so a bitmap left over from the round before would show as
    // before + 2.
    EXPECT_EQ(TBitmap::LiveCount(), before + 1);
    GdiCanvas client(100, 100, RGB(192, 192, 192));
    TMemoryDC memory(client.dc);
    // The bitmap is still selected when the round ends. Locals go in reverse order, memory before
    // picture, and the count after the loop shows that both holds are released.
    memory.SelectObject(picture);
    client.dc.BitBlt(10, 10, picture.Width(), picture.Height(), memory, 0, 0, SRCCOPY);
    // The copy starts at (10, 10), so (11, 10) shows the picture's (1, 0) and (10, 11) its (0, 1).
    // Column 14 is the first one past the four copied and keeps the canvas grey.
    EXPECT_EQ(client.dc.GetPixel(11, 10), RGB(128, 0, 0));
    EXPECT_EQ(client.dc.GetPixel(10, 11), RGB(255, 255, 255));
    EXPECT_EQ(client.dc.GetPixel(14, 10), RGB(192, 192, 192));
  }
  EXPECT_EQ(TBitmap::LiveCount(), before);
}

TEST(TBitmap, ASelectedBitmapOutlivesItsOwnerUntilTheContextLetsGo) {
  const int before = TBitmap::LiveCount();
  TMemoryDC dc;
  {
    TBitmap bitmap(3, 3);
    dc.SelectObject(bitmap);
  }
  // The owner is gone, but the context's hold still counts as one live bitmap that can be drawn on
  // and read.
  EXPECT_EQ(TBitmap::LiveCount(), before + 1);
  EXPECT_TRUE(dc.FillSolidRect({0, 0, 1, 1}, RGB(9, 9, 9)));
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(9, 9, 9));
  // Drops the last hold: the pixels are freed and the context has nothing left to read from.
  dc.RestoreBitmap();
  EXPECT_EQ(TBitmap::LiveCount(), before);
  EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
}

TEST(TBitmap, RestoreObjectsKeepsTheBitmapSelected) {
  TBitmap bitmap(2, 2);
  TMemoryDC dc;
  dc.SelectObject(bitmap);
  dc.SelectObject(TBrush(RGB(1, 1, 1)));
  dc.RestoreObjects();
  EXPECT_TRUE(dc.FillSolidRect({0, 0, 2, 2}, RGB(5, 6, 7)));
  // Read through the bitmap and not the context, which shows that both work on the same pixels.
  EXPECT_EQ(bitmap.GetPixel(1, 1), RGB(5, 6, 7));
}

TEST(TBitmap, MovedBitmapKeepsItsPixels) {
  TBitmap first(kPicture);
  // Taken once first exists, so a move that made a second set of pixels would raise the count.
  const int live = TBitmap::LiveCount();
  TBitmap second(std::move(first));
  EXPECT_EQ(TBitmap::LiveCount(), live);
  EXPECT_FALSE(first.IsValid());  // NOLINT: a moved-from bitmap is empty by contract
  EXPECT_EQ(first.GetPixel(0, 0), CLR_INVALID);
  EXPECT_EQ(second.GetPixel(1, 0), RGB(128, 0, 0));
  TMemoryDC dc;
  // Selecting an empty bitmap leaves the context without a surface, and drawing then reports
  // false.
  dc.SelectObject(first);
  EXPECT_FALSE(dc.FillSolidRect({0, 0, 1, 1}, 0));
}

TEST(TBitmap, SavePngWritesThePixels) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "qv_bitmap_test.png";
  ASSERT_TRUE(TBitmap(kPicture).SavePng(path.string()));
  // Qt reads the file back, so the check does not depend on the bitmap class's own reading. Pixel
  // (1, 1) comes from digit 5, blue.
  const QImage back(QString::fromStdString(path.string()));
  // Removed before the checks, so that a failing one does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(back.size(), QSize(4, 4));
  EXPECT_EQ(back.pixel(1, 1), qRgb(0, 0, 255));
  EXPECT_FALSE(TBitmap(0, 0).SavePng(path.string()));
  EXPECT_FALSE(TBitmap(1, 1).SavePng("/nonexistent-dir/x.png"));
}

}  // namespace

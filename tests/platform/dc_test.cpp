/*
 * Fills a rectangle in a memory bitmap and checks that right and bottom are exclusive: with {2, 3,
 * 7, 9}, pixel (6, 8) is red and (7, 8) stays black.
 */
#include "platform/dc.h"

#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/memory_dc.h"

namespace {

TEST(TDC, FillRectPaintsExactlyItsPixels) {
  TBitmap bitmap(20, 20);
  TMemoryDC dc;
  dc.SelectObject(bitmap);
  dc.FillRect({2, 3, 7, 9}, TBrush(RGB(255, 0, 0)));
  EXPECT_EQ(dc.GetPixel(2, 3), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(6, 8), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(7, 8), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(6, 9), RGB(0, 0, 0));
}

}  // namespace

/*
 * Pins down the edge cases of integer scaling and of rectangles with small literal values; the
 * tests share no state.
 */
#include "platform/base/geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MulDiv, RoundsHalfAwayFromZeroAndReportsFailureAsMinusOne) {
  // Failure is reported as -1, which is also a possible quotient, so the result alone does not
  // tell the two apart.
  const struct { int a, b, c, expected; } rows[] = {
      {7, 96, 72, 9},       // 9.33
      {8, 96, 72, 11},      // 10.67
      {10, 96, 72, 13},     // 13.33
      {3, 1, 2, 2},         // 1.5 rounds up
      {-3, 1, 2, -2},       // -1.5 rounds away from zero
      {3, -1, 2, -2},
      {-3, -1, -2, -2},
      {5, 1, 0, -1},        // no divisor
      {INT_MAX, INT_MAX, 1, -1},   // does not fit
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // intermediate needs 64 bits
  };
  for (const auto& r : rows) EXPECT_EQ(MulDiv(r.a, r.b, r.c), r.expected) << r.a << '*' << r.b << '/' << r.c;
}

TEST(TRect, ContainsHoldsLeftTopButNotRightBottom) {
  // Right and bottom are the first coordinates outside: the width is 30 - 10 = 20 and the last
  // column inside is 29.
  const TRect r{10, 20, 30, 40};
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 20);
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({29, 39}));
  EXPECT_FALSE(r.Contains({30, 39}));
  EXPECT_FALSE(r.Contains({29, 40}));
  EXPECT_FALSE(r.Contains({9, 25}));
}

TEST(TRect, OffsetInflateAndNormalize) {
  TRect r{10, 20, 30, 40};
  // Both calls change r in place. The offset gives {5, 25, 25, 45}; inflating by 2 and -3 then
  // moves left to 3 and right to 27, but top to 28 and bottom to 42.
  r.Offset(-5, 5).Inflate(2, -3);
  EXPECT_EQ(r, (TRect{3, 28, 27, 42}));
  EXPECT_EQ((TRect{30, 40, 10, 20}).Normalized(), (TRect{10, 20, 30, 40}));
  // No width is enough to be empty, although the height is 4.
  EXPECT_TRUE((TRect{5, 5, 5, 9}).IsEmpty());
  EXPECT_EQ(TRect::FromSize(1, 2, 3, 4), (TRect{1, 2, 4, 6}));
}

}  // namespace

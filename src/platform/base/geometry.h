#pragma once
// Value types of the window system's coordinates and its rounding
// multiply-divide. Standard library only.
#include <algorithm>
#include <cstdint>

struct TPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
  friend TPoint operator+(TPoint a, TPoint b) { return {a.x + b.x, a.y + b.y}; }
  friend TPoint operator-(TPoint a, TPoint b) { return {a.x - b.x, a.y - b.y}; }
};

struct TSize {
  int cx = 0;
  int cy = 0;

  friend bool operator==(const TSize&, const TSize&) = default;
};

// A rectangle holds the pixels from (left, top) up to, but not including,
// (right, bottom): Width() pixels across, Height() pixels down.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr TRect FromSize(int x, int y, int cx, int cy) { return {x, y, x + cx, y + cy}; }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr TSize Size() const { return {Width(), Height()}; }
  constexpr TPoint TopLeft() const { return {left, top}; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(TPoint pt) const {
    return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
  }

  constexpr TRect& Offset(int dx, int dy) {
    left += dx; right += dx; top += dy; bottom += dy;
    return *this;
  }
  // Grows the rectangle by dx on the left and right and dy on the top and
  // bottom; negative amounts shrink it.
  constexpr TRect& Inflate(int dx, int dy) {
    left -= dx; right += dx; top -= dy; bottom += dy;
    return *this;
  }
  constexpr TRect Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  }

  friend bool operator==(const TRect&, const TRect&) = default;
};

// a * b / c in 64 bits, rounded half away from zero. As on the classic
// system, a zero divisor or a result that an int cannot hold gives -1.
constexpr int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = std::int64_t(a) * b;
  std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t divisor = c < 0 ? -std::int64_t(c) : std::int64_t(c);
  magnitude = (magnitude + divisor / 2) / divisor;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return int(result);
}

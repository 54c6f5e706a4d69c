#pragma once
// A bitmap with a memory context on it, filled with one colour: the surface
// the drawing tests paint on and read back.
#include <algorithm>
#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/memory_dc.h"

struct GdiCanvas {
  GdiCanvas(int width, int height, TColorRef fill) : bitmap(width, height) {
    dc.SelectObject(bitmap);
    dc.FillSolidRect({0, 0, width, height}, fill);
  }

  // The smallest rectangle holding every pixel of the colour; empty if none.
  TRect BoundsOf(TColorRef color) const {
    TRect r{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        if (bitmap.GetPixel(x, y) == color) r = {std::min(r.left, x), std::min(r.top, y),
                                                 std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
    return r.IsEmpty() ? TRect{} : r;
  }

  int Count(TColorRef color, const TRect& area) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += bitmap.GetPixel(x, y) == color;
    return n;
  }

  // "x" for pixels of color, "." for others, one row per line.
  std::string Picture(TColorRef color, const TRect& area) const {
    std::string s;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) s += bitmap.GetPixel(x, y) == color ? 'x' : '.';
      s += '\n';
    }
    return s;
  }

  TBitmap bitmap;
  TMemoryDC dc;
};

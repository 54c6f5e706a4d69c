#pragma once
// A solid pen: colour and width in pixels of lines and outlines. A width
// below 1 draws one pixel wide, as on the classic system.
#include <algorithm>

#include "platform/base/window_constants.h"

class TPen {
 public:
  explicit TPen(TColorRef color, int width = 1) : color_(color), width_(std::max(width, 1)) {}

  TColorRef GetColor() const { return color_; }
  int GetWidth() const { return width_; }

  friend bool operator==(const TPen&, const TPen&) = default;

 private:
  TColorRef color_ = 0;
  int width_ = 1;
};

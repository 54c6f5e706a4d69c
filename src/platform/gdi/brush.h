#pragma once
// A solid brush: the colour that fills rectangles and shape interiors.
#include "platform/base/window_constants.h"

class TBrush {
 public:
  explicit TBrush(TColorRef color) : color_(color) {}

  TColorRef GetColor() const { return color_; }

  friend bool operator==(const TBrush&, const TBrush&) = default;

 private:
  TColorRef color_ = 0;
};

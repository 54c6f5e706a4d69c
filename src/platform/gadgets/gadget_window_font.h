#pragma once
// The font gadget windows draw their texts in: a sans-serif face of the given
// point size (the height is the negative character height in pixels, point
// size x 96 / 72, as the classic font call takes it).
#include "platform/gdi/font.h"

class TGadgetWindowFont : public TFont {
 public:
  explicit TGadgetWindowFont(int pointSize = 10, bool bold = false, bool italic = false);
};

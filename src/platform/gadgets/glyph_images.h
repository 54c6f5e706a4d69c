#pragma once
// The four pictures a button gadget shows, all made from its one glyph bitmap
// the way the classic framework made them: the glyph's own button colours
// follow the system colours, and the other three looks are derived from it.
#include "platform/gdi/bitmap.h"
#include "platform/base/geometry.h"
#include "platform/base/window_constants.h"

// The colours a glyph is drawn for. Glyphs are painted in the classic button
// colours (light grey face, grey shadow, white highlight, black text); those
// four are replaced by the ones given here.
struct TGlyphColors {
  TColorRef face = RGB(192, 192, 192);
  TColorRef shadow = RGB(128, 128, 128);
  TColorRef highlight = RGB(255, 255, 255);
  TColorRef text = RGB(0, 0, 0);
};

class TGlyphImages {
 public:
  // normal: the glyph in the given colours.
  // disabled: embossed: every glyph pixel that is neither face nor highlight
  //   becomes shadow, with a highlight copy one pixel down and right under
  //   it, on the face colour.
  // indeterminate: halftone: the glyph's pixels survive on the even squares
  //   of a checkerboard ((x + y) even) and show the face on the odd ones.
  // down (latched): the normal glyph on a dithered background: face pixels
  //   on the even squares become highlight.
  TGlyphImages(const TBitmap& glyph, const TGlyphColors& colors);
  // The same looks of a glyph resource for the layer's screen. Where the
  // screen's ratio lies between the resource's drawings (1.25, 1.5) they are
  // derived from the drawing for the next density up, whose colours are
  // exact, and then scaled smoothly to the ratio: derived from a smoothed
  // picture, every blended edge pixel would count as ink and the disabled
  // look would smear.
  TGlyphImages(const TBitmapResource& glyph, const TGlyphColors& colors);

  TSize GetSize() const { return size_; }
  const TBitmap& Normal() const { return normal_; }
  const TBitmap& Disabled() const { return disabled_; }
  const TBitmap& Indeterminate() const { return indeterminate_; }
  const TBitmap& Down() const { return down_; }
  TBitmap& Normal() { return normal_; }
  TBitmap& Disabled() { return disabled_; }
  TBitmap& Indeterminate() { return indeterminate_; }
  TBitmap& Down() { return down_; }

 private:
  TSize size_{};
  TBitmap normal_{0, 0};
  TBitmap disabled_{0, 0};
  TBitmap indeterminate_{0, 0};
  TBitmap down_{0, 0};
};

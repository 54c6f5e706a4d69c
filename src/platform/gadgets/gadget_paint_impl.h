#pragma once
// Drawing steps shared by the gadgets: every line of a gadget's border is a
// solid rectangle, so the pixels land exactly where the classic look has them.
#include "platform/gadgets/gadget.h"
#include "platform/base/geometry.h"
#include "platform/base/window_constants.h"

class TDC;

// Paints the rectangle (x, y, w, h) solid; nothing when w or h is not positive.
void FillBand(TDC& dc, int x, int y, int w, int h, TColorRef color);

// A frame of the given widths just inside rect.
void PaintFrame(TDC& dc, const TRect& rect, const TGadget::TBorders& widths, TColorRef color);

// topLeft along the top and left edges, bottomRight along the bottom and
// right edges, each as wide as the borders say.
void PaintBevel(TDC& dc, const TRect& rect, const TGadget::TBorders& widths, TColorRef topLeft,
                TColorRef bottomRight);

// The embossed border of a w x h item drawn at (x, y): a groove of highlight
// and shadow lines 3 pixels deep.
void PaintEmbossed(TDC& dc, int x, int y, int w, int h, TColorRef highlight, TColorRef shadow);

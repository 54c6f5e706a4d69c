/*
 * Builds gadget borders from filled rectangles, with FillBand as the single step that touches the
 * device context. Since it drops empty bands, the other functions can pass zero border widths or
 * tiny sizes unchecked.
 */
#include "platform/gdi/dc.h"
#include "platform/gadgets/gadget_paint_impl.h"

void FillBand(TDC& dc, int x, int y, int w, int h, TColorRef color) {
  if (w <= 0 || h <= 0) return;
  dc.FillSolidRect(TRect::FromSize(x, y, w, h), color);
}

// The bands overlap in the corners, which is harmless as they share one colour.
void PaintFrame(TDC& dc, const TRect& r, const TGadget::TBorders& b, TColorRef color) {
  FillBand(dc, r.left, r.top, r.Width(), b.Top, color);
  FillBand(dc, r.left, r.bottom - b.Bottom, r.Width(), b.Bottom, color);
  FillBand(dc, r.left, r.top, b.Left, r.Height(), color);
  FillBand(dc, r.right - b.Right, r.top, b.Right, r.Height(), color);
}

void PaintBevel(TDC& dc, const TRect& r, const TGadget::TBorders& b, TColorRef topLeft,
                TColorRef bottomRight) {
  FillBand(dc, r.left, r.top, r.Width(), b.Top, topLeft);
  FillBand(dc, r.left, r.top, b.Left, r.Height(), topLeft);
  // The shadow sides are painted last and so own the two far corners.
  FillBand(dc, r.left, r.bottom - b.Bottom, r.Width(), b.Bottom, bottomRight);
  FillBand(dc, r.right - b.Right, r.top, b.Right, r.Height(), bottomRight);
}

// Order matters where lines cross. For a 10 x 10 item at (0, 0) the outer highlight covers x 0 to
// 8 on row 0, and the outer shadow x 1 to 8 on row 9.
void PaintEmbossed(TDC& dc, int x, int y, int w, int h, TColorRef highlight, TColorRef shadow) {
  FillBand(dc, x, y, w - 1, 1, highlight);
  FillBand(dc, x, y, 1, h - 2, highlight);
  FillBand(dc, x + 2, y + h - 3, w - 4, 1, highlight);
  FillBand(dc, x + w - 3, y + 3, 1, h - 5, highlight);
  FillBand(dc, x + 2, y + 2, w - 5, 1, shadow);
  FillBand(dc, x + 2, y + 2, 1, h - 5, shadow);
  FillBand(dc, x + 1, y + h - 1, w - 2, 1, shadow);
  FillBand(dc, x + w - 1, y + 1, 1, h - 1, shadow);
}

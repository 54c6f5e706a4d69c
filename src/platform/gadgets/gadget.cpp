/*
 * Keeps a gadget's geometry, borders and enabled flag, and supplies default painting and empty
 * event handlers for derived classes. Changes of size, borders or margins are reported to the
 * owning window through GadgetChangedSize, while changes of look only invalidate. Without a window
 * both steps are skipped, so a gadget can be set up before it joins a row.
 */
#include "platform/gadgets/gadget.h"

#include "platform/gdi/dc.h"
#include "platform/gadgets/gadget_paint_impl.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gdi/system_metrics.h"
#include "platform/base/window_constants.h"

TGadget::TGadget(int id, TBorderStyle borderStyle) : id_(id) { SetBorderStyle(borderStyle); }

// Overrides of derived classes are already out of reach here, so a class that needs its own
// Removed called must leave the row in its own destructor.
TGadget::~TGadget() {
  if (window_) window_->Remove(*this);
}

// With Bounds 24 wide, borders of 1 and margins of 2, left is 3 and right is 21.
TRect TGadget::GetInnerRect() const {
  return TRect{borders_.Left + margins_.Left, borders_.Top + margins_.Top,
               Bounds.Width() - borders_.Right - margins_.Right,
               Bounds.Height() - borders_.Bottom - margins_.Bottom};
}

void TGadget::SetBounds(const TRect& bounds) {
  if (bounds.left == Bounds.left && bounds.top == Bounds.top && bounds.right == Bounds.right &&
      bounds.bottom == Bounds.bottom)
    return;
  // Invalidated twice: once for the place it leaves, once for the place it takes.
  Invalidate();
  Bounds = bounds;
  Invalidate();
}

TSize TGadget::GetDesiredSize() {
  TSize size{borders_.Left + borders_.Right + margins_.Left + margins_.Right,
             borders_.Top + borders_.Bottom + margins_.Top + margins_.Bottom};
  if (!shrinkWrapWidth_) size.cx = Bounds.Width();
  if (!shrinkWrapHeight_) size.cy = Bounds.Height();
  return size;
}

void TGadget::SetSize(const TSize& size) {
  Invalidate();
  // Writes Bounds directly, so an override of SetBounds is not called from here.
  Bounds.right = Bounds.left + size.cx;
  Bounds.bottom = Bounds.top + size.cy;
  if (window_) window_->GadgetChangedSize(*this);
}

void TGadget::SetShrinkWrap(bool width, bool height) {
  shrinkWrapWidth_ = width;
  shrinkWrapHeight_ = height;
}

void TGadget::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  int bw = GetSystemMetrics(SM_CXBORDER);
  int bh = GetSystemMetrics(SM_CYBORDER);
  switch (style) {
    case TBorderStyle::None: bw = bh = 0; break;
    case TBorderStyle::Embossed: bw = bh = 3; break;
    default: break;
  }
  // Replaces widths given earlier through SetBorders, so custom widths must be set after the
  // style.
  SetBorders(TBorders{bw, bh, bw, bh});
}

void TGadget::SetBorders(const TBorders& newBorders) {
  borders_ = newBorders;
  if (window_) window_->GadgetChangedSize(*this);
}

void TGadget::SetMargins(const TMargins& newMargins) {
  margins_ = newMargins;
  if (window_) window_->GadgetChangedSize(*this);
}

void TGadget::SetEnabled(bool newEnabled) {
  if (enabled_ == newEnabled) return;
  enabled_ = newEnabled;
  Invalidate();
}

bool TGadget::PtIn(const TPoint& point) const {
  // The right and bottom edges are outside: a width of 24 takes x from 0 to 23.
  return point.x >= 0 && point.y >= 0 && point.x < Bounds.Width() && point.y < Bounds.Height();
}

void TGadget::Invalidate() {
  if (window_) window_->InvalidateGadget(*this);
}

void TGadget::Paint(TDC& dc) { PaintBorder(dc); }

void TGadget::PaintBorder(TDC& dc) {
  const int w = Bounds.Width();
  const int h = Bounds.Height();
  const TColorRef highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const TColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
  switch (borderStyle_) {
    case TBorderStyle::None: break;
    case TBorderStyle::Plain: PaintFrame(dc, TRect{0, 0, w, h}, borders_, GetSysColor(COLOR_WINDOWFRAME)); break;
    case TBorderStyle::Raised: PaintBevel(dc, TRect{0, 0, w, h}, borders_, highlight, shadow); break;
    // The same bevel as Raised with the two colours swapped.
    case TBorderStyle::Recessed: PaintBevel(dc, TRect{0, 0, w, h}, borders_, shadow, highlight); break;
    case TBorderStyle::Embossed: PaintEmbossed(dc, 0, 0, w, h, highlight, shadow); break;
  }
}

void TGadget::MouseEnter(unsigned, const TPoint&) {}
void TGadget::MouseMove(unsigned, const TPoint&) {}
void TGadget::MouseLeave(unsigned, const TPoint&) {}
void TGadget::LButtonDown(unsigned, const TPoint&) {}
void TGadget::LButtonUp(unsigned, const TPoint&) {}
void TGadget::CommandEnable() {}
void TGadget::SysColorChange() {}
void TGadget::Inserted() {}
void TGadget::Removed() {}

/*
 * Shows one line of text in a box whose desired size depends on the character count and the
 * window's font, not on the text itself. A new text therefore only needs a repaint, which SetText
 * requests before it reports the change to accessibility with the old text.
 */
#include "platform/gadgets/text_gadget.h"

#include "platform/gdi/dc.h"
#include "platform/gadgets/gadget_accessible_impl.h"
#include "platform/gadgets/gadget_paint_impl.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gdi/system_metrics.h"

#include <utility>

namespace {

unsigned DrawTextAlignment(TTextGadget::TAlign align) {
  switch (align) {
    case TTextGadget::TAlign::Center: return DT_CENTER;
    case TTextGadget::TAlign::Right: return DT_RIGHT;
    default: return DT_LEFT;
  }
}

}  // namespace

TTextGadget::TTextGadget(int id, TBorderStyle borderStyle, TAlign align, unsigned numChars, const char* text)
    : TGadget(id, borderStyle), text_(text ? text : ""), align_(align), numChars_(numChars) {}

void TTextGadget::SetText(const char* newText) {
  const char* shown = newText ? newText : "";
  // An unchanged text causes neither a repaint nor an announcement, so callers may set the same
  // text repeatedly.
  if (text_ == shown) return;
  const std::string before = std::exchange(text_, shown);
  Invalidate();
  TellGadgetTextChanged(*this, before);
}

TSize TTextGadget::GetDesiredSize() {
  TSize size = TGadget::GetDesiredSize();
  // Without a window there is no font to measure, so only the base size counts. With 4 characters
  // and a widest character of 12 pixels, the width grows by 48.
  if (TGadgetWindow* window = GetGadgetWindow()) {
    const TTextMetric metrics = window->GetFontMetrics();
    size.cx += int(numChars_) * metrics.tmMaxCharWidth;
    size.cy += metrics.tmHeight;
  }
  return size;
}

void TTextGadget::Paint(TDC& dc) {
  FillBand(dc, 0, 0, Bounds.Width(), Bounds.Height(), GetSysColor(COLOR_BTNFACE));
  PaintBorder(dc);
  if (text_.empty()) return;
  const TRect inner = GetInnerRect();
  // The clip, font, background mode and text colour set below are undone by RestoreDC, so they do
  // not leak into what is painted next with this context.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(inner);
  if (TGadgetWindow* window = GetGadgetWindow()) dc.SelectObject(window->GetFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(GetEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  dc.DrawText(text_, inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DrawTextAlignment(align_));
  dc.RestoreDC(saved);
}

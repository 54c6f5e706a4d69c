/*
 * Draws a field code as an embossed grey label and holds its code and name. Paint and PaintBorder
 * pass through PaintAt and PaintBorderAt at the origin, so one drawing path serves any position.
 * The font and the height limit come from the owning box, which must therefore outlive the item's
 * use of it.
 */
#include "title/editor_code.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/system_metrics.h"
#include "title/code_edit_box.h"
#include "title/editor_colors.h"

namespace {

constexpr unsigned kCharsOfUnnamed = 10;

int NextCodeId() {
  static int next = 0;
  return next++;
}

unsigned CharsOf(const vmString& name) { return name.IsEmpty() ? kCharsOfUnnamed : unsigned(name.Length()); }

}  // namespace

vmEditorCode::vmEditorCode(vmCodeEditBox& box, const vmString& code, const vmString& name)
    : TTextGadget(NextCodeId(), TBorderStyle::Embossed, TAlign::Center, CharsOf(name), name.Text()),
      data(std::make_unique<vmCodeData>(code, name)),
      box(&box) {}

// Takes the gadget's own size and caps the height at the box's row height; the width is left
// alone.
TSize vmEditorCode::GetDesiredSize() {
  TSize size = TTextGadget::GetDesiredSize();
  size.cy = std::min(size.cy, box->RowHeight());
  return size;
}

void vmEditorCode::Paint(TDC& dc) { PaintAt(dc, 0, 0, true); }

void vmEditorCode::PaintBorder(TDC& dc) { PaintBorderAt(dc, 0, 0); }

void vmEditorCode::PaintAt(TDC& dc, int x, int y, bool clip) {
  const int saved = dc.SaveDC();
  dc.SelectObject(TPen(kEditorGrey));
  dc.SelectObject(TBrush(kEditorGrey));
  dc.Rectangle(TRect::FromSize(x, y, Bounds.Width(), Bounds.Height()));
  PaintBorderAt(dc, x, y);
  TRect inner = GetInnerRect();
  const std::string_view text = GetText();
  dc.SelectObject(box->GetFont());
  int shift = 0;
  if (!text.empty()) {
    const int spare = inner.Width() - dc.GetTextExtent(text).cx;
    // An inner width of 60 and a text of 41 leave 19 spare, so centring shifts by 9. Text too wide
    // for the space starts at the left edge.
    if (spare > 0) shift = GetAlign() == TAlign::Center ? spare / 2 : GetAlign() == TAlign::Right ? spare : 0;
  }
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(kEditorGrey);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  // Up to here inner is in the item's own coordinates; the clip rectangle and text need it at (x,
  // y).
  inner = TRect{x + inner.left, y + inner.top, x + inner.right, y + inner.bottom};
  dc.ExtTextOut(inner.left + shift, inner.top, clip ? ETO_CLIPPED : 0, clip ? &inner : nullptr, text);
  dc.RestoreDC(saved);
}

// The base class takes no position, so the viewport origin is moved for it. The offset is added to
// the current origin, and RestoreDC undoes it.
void vmEditorCode::PaintBorderAt(TDC& dc, int x, int y) {
  const int saved = dc.SaveDC();
  dc.SetViewportOrg(dc.GetViewportOrg() + TPoint{x, y});
  TTextGadget::PaintBorder(dc);
  dc.RestoreDC(saved);
}

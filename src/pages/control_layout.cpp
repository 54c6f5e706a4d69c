/*
 * Measures how far a page's client area has changed since its controls were last placed and
 * applies that difference to single controls. A page first records a reference size, from its
 * template or its live window; Advance then yields the change and renews the reference. The
 * functions that move or stretch a control start from its present rectangle, so successive changes
 * add up.
 */
#include "pages/control_layout.h"

#include "platform/base/resource_types.h"
#include "platform/controls/dialog.h"

// A page without a template leaves the reference as it was. A template with no positive point size
// is measured as 8 point.
void vmLayoutReference::RecordTemplate(const TDialog& page) {
  const TDialogTemplate* dialog = page.GetTemplate();
  if (!dialog) return;
  // Mapped where the dialog stands, as the dialog maps it: each edge rounds
  // on its own, so the size depends on the position.
  const TRect client = TDialog::MapDialogRect(TRect::FromSize(dialog->x, dialog->y, dialog->cx, dialog->cy),
                                              dialog->pointSize > 0 ? dialog->pointSize : 8);
  width = std::int16_t(client.Width());
  height = std::int16_t(client.Height());
}

void vmLayoutReference::Record(const TWindow& page) {
  const TRect client = page.GetClientRect();
  width = std::int16_t(client.Width());
  height = std::int16_t(client.Height());
}

TSize vmLayoutReference::Advance(const TWindow& page) {
  const TRect client = page.GetClientRect();
  // Taken before Record overwrites the reference. It is negative when the page shrank: a reference
  // 300 wide and a client area now 280 wide give cx = -20. A second call at the same size gives
  // zero.
  const TSize change{client.Width() - width, client.Height() - height};
  Record(page);
  return change;
}

TRect ChildRect(const TWindow& control) {
  // Before its window exists a control's placement is its attributes.
  if (!control.IsCreated()) return TRect::FromSize(control.Attr.X, control.Attr.Y, control.Attr.W, control.Attr.H);
  const TRect screen = control.GetWindowRect();
  TPoint topLeft = screen.TopLeft();
  // Only the corner needs converting from screen coordinates; the size is the same in both.
  if (const TWindow* parent = control.GetParent()) parent->ScreenToClient(topLeft);
  return TRect::FromSize(topLeft.x, topLeft.y, screen.Width(), screen.Height());
}

void ShiftControl(TWindow& page, int id, int dx, int dy, int dw, int dh) {
  TWindow* control = page.ChildWithId(id);
  if (!control) return;
  const TRect r = ChildRect(*control);
  // A control 30 wide with dw = -50 ends up 0 wide, not -20.
  control->MoveWindow(r.left + dx, r.top + dy, std::max(0, r.Width() + dw), std::max(0, r.Height() + dh), false);
}

void StretchToBottom(TWindow& page, int id, int dw, int bottomGap) {
  TWindow* control = page.ChildWithId(id);
  if (!control) return;
  const TRect r = ChildRect(*control);
  // Worked out from the page's height instead of a difference, so a list squeezed to nothing
  // regains its right height when the page grows. A client height of 200, a gap of 10 and a top of
  // 40 give 150.
  const int height = page.GetClientRect().Height() - bottomGap - r.top;
  control->MoveWindow(r.left, r.top, std::max(0, r.Width() + dw), std::max(0, height), false);
}

std::int16_t GapBelow(const TWindow& page, int id) {
  const TWindow* control = page.ChildWithId(id);
  if (!control) return 0;
  // A client height of 200 and a bottom edge at 190 give 10, the bottomGap with which
  // StretchToBottom keeps that margin.
  return std::int16_t(page.GetClientRect().Height() - ChildRect(*control).bottom);
}

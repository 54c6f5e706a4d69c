/*
 * Lets an ordinary child window sit in a gadget window's row. The gadget reports the control's
 * size plus its own border and margins, and passes each new position on to the control. It owns
 * the control and deletes it, so the control must come from new.
 */
#include "platform/control_gadget.h"

#include "platform/gadget_window.h"
#include "platform/window.h"

TControlGadget::TControlGadget(TWindow& control, TBorderStyle borderStyle)
    : TGadget(0, borderStyle), control(&control) {
  this->control->Attr.Style |= WS_CHILD | WS_VISIBLE;
}

TControlGadget::~TControlGadget() {
  // Out of the row first, so that the window lays out without the control.
  if (GetGadgetWindow()) GetGadgetWindow()->Remove(*this);
  delete control;
}

TSize TControlGadget::GetDesiredSize() {
  TSize size = TGadget::GetDesiredSize();
  size.cx += control->Attr.W;
  size.cy += control->Attr.H;
  return size;
}

void TControlGadget::SetBounds(const TRect& bounds) {
  TGadget::SetBounds(bounds);
  PlaceControl();
}

void TControlGadget::Paint(TDC& dc) { PaintBorder(dc); }

void TControlGadget::Inserted() {
  PlaceControl();
  TGadgetWindow* window = GetGadgetWindow();
  // Before the gadget window exists the control can't be created, so it only has its position
  // stored.
  if (window->IsCreated() && !control->IsCreated()) control->Create();
  if (control->IsCreated()) control->Show(SW_SHOW);
}

void TControlGadget::Removed() {
  if (control->IsCreated()) control->Show(SW_HIDE);
}

void TControlGadget::PlaceControl() {
  const TBorders& b = GetBorders();
  const TMargins& m = GetMargins();
  const int x = Bounds.left + b.Left + m.Left;
  const int y = Bounds.top + b.Top + m.Top;
  // The size stays the control's own; only the place follows the layout.
  if (control->IsCreated()) control->MoveWindow(x, y, control->Attr.W, control->Attr.H, true);
  else {
    // These are kept for the later creation: left 100, border 1 and margin 3 give X 104.
    control->Attr.X = x;
    control->Attr.Y = y;
  }
}

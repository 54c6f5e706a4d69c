#include "platform/gadgets/control_gadget.h"

#include "platform/gadgets/gadget_window.h"
#include "platform/window/window.h"

TControlGadget::TControlGadget(TWindow& control, TBorderStyle borderStyle)
    : TGadget(0, borderStyle), control(&control) {
  this->control->Attr.Style |= WS_CHILD | WS_VISIBLE;
  SetShrinkWrap(false, false);
  const TBorders& b = GetBorders();
  Bounds = TRect{0, 0, control.Attr.W + b.Left + b.Right, control.Attr.H + b.Top + b.Bottom};
}

TControlGadget::~TControlGadget() {
  // Out of the row first, so that the window lays out without the control.
  if (GetGadgetWindow()) GetGadgetWindow()->Remove(*this);
  delete control;
}

void TControlGadget::SetBounds(const TRect& bounds) {
  TGadget::SetBounds(bounds);
  PlaceControl();
}

void TControlGadget::Paint(TDC& dc) { PaintBorder(dc); }

void TControlGadget::Inserted() {
  PlaceControl();
  TGadgetWindow* window = GetGadgetWindow();
  if (window->IsCreated() && !control->IsCreated()) control->Create();
  if (control->IsCreated()) control->Show(SW_SHOW);
}

void TControlGadget::Removed() {
  if (control->IsCreated()) control->Show(SW_HIDE);
}

void TControlGadget::PlaceControl() {
  const TRect inner = GetInnerRect();
  control->MoveWindow(Bounds.left + inner.left, Bounds.top + inner.top, inner.Width(), inner.Height(), true);
}

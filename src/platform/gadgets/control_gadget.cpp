/*
 * Ties a child window to a gadget's place in the row: new bounds move the window, joining the row
 * shows it and leaving hides it.
 */
#include "platform/gadgets/control_gadget.h"

#include "platform/gadgets/gadget_window.h"
#include "platform/window/window.h"

TControlGadget::TControlGadget(TWindow& control, TBorderStyle borderStyle)
    : TGadget(0, borderStyle), control_(&control) {
  this->control_->Attr.Style |= WS_CHILD | WS_VISIBLE;
  // Without shrink wrap the desired size is taken from Bounds, set below from the control's size.
  SetShrinkWrap(false, false);
  const TBorders& b = GetBorders();
  Bounds = TRect{0, 0, control.Attr.W + b.Left + b.Right, control.Attr.H + b.Top + b.Bottom};
}

TControlGadget::~TControlGadget() {
  // Out of the row first, so that the window lays out without the control.
  if (GetGadgetWindow()) GetGadgetWindow()->Remove(*this);
  // Comes after the removal, since Removed still uses control_.
  delete control_;
}

void TControlGadget::SetBounds(const TRect& bounds) {
  TGadget::SetBounds(bounds);
  PlaceControl();
}

void TControlGadget::Paint(TDC& dc) { PaintBorder(dc); }

void TControlGadget::Inserted() {
  PlaceControl();
  TGadgetWindow* window = GetGadgetWindow();
  if (window->IsCreated() && !control_->IsCreated()) control_->Create();
  if (control_->IsCreated()) control_->Show(SW_SHOW);
}

void TControlGadget::Removed() {
  if (control_->IsCreated()) control_->Show(SW_HIDE);
}

void TControlGadget::PlaceControl() {
  const TRect inner = GetInnerRect();
  // The inner rectangle is relative to the gadget, so its corner is added to reach window
  // coordinates.
  control_->MoveWindow(Bounds.left + inner.left, Bounds.top + inner.top, inner.Width(), inner.Height(), true);
}

#pragma once
// A gadget that hosts a child window (an edit, say) in the row: the window
// covers the gadget's inner rectangle. The gadget starts as big as the
// control and its borders and keeps the size it is given (SetSize); the
// control follows. The control must be a child of the gadget window the
// gadget goes into. The gadget owns the control: deleting the gadget deletes
// the control.
#include "platform/gadgets/gadget.h"

class TWindow;

class TControlGadget : public TGadget {
 public:
  explicit TControlGadget(TWindow& control, TBorderStyle borderStyle = TBorderStyle::None);
  ~TControlGadget() override;

  TWindow* GetControl() const { return control_; }

  void SetBounds(const TRect& bounds) override;
  // The control paints itself; the gadget paints only its border.
  void Paint(TDC& dc) override;

 protected:
  // Creates the control's window when the gadget window already has one.
  void Inserted() override;
  // Hides the control: out of the row it has no place in the window.
  void Removed() override;

 private:
  void PlaceControl();

  TWindow* control_ = nullptr;
};

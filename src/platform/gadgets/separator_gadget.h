#pragma once
// Empty space between gadgets: size pixels along the row (and across it, so
// it never makes a row thicker than its buttons). It takes no clicks.
#include "platform/gadgets/gadget.h"

class TSeparatorGadget : public TGadget {
 public:
  explicit TSeparatorGadget(int size = 6);

  TSize GetDesiredSize() override;
  void Paint(TDC& dc) override;

 private:
  int size_ = 6;
};

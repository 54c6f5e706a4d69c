#include "platform/gadgets/separator_gadget.h"

TSeparatorGadget::TSeparatorGadget(int size) : TGadget(0, TBorderStyle::None), size(size) {
  SetEnabled(false);
}

TSize TSeparatorGadget::GetDesiredSize() { return TSize{size, size}; }

void TSeparatorGadget::Paint(TDC&) {}

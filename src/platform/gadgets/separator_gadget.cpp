/*
 * Reserves a square of the given size, disabled from construction and painting nothing.
 */
#include "platform/gadgets/separator_gadget.h"

TSeparatorGadget::TSeparatorGadget(int size) : TGadget(0, TBorderStyle::None), size_(size) {
  SetEnabled(false);
}

TSize TSeparatorGadget::GetDesiredSize() { return TSize{size_, size_}; }

void TSeparatorGadget::Paint(TDC&) {}

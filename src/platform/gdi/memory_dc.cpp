/*
 * Selection is one handle in the context's Impl: SelectObject sets it, RestoreBitmap resets it,
 * and the constructors ignore their argument.
 */
#include "platform/gdi/memory_dc.h"

#include "platform/gdi/dc_impl.h"

TMemoryDC::TMemoryDC() : TDC(std::make_unique<Impl>()) {}
TMemoryDC::TMemoryDC(const TDC&) : TMemoryDC() {}
TMemoryDC::TMemoryDC(const TMemoryDC&) : TMemoryDC() {}

void TMemoryDC::SelectObject(TBitmap& bitmap) { GetImpl().bitmap = bitmap.GetImpl(); }
void TMemoryDC::RestoreBitmap() { GetImpl().bitmap.reset(); }

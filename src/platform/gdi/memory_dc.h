#pragma once
// A device context that draws into the bitmap selected into it. With no
// bitmap selected it draws nowhere and reads CLR_INVALID. RestoreObjects
// leaves the bitmap selected; only RestoreBitmap lets it go.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

class TMemoryDC : public TDC {
 public:
  TMemoryDC();
  // Every context of this layer has the same pixel format, so compatible
  // only documents the caller's intent.
  explicit TMemoryDC(const TDC& compatible);
  // Also a new, empty context: contexts are never copied, and without this
  // the deleted copy constructor would win for a memory context argument.
  explicit TMemoryDC(const TMemoryDC& compatible);
  TMemoryDC& operator=(const TMemoryDC&) = delete;

  using TDC::SelectObject;
  // The context shares the bitmap's pixels until another bitmap is selected,
  // RestoreBitmap runs or the context is destroyed.
  void SelectObject(TBitmap& bitmap);
  void RestoreBitmap();
};

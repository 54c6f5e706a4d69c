#pragma once
// The pixel store behind TBitmap, shared with the memory contexts that have
// the bitmap selected.
#include <QImage>

#include "platform/gdi/bitmap.h"

struct TBitmap::Impl {
  explicit Impl(QImage pixels);
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl();

  QImage image;
};

// The bitmap's pixels (Format_RGB32). A moved-from bitmap gives a null image.
QImage& QtImageOf(TBitmap& bitmap);

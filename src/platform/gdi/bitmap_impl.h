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

// The bitmap's pixels (Format_RGB32), as many per layer pixel as its device
// pixel ratio says. A moved-from bitmap gives a null image.
QImage& QtImageOf(TBitmap& bitmap);

// How many device pixels the layer's pictures have per layer pixel: the
// highest device pixel ratio of the toolkit's screens, 1 without a toolkit.
// Bitmaps are made at it, so what is drawn into them and their resource
// pictures stay sharp on a dense screen.
qreal LayerPixelRatio();

// The picture of a bitmap resource for a device pixel ratio: its rows at 1
// (or when it has no 2x rows), its 2x rows at 2, its 2x rows scaled smoothly
// to the ratio otherwise. The image carries the ratio. The palette index
// transparentIndex (none when negative) becomes transparent, the image ARGB.
QImage QtImageOfResource(const TBitmapResource& resource, qreal ratio, int transparentIndex = -1);

// The device pixel at which the layer pixel (x, y) of image begins.
QPoint DevicePointOf(const QImage& image, int x, int y);

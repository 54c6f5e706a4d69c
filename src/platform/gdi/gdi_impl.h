#pragma once
// Bridges between the drawing objects and the toolkit, for the layer's own
// sources.
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <memory>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

// A context drawing through painter, which must outlive it (a paint event's
// painter, or one on an image). Each drawing call leaves the painter's own
// state as it found it; the painter's clip and transform apply beneath the
// context's.
std::unique_ptr<TDC> MakePainterDC(QPainter& painter);

// The bitmap's pixels (Format_RGB32). A moved-from bitmap gives a null image.
QImage& QtImageOf(TBitmap& bitmap);
QFont QtFontOf(const TFont& font);
// An invalid cursor gives the arrow.
QCursor QtCursorOf(const TCursor& cursor);
QColor QtColorOf(TColorRef color);
TColorRef ColorRefOf(QRgb rgb);

#pragma once
// What a device context is made of: where it draws (a borrowed painter, or
// the bitmap a memory context has selected) and the classic drawing state.
// Every drawing call opens the surface, applies the state, draws and closes
// it again, so the state lives here and never in a painter.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/bitmap_impl.h"
#include "platform/gdi/dc.h"

// A context drawing through painter, which must outlive it (a paint event's
// painter, or one on an image). Each drawing call leaves the painter's own
// state as it found it; the painter's clip and transform apply beneath the
// context's. area, in the painter's coordinates, is what the paint event
// asks for: RectVisible tells what lies outside it.
std::unique_ptr<TDC> MakePainterDC(QPainter& painter, std::optional<QRegion> area = std::nullopt);

struct TDC::Impl {
  struct State {
    TBrush brush{RGB(255, 255, 255)};
    TPen pen{RGB(0, 0, 0), 1};
    TFont font;
    TColorRef textColor = RGB(0, 0, 0);
    TColorRef bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    TPoint position;
    TPoint windowOrg;
    TPoint viewportOrg;
    std::optional<QRect> clip;  // in the context's device pixels
  };

  // The shift from logical to device pixels.
  QPoint Offset() const;
  QPoint ToDevice(TPoint logical) const;
  // The image behind the surface, readable; null when there is none.
  const QImage* Surface() const;
  // Where a logical point lies in Surface().
  QPoint ToSurface(TPoint logical) const;

  // Runs draw on the opened surface with the state applied; false when the
  // context has nowhere to draw.
  template <typename Draw>
  bool Paint(Draw&& draw);
  // Applies the origins and the clip rectangle to an opened surface.
  void Prepare(QPainter& p) const;

  QPainter* painter = nullptr;            // borrowed, for painter contexts
  std::optional<QRegion> area;            // in device pixels; none: everywhere
  std::shared_ptr<TBitmap::Impl> bitmap;  // for memory contexts
  // Told after each drawing into the bitmap, for surfaces that show it.
  std::function<void()> drawn;
  State state;
  const State initial = state;
  std::vector<State> saved;
};

template <typename Draw>
bool TDC::Impl::Paint(Draw&& draw) {
  if (painter) {
    if (!painter->isActive()) return false;
    painter->save();
    Prepare(*painter);
    draw(*painter);
    painter->restore();
    return true;
  }
  if (!bitmap || bitmap->image.isNull()) return false;
  {
    QPainter p(&bitmap->image);
    Prepare(p);
    draw(p);
  }
  if (drawn) drawn();
  return true;
}

/*
 * Describes a cursor by a shared Impl of one of three kinds and turns it into a Qt cursor only
 * when QtCursorOf is called. Stock cursors share one Impl for each shape, while each cursor built
 * from a resource gets an Impl that points at that resource. The resource's picture is drawn on
 * the first QtCursorOf call and cached in the Impl, so whoever shares the Impl shares the picture.
 */
#include "platform/gdi/cursor.h"

#include <QImage>
#include <QPixmap>

#include <optional>

#include "platform/gdi/bitmap_impl.h"
#include "platform/gdi/cursor_impl.h"
#include "platform/base/module.h"

// make_shared fills the leading members by position, so their order must match the calls in
// StockImpl and ResourceImpl.
struct TCursor::Impl {
  enum class Kind { Invalid, Stock, Resource };
  Kind kind = Kind::Invalid;
  Stock shape = Stock::Arrow;
  // Not owned: the resource must outlive the Impl, because its rows are read only at the first
  // show.
  const TCursorResource* resource = nullptr;
  // The picture is made on first show: pixmaps need the application.
  mutable std::optional<QCursor> picture;
};

namespace {

std::shared_ptr<const TCursor::Impl> StockImpl(TCursor::Stock shape) {
  using Kind = TCursor::Impl::Kind;
  static const auto arrow = std::make_shared<const TCursor::Impl>(Kind::Stock, TCursor::Stock::Arrow);
  static const auto beam = std::make_shared<const TCursor::Impl>(Kind::Stock, TCursor::Stock::TextBeam);
  static const auto wait = std::make_shared<const TCursor::Impl>(Kind::Stock, TCursor::Stock::Wait);
  switch (shape) {
    case TCursor::Stock::TextBeam: return beam;
    case TCursor::Stock::Wait: return wait;
    default: return arrow;
  }
}

std::shared_ptr<const TCursor::Impl> ResourceImpl(const TCursorResource* resource) {
  using Kind = TCursor::Impl::Kind;
  // A failed lookup still gets an Impl, of kind Invalid, so IsValid and QtCursorOf can dereference
  // without a null check.
  if (!resource) return std::make_shared<const TCursor::Impl>(Kind::Invalid);
  return std::make_shared<const TCursor::Impl>(Kind::Resource, TCursor::Stock::Arrow, resource);
}

QRgb CursorPixel(char c) {
  switch (c) {
    case '#': return qRgba(0, 0, 0, 255);
    case '.': return qRgba(255, 255, 255, 255);
    default: return qRgba(0, 0, 0, 0);
  }
}

QImage ImageOfRows(std::span<const char* const> rows, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  // Rows may be too few, null or short; whatever they do not cover keeps this transparent fill.
  image.fill(Qt::transparent);
  for (int y = 0; y < height && std::size_t(y) < rows.size(); ++y) {
    const char* row = rows[std::size_t(y)];
    for (int x = 0; row && x < width && row[x] != '\0'; ++x) image.setPixel(x, y, CursorPixel(row[x]));
  }
  return image;
}

// On a dense screen the cursor is its 2x drawing (scaled smoothly to other
// ratios), the hot spot staying where it is in the drawing.
QCursor PictureOf(const TCursorResource& resource) {
  // A resource without any area cannot give a picture, so the arrow takes its place.
  if (resource.width < 1 || resource.height < 1) return QCursor(Qt::ArrowCursor);
  const qreal ratio = LayerPixelRatio();
  QImage image;
  if (ratio <= 1.0 || resource.rows2x.empty()) {
    image = ImageOfRows(resource.rows, resource.width, resource.height);
  } else {
    image = ImageOfRows(resource.rows2x, 2 * resource.width, 2 * resource.height);
    if (ratio != 2.0)
      image = image.scaled(qRound(resource.width * ratio), qRound(resource.height * ratio), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
  }
  // The hot spot is in logical pixels and the pixmap carries the ratio, so it is passed unscaled:
  // 8 at ratio 2 falls on pixel 16 of the 2x drawing.
  return QCursor(QPixmap::fromImage(image), resource.hotX, resource.hotY);
}

Qt::CursorShape ShapeOf(TCursor::Stock shape) {
  switch (shape) {
    case TCursor::Stock::TextBeam: return Qt::IBeamCursor;
    case TCursor::Stock::Wait: return Qt::WaitCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

TCursor::TCursor(Stock shape) : impl_(StockImpl(shape)) {}
TCursor::TCursor(const TCursorResource& resource) : impl_(ResourceImpl(&resource)) {}
TCursor::TCursor(const TModule& module, int id) : impl_(ResourceImpl(module.FindCursor(id))) {}
TCursor::TCursor(const TModule& module, const char* name) : impl_(ResourceImpl(module.FindCursor(name))) {}

bool TCursor::IsValid() const { return impl_->kind != Impl::Kind::Invalid; }

bool operator==(const TCursor& a, const TCursor& b) {
  const TCursor::Impl& x = a.GetImpl();
  const TCursor::Impl& y = b.GetImpl();
  // Resources are compared by address, so two cursors made separately from the same resource are
  // equal. The cached picture plays no part, so showing one of them does not change the result.
  return x.kind == y.kind && x.shape == y.shape && x.resource == y.resource;
}

QCursor QtCursorOf(const TCursor& cursor) {
  const TCursor::Impl& d = cursor.GetImpl();
  switch (d.kind) {
    case TCursor::Impl::Kind::Stock: return QCursor(ShapeOf(d.shape));
    case TCursor::Impl::Kind::Resource:
      // Drawn once for each Impl, at the pixel ratio in force at that moment, and reused
      // afterwards.
      if (!d.picture) d.picture = PictureOf(*d.resource);
      return *d.picture;
    default: return QCursor(Qt::ArrowCursor);
  }
}

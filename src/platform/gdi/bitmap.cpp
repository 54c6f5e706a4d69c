/*
 * Holds pictures whose images may have more device pixels than logical ones, and lets callers work
 * in logical pixels. Constructors make the image for the current LayerPixelRatio, and the image
 * carries its own ratio, so Width, Height and GetPixel convert by that and not by whatever the
 * screens report later. The pixels sit in a shared Impl, whose constructor and destructor keep the
 * count that LiveCount returns. An empty bitmap has an Impl with a null image, while a moved-from
 * one has no Impl, and the accessors allow for either.
 */
#include "platform/gdi/bitmap.h"

#include <QGuiApplication>
#include <QString>

#include <algorithm>

#include "platform/gdi/bitmap_impl.h"
#include "platform/gdi/colors_impl.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/base/module.h"

namespace {

// The program has one user-interface thread, so a plain counter will do.
int liveStores = 0;

// The minimum of 1 keeps a small length from rounding away. At ratio 1.5 a length of 5 becomes
// qRound(7.5) = 8, and LogicalLength takes 8 / 1.5 = 5.33 back to 5.
int DeviceLength(int logical, qreal ratio) { return std::max(1, qRound(logical * ratio)); }
int LogicalLength(int deviceLength, qreal ratio) { return qRound(deviceLength / ratio); }

QImage BlankImage(int width, int height, qreal ratio) {
  if (width < 1 || height < 1) return {};
  QImage image(DeviceLength(width, ratio), DeviceLength(height, ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  // A new QImage has uninitialised pixels, so the promised black has to be painted.
  image.fill(Qt::black);
  return image;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

QRgb PaletteColor(std::span<const std::uint32_t> palette, int index, int transparentIndex) {
  // The test for index >= 0 matters because an invalid digit is -1, the same value as the default
  // "no transparent index"; without it such digits would turn transparent instead of black.
  if (index >= 0 && index == transparentIndex) return qRgba(0, 0, 0, 0);
  if (index < 0 || std::size_t(index) >= palette.size()) return qRgb(0, 0, 0);
  return QtColorOf(palette[std::size_t(index)]).rgb();
}

void PaintRow(QImage& image, int y, std::span<const std::uint32_t> palette, const char* row,
              int transparentIndex) {
  // Writing whole QRgb values relies on the image having 32 bits per pixel, which both formats
  // chosen in ImageOfRows do.
  auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
  bool ended = row == nullptr;
  for (int x = 0; x < image.width(); ++x) {
    // Once the terminator is met, ended stays set, so nothing behind the end of a short row is
    // read and the rest is filled with black.
    if (!ended && row[x] == '\0') ended = true;
    pixels[x] = ended ? qRgb(0, 0, 0) : PaletteColor(palette, DigitValue(row[x]), transparentIndex);
  }
}

QImage ImageOfRows(std::span<const char* const> rows, int width, int height,
                   std::span<const std::uint32_t> palette, int transparentIndex) {
  if (width < 1 || height < 1) return {};
  QImage image(width, height, transparentIndex < 0 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    PaintRow(image, y, palette, std::size_t(y) < rows.size() ? rows[std::size_t(y)] : nullptr, transparentIndex);
  return image;
}

QImage ImageOf(const TModule& module, int id) {
  const TBitmapResource* resource = module.FindBitmap(id);
  return resource ? QtImageOfResource(*resource, LayerPixelRatio()) : QImage();
}

}  // namespace

qreal LayerPixelRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

// The pixels of the 2x rows are the picture drawn for that density; at other
// ratios above 1 they are the best start for a smooth scaling, down or up.
QImage QtImageOfResource(const TBitmapResource& resource, qreal ratio, int transparentIndex) {
  const std::span<const std::uint32_t> palette = resource.palette;
  if (ratio <= 1.0 || resource.rows2x.empty())
    return ImageOfRows(resource.rows, resource.width, resource.height, palette, transparentIndex);
  QImage image = ImageOfRows(resource.rows2x, 2 * resource.width, 2 * resource.height, palette, transparentIndex);
  if (ratio != 2.0)
    image = image.scaled(DeviceLength(resource.width, ratio), DeviceLength(resource.height, ratio),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // With the ratio set, the logical size matches the resource: a width of 16 has 32 device pixels
  // from the 2x rows, and 32 / 2 = 16.
  image.setDevicePixelRatio(ratio);
  return image;
}

QPoint DevicePointOf(const QImage& image, int x, int y) {
  const qreal ratio = image.devicePixelRatio();
  return QPoint(qRound(x * ratio), qRound(y * ratio));
}

// Counting here, not in TBitmap, means a store still held by a drawing context counts as live
// after its bitmap is gone.
TBitmap::Impl::Impl(QImage pixels) : image(std::move(pixels)) { ++liveStores; }
TBitmap::Impl::~Impl() { --liveStores; }

TBitmap::TBitmap(int width, int height)
    : impl_(std::make_shared<Impl>(BlankImage(width, height, LayerPixelRatio()))) {}
TBitmap::TBitmap(const TBitmapResource& resource)
    : impl_(std::make_shared<Impl>(QtImageOfResource(resource, LayerPixelRatio()))) {}
TBitmap::TBitmap(const TModule& module, int id) : impl_(std::make_shared<Impl>(ImageOf(module, id))) {}
TBitmap::TBitmap(TBitmap&& other) noexcept = default;
TBitmap& TBitmap::operator=(TBitmap&& other) noexcept = default;
TBitmap::~TBitmap() = default;

bool TBitmap::IsValid() const { return impl_ && !impl_->image.isNull(); }
int TBitmap::Width() const { return impl_ ? LogicalLength(impl_->image.width(), impl_->image.devicePixelRatio()) : 0; }
int TBitmap::Height() const {
  return impl_ ? LogicalLength(impl_->image.height(), impl_->image.devicePixelRatio()) : 0;
}

TColorRef TBitmap::GetPixel(int x, int y) const {
  if (!impl_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return CLR_INVALID;
  const QPoint at = DevicePointOf(impl_->image, x, y);
  // Below ratio 1, rounding can step past the edge: 2 logical pixels at 0.5 are 1 device pixel,
  // and x = 1 maps to qRound(0.5) = 1, which is outside.
  if (!impl_->image.valid(at)) return CLR_INVALID;
  return ColorRefOf(impl_->image.pixel(at));
}

bool TBitmap::SavePng(const std::string& path) const {
  return IsValid() && impl_->image.save(QString::fromStdString(path), "PNG");
}

int TBitmap::LiveCount() { return liveStores; }

QImage& QtImageOf(TBitmap& bitmap) {
  // A static null image gives the returned reference something to refer to when the bitmap has
  // been moved from.
  static QImage none;
  return bitmap.GetImpl() ? bitmap.GetImpl()->image : none;
}

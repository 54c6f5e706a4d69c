#include "platform/gdi/bitmap.h"

#include <QString>

#include "platform/gdi/bitmap_impl.h"
#include "platform/gdi/colors_impl.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/base/module.h"

namespace {

// The program has one user-interface thread, so a plain counter will do.
int liveStores = 0;

QImage BlankImage(int width, int height) {
  if (width < 1 || height < 1) return {};
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

QRgb PaletteColor(const TBitmapResource& resource, int index) {
  if (index < 0 || std::size_t(index) >= resource.palette.size()) return qRgb(0, 0, 0);
  return QtColorOf(resource.palette[std::size_t(index)]).rgb();
}

void PaintRow(QImage& image, int y, const TBitmapResource& resource, const char* row) {
  auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
  bool ended = row == nullptr;
  for (int x = 0; x < image.width(); ++x) {
    if (!ended && row[x] == '\0') ended = true;
    pixels[x] = ended ? qRgb(0, 0, 0) : PaletteColor(resource, DigitValue(row[x]));
  }
}

QImage ImageOf(const TBitmapResource& resource) {
  QImage image = BlankImage(resource.width, resource.height);
  for (int y = 0; y < image.height(); ++y) {
    const char* row = std::size_t(y) < resource.rows.size() ? resource.rows[std::size_t(y)] : nullptr;
    PaintRow(image, y, resource, row);
  }
  return image;
}

QImage ImageOf(const TModule& module, int id) {
  const TBitmapResource* resource = module.FindBitmap(id);
  return resource ? ImageOf(*resource) : QImage();
}

}  // namespace

TBitmap::Impl::Impl(QImage pixels) : image(std::move(pixels)) { ++liveStores; }
TBitmap::Impl::~Impl() { --liveStores; }

TBitmap::TBitmap(int width, int height) : impl_(std::make_shared<Impl>(BlankImage(width, height))) {}
TBitmap::TBitmap(const TBitmapResource& resource) : impl_(std::make_shared<Impl>(ImageOf(resource))) {}
TBitmap::TBitmap(const TModule& module, int id) : impl_(std::make_shared<Impl>(ImageOf(module, id))) {}
TBitmap::TBitmap(TBitmap&& other) noexcept = default;
TBitmap& TBitmap::operator=(TBitmap&& other) noexcept = default;
TBitmap::~TBitmap() = default;

bool TBitmap::IsValid() const { return impl_ && !impl_->image.isNull(); }
int TBitmap::Width() const { return impl_ ? impl_->image.width() : 0; }
int TBitmap::Height() const { return impl_ ? impl_->image.height() : 0; }

TColorRef TBitmap::GetPixel(int x, int y) const {
  if (!impl_ || !impl_->image.valid(x, y)) return CLR_INVALID;
  return ColorRefOf(impl_->image.pixel(x, y));
}

bool TBitmap::SavePng(const std::string& path) const {
  return IsValid() && impl_->image.save(QString::fromStdString(path), "PNG");
}

int TBitmap::LiveCount() { return liveStores; }

QImage& QtImageOf(TBitmap& bitmap) {
  static QImage none;
  return bitmap.GetImpl() ? bitmap.GetImpl()->image : none;
}

/*
 * Recolours one glyph and derives the other button looks from it. The pixels are mapped to the
 * asked colours first; the disabled, indeterminate and down pictures are then each computed from
 * that recoloured image, not from one another. Every step passes on a QImage with its device pixel
 * ratio, which the checkerboards and the embossing offset read. The resource constructor scales
 * last, once per look.
 */
#include "platform/gadgets/glyph_images.h"

#include <QImage>

#include <algorithm>

#include "platform/gdi/gdi_bridge.h"

namespace {

constexpr TGlyphColors kDrawnIn{};

// The checkerboards are of layer pixels, so that a dense glyph shows the
// same pattern as the classic one, only sharper.
bool EvenSquare(const QImage& image, int x, int y) {
  // At ratio 2, device columns 0 and 1 fall in square 0 and columns 2 and 3 in square 1, so pixel
  // (2, 1) counts as 1 + 0 and is odd.
  const qreal ratio = image.devicePixelRatio();
  return (int(x / ratio) + int(y / ratio)) % 2 == 0;
}

// The glyph's classic button colours become the ones asked for.
TColorRef Mapped(TColorRef pixel, const TGlyphColors& colors) {
  // The first match returns, so a replaced colour is not mapped again: with face set to RGB(128,
  // 128, 128), face pixels do not go on to become shadow.
  if (pixel == kDrawnIn.face) return colors.face;
  if (pixel == kDrawnIn.shadow) return colors.shadow;
  if (pixel == kDrawnIn.highlight) return colors.highlight;
  if (pixel == kDrawnIn.text) return colors.text;
  return pixel;
}

QImage MappedGlyph(const TBitmap& glyph, const TGlyphColors& colors) {
  if (!glyph.IsValid()) return {};
  QImage image = glyph.GetImpl()->image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, QtColorOf(Mapped(ColorRefOf(image.pixel(x, y)), colors)).rgb());
  return image;
}

// The pixels that draw the picture: all but the background face and the
// highlights, which an embossed look cannot show.
bool IsInk(const QImage& image, int x, int y, const TGlyphColors& colors) {
  // The image must already be mapped to the same colours, since the tests use the new face and
  // highlight.
  const TColorRef pixel = ColorRefOf(image.pixel(x, y));
  return pixel != colors.face && pixel != colors.highlight;
}

// The highlight lies one layer pixel down and right, however many device
// pixels that is.
QImage Embossed(const QImage& normal, const TGlyphColors& colors) {
  QImage image(normal.size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(normal.devicePixelRatio());
  image.fill(QtColorOf(colors.face));
  const QRgb highlight = QtColorOf(colors.highlight).rgb();
  const QRgb shadow = QtColorOf(colors.shadow).rgb();
  const int step = std::max(1, qRound(normal.devicePixelRatio()));
  // Highlights go down before shadows so that ink wins where they meet: with step 1 and ink at (3,
  // 3) and (4, 4), the first one's highlight lands on (4, 4) and the next loop covers it.
  // Highlights past the right or bottom edge are dropped.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (IsInk(normal, x, y, colors) && image.valid(x + step, y + step)) image.setPixel(x + step, y + step, highlight);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (IsInk(normal, x, y, colors)) image.setPixel(x, y, shadow);
  return image;
}

QImage Halftone(const QImage& normal, const TGlyphColors& colors) {
  QImage image = normal.copy();
  const QRgb face = QtColorOf(colors.face).rgb();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!EvenSquare(image, x, y)) image.setPixel(x, y, face);
  return image;
}

QImage DitheredBackground(const QImage& normal, const TGlyphColors& colors) {
  QImage image = normal.copy();
  const QRgb highlight = QtColorOf(colors.highlight).rgb();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (EvenSquare(image, x, y) && ColorRefOf(image.pixel(x, y)) == colors.face) image.setPixel(x, y, highlight);
  return image;
}

TBitmap BitmapOf(const QImage& image) {
  TBitmap bitmap(1, 1);
  QtImageOf(bitmap) = image;
  return bitmap;
}

// A look derived at the drawing's density, on a screen of another ratio.
TBitmap BitmapAt(const QImage& image, TSize size, qreal ratio) {
  if (image.isNull() || image.devicePixelRatio() == ratio) return BitmapOf(image);
  // A 24 x 22 glyph at ratio 1.25 becomes 30 x 28 device pixels, as 27.5 rounds up.
  QImage scaled = image.scaled(std::max(1, qRound(size.cx * ratio)), std::max(1, qRound(size.cy * ratio)),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  return BitmapOf(scaled);
}

}  // namespace

// The looks read normal_ while the members are being initialised, so normal_ must stay declared
// before them in the class.
TGlyphImages::TGlyphImages(const TBitmap& glyph, const TGlyphColors& colors)
    : size_{glyph.Width(), glyph.Height()},
      normal_(BitmapOf(MappedGlyph(glyph, colors))),
      disabled_(BitmapOf(Embossed(QtImageOf(normal_), colors))),
      indeterminate_(BitmapOf(Halftone(QtImageOf(normal_), colors))),
      down_(BitmapOf(DitheredBackground(QtImageOf(normal_), colors))) {}

TGlyphImages::TGlyphImages(const TBitmapResource& glyph, const TGlyphColors& colors) {
  const qreal ratio = LayerPixelRatio();
  TBitmap drawing(1, 1);
  QtImageOf(drawing) = QtImageOfResource(glyph, ratio > 1.0 && !glyph.rows2x.empty() ? 2.0 : 1.0);
  const QImage normal = MappedGlyph(drawing, colors);
  // Without a picture, the size stays zero and the four bitmaps stay empty.
  if (normal.isNull()) return;
  size_ = {glyph.width, glyph.height};
  normal_ = BitmapAt(normal, size_, ratio);
  disabled_ = BitmapAt(Embossed(normal, colors), size_, ratio);
  indeterminate_ = BitmapAt(Halftone(normal, colors), size_, ratio);
  down_ = BitmapAt(DitheredBackground(normal, colors), size_, ratio);
}

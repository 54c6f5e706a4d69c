/*
 * Carries out classic device-context drawing with QPainter. Colours, objects, origins and the clip
 * live in impl_->state. Most drawing calls work out their geometry in logical coordinates, then
 * hand a function to Impl::Paint, which opens the borrowed painter or the selected bitmap and has
 * Prepare apply the origins and clip. The clip is kept in device pixels, so it is shifted by
 * Offset() when set and shifted back when applied or reported. Reading pixels bypasses Paint:
 * Surface() finds the image and ToSurface() the place in it.
 */
#include "platform/gdi/dc.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/cp1252_impl.h"
#include "platform/gdi/colors_impl.h"
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/font_impl.h"

namespace {

// Reported for both axes whatever the real density of the surface.
constexpr int kLogicalInch = 96;

// Builds from corner and size because QRect's two-corner form would count the right and bottom
// edges in. A rectangle with left 2 and right 5 covers pixels 2, 3 and 4, and QRect::right() then
// answers 4.
QRect QtRectOf(const TRect& r) {
  const TRect n = r.Normalized();
  return QRect(n.left, n.top, n.Width(), n.Height());
}

// The text as DrawText shows it: "&&" is one "&", a single "&" vanishes.
QString WithoutPrefixes(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The increment inside the test steps past the "&", so the character after it is appended
    // unexamined: "A&&B" gives "A&B" and "&File" gives "File". A lone "&" at the very end has no
    // successor, and the loop stops without adding anything.
    if (text[i] == u'&' && ++i >= text.size()) break;
    shown.append(text[i]);
  }
  return shown;
}

// Centring wins if both flags are set. With a box at 10 that is 21 wide and text 10 wide, the
// start is 10 + 11 / 2 = 15. The right edge is taken as left plus width, since QRect::right() is
// one pixel less.
int HorizontalStart(unsigned format, const QRect& box, int width) {
  if (format & DT_CENTER) return box.left() + (box.width() - width) / 2;
  if (format & DT_RIGHT) return box.left() + box.width() - width;
  return box.left();
}

// Same arithmetic as HorizontalStart: a 15-pixel cell in a 20-pixel box starts (20 - 15) / 2 = 2
// pixels down. DrawText uses it for single lines only.
int VerticalStart(unsigned format, const QRect& box, int height) {
  if (format & DT_VCENTER) return box.top() + (box.height() - height) / 2;
  if (format & DT_BOTTOM) return box.top() + box.height() - height;
  return box.top();
}

int QtTextFlags(unsigned format) {
  // With the mnemonic flag Qt reads "&" itself, so DrawText passes it the unstripped text and uses
  // WithoutPrefixes only for measuring.
  int flags = (format & DT_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
  if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  return flags;
}

// Tests the flags in the same order as HorizontalStart, so single and wrapped text agree when both
// flags are set.
int QtHorizontalAlignment(unsigned format) {
  if (format & DT_CENTER) return Qt::AlignHCenter;
  if (format & DT_RIGHT) return Qt::AlignRight;
  return Qt::AlignLeft;
}

// The points of the line from a to b, b left out, stepping as the classic
// line drawing does (one point per step along the longer axis).
std::vector<QPoint> LinePoints(TPoint a, TPoint b) {
  std::vector<QPoint> points;
  const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
  const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
  // The error term combines both axes, dy being kept negative. From (0,0) to (3,1) it starts at 3
  // - 1 = 2, and the points are (0,0), (1,0) and (2,1). When a equals b the loop never runs and
  // the list is empty.
  int error = dx + dy;
  for (TPoint p = a; p != b;) {
    points.emplace_back(p.x, p.y);
    // Taken before either step: both tests must see the same error, though the first one changes
    // it. Both may pass, which makes a diagonal step.
    const int twice = 2 * error;
    if (twice >= dy) { error += dy; p.x += sx; }
    if (twice <= dx) { error += dx; p.y += sy; }
  }
  return points;
}

}  // namespace

// With window origin 10 and viewport origin 3 the shift is -7, so logical 12 lands on device pixel
// 5.
QPoint TDC::Impl::Offset() const {
  return QPoint(state.viewportOrg.x - state.windowOrg.x, state.viewportOrg.y - state.windowOrg.y);
}

QPoint TDC::Impl::ToDevice(TPoint logical) const { return QPoint(logical.x, logical.y) + Offset(); }

const QImage* TDC::Impl::Surface() const {
  if (bitmap) return bitmap->image.isNull() ? nullptr : &bitmap->image;
  // The device type is checked before the cast because a painter may also draw on a widget or
  // pixmap, whose pixels cannot be read this way. The pointer is borrowed from the painter's
  // device.
  if (painter && painter->device() && painter->device()->devType() == QInternal::Image)
    return static_cast<const QImage*>(painter->device());
  return nullptr;
}

// A painter's device transform takes in the image's pixel ratio; a memory
// context's bitmap says its own.
QPoint TDC::Impl::ToSurface(TPoint logical) const {
  const QPoint device = ToDevice(logical);
  if (painter) return painter->deviceTransform().map(device);
  return bitmap ? DevicePointOf(bitmap->image, device.x(), device.y()) : device;
}

// Sets hints and mode explicitly because a borrowed painter may arrive with others. The clip comes
// after the translation, and QPainter reads it in translated coordinates, hence the shift back:
// with an offset of 5, a device clip starting at 20 is passed as 15. Intersecting keeps the
// painter's own clip in force.
void TDC::Impl::Prepare(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.translate(Offset());
  if (state.clip) p.setClipRect(state.clip->translated(-Offset()), Qt::IntersectClip);
}

TDC::TDC(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, as the unique_ptr needs in order to delete it. The
// borrowed painter is left alone.
TDC::~TDC() = default;

// The replaced object is returned by value, so a caller can keep it and select it again later.
TBrush TDC::SelectObject(const TBrush& brush) { return std::exchange(impl_->state.brush, brush); }
TPen TDC::SelectObject(const TPen& pen) { return std::exchange(impl_->state.pen, pen); }
TFont TDC::SelectObject(const TFont& font) { return std::exchange(impl_->state.font, font); }
// Takes the object from initial, the copy made when Impl was constructed. Levels stored by SaveDC
// play no part and are not changed.
void TDC::RestoreBrush() { impl_->state.brush = impl_->initial.brush; }
void TDC::RestorePen() { impl_->state.pen = impl_->initial.pen; }
void TDC::RestoreFont() { impl_->state.font = impl_->initial.font; }
void TDC::RestoreObjects() {
  RestoreBrush();
  RestorePen();
  RestoreFont();
}
const TBrush& TDC::GetBrush() const { return impl_->state.brush; }
const TPen& TDC::GetPen() const { return impl_->state.pen; }
const TFont& TDC::GetFont() const { return impl_->state.font; }

bool TDC::FillRect(const TRect& rect, const TBrush& brush) { return FillSolidRect(rect, brush.GetColor()); }

bool TDC::FillSolidRect(const TRect& rect, TColorRef color) {
  // Counts as success even when the context has nowhere to draw, since no surface is opened.
  if (rect.IsEmpty()) return true;
  // Bevels and bands are many small fills: on a painter that already draws
  // as Prepare would set it, the clip is a rectangle to cut the fill to,
  // and the painter's state need not be saved and set up for each.
  QPainter* painter = impl_->painter;
  if (painter && painter->isActive() && !painter->testRenderHint(QPainter::Antialiasing) &&
      painter->compositionMode() == QPainter::CompositionMode_SourceOver) {
    // Prepare is not run on this path, so the origin shift and the clip are applied to the
    // rectangle by hand. A fill that is clipped away entirely still returns true, as it would
    // through Paint.
    QRect device = QtRectOf(rect).translated(impl_->Offset());
    if (impl_->state.clip) device &= *impl_->state.clip;
    if (!device.isEmpty()) painter->fillRect(device, QtColorOf(color));
    return true;
  }
  return impl_->Paint([&](QPainter& p) { p.fillRect(QtRectOf(rect), QtColorOf(color)); });
}

bool TDC::PatBlt(int x, int y, int width, int height, std::uint32_t rop) {
  // Any other raster operation is refused before anything is drawn.
  if (rop != PATCOPY) return false;
  return FillRect(TRect::FromSize(x, y, width, height), impl_->state.brush);
}

bool TDC::Rectangle(int left, int top, int right, int bottom) {
  const QRect box = QtRectOf({left, top, right, bottom});
  if (box.isEmpty()) return true;
  const int w = impl_->state.pen.GetWidth();
  const QColor outline = QtColorOf(impl_->state.pen.GetColor());
  const QColor inside = QtColorOf(impl_->state.brush.GetColor());
  return impl_->Paint([&](QPainter& p) {
    // The inside goes first so that the four edge bars cover its rim. QRect::bottom() is the last
    // row inside, hence the + 1: in a box 10 high from 0, a 2-pixel pen puts the lower bar at 9 +
    // 1 - 2 = 8, covering rows 8 and 9.
    p.fillRect(box, inside);
    p.fillRect(QRect(box.left(), box.top(), box.width(), w), outline);
    p.fillRect(QRect(box.left(), box.bottom() + 1 - w, box.width(), w), outline);
    p.fillRect(QRect(box.left(), box.top(), w, box.height()), outline);
    p.fillRect(QRect(box.right() + 1 - w, box.top(), w, box.height()), outline);
  });
}

TPoint TDC::MoveTo(int x, int y) { return std::exchange(impl_->state.position, TPoint{x, y}); }

bool TDC::LineTo(int x, int y) {
  // The position moves even if Paint then finds no surface, so a chain of LineTo calls keeps its
  // shape.
  const TPoint from = std::exchange(impl_->state.position, TPoint{x, y});
  const int w = impl_->state.pen.GetWidth();
  const QColor color = QtColorOf(impl_->state.pen.GetColor());
  const std::vector<QPoint> points = LinePoints(from, {x, y});
  return impl_->Paint([&](QPainter& p) {
    // The halving is an integer division: a 3-pixel pen at point 10 covers 9 to 11.
    for (const QPoint& point : points) p.fillRect(QRect(point.x() - w / 2, point.y() - w / 2, w, w), color);
  });
}

TPoint TDC::GetCurrentPosition() const { return impl_->state.position; }

int TDC::SetBkMode(int mode) { return std::exchange(impl_->state.bkMode, mode); }
int TDC::GetBkMode() const { return impl_->state.bkMode; }
TColorRef TDC::SetBkColor(TColorRef color) { return std::exchange(impl_->state.bkColor, color); }
TColorRef TDC::SetTextColor(TColorRef color) { return std::exchange(impl_->state.textColor, color); }
TColorRef TDC::GetTextColor() const { return impl_->state.textColor; }

bool TDC::TextOut(int x, int y, std::string_view text) { return ExtTextOut(x, y, 0, nullptr, text); }

bool TDC::ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text) {
  const QString shown = QStringFromCp1252(text);
  const QFont font = QtFontOf(impl_->state.font);
  const QFontMetrics metrics(font);
  const QRect cell(x, y, metrics.horizontalAdvance(shown), metrics.height());
  const auto& s = impl_->state;
  return impl_->Paint([&](QPainter& p) {
    if (rect && (options & ETO_OPAQUE)) p.fillRect(QtRectOf(*rect), QtColorOf(s.bkColor));
    // Set after the opaque fill and before the cell fill, so the cell's background is confined to
    // the rectangle as well as the glyphs. Paint restores a borrowed painter afterwards, so this
    // clip lasts for one call.
    if (rect && (options & ETO_CLIPPED)) p.setClipRect(QtRectOf(*rect), Qt::IntersectClip);
    if (s.bkMode == OPAQUE) p.fillRect(cell, QtColorOf(s.bkColor));
    p.setFont(font);
    p.setPen(QtColorOf(s.textColor));
    // This drawText form takes the baseline, not the top of the cell, so the ascent is added to y.
    p.drawText(QPoint(x, y + metrics.ascent()), shown);
  });
}

// Measures first, then paints, and returns the measured height whether or not Paint had a surface.
// Single lines get an extent placed by HorizontalStart and VerticalStart; other text is measured
// by Qt inside the box.
int TDC::DrawText(std::string_view text, const TRect& rect, unsigned format) {
  const QString source = QStringFromCp1252(text);
  const QFont font = QtFontOf(impl_->state.font);
  const QFontMetrics metrics(font);
  const QRect box = QtRectOf(rect);
  const int flags = QtTextFlags(format);
  // Single lines are placed here, with the classic integer centring; Qt
  // lays out wrapped text.
  QRect extent;
  int placement = Qt::AlignLeft | Qt::AlignTop;
  if (format & DT_SINGLELINE) {
    // Measured without the "&" marks that Qt will not show; counting them would push centred and
    // right-aligned text to the left.
    const int width = metrics.horizontalAdvance((format & DT_NOPREFIX) ? source : WithoutPrefixes(source));
    extent = QRect(HorizontalStart(format, box, width), VerticalStart(format, box, metrics.height()),
                   width, metrics.height());
  } else {
    placement = QtHorizontalAlignment(format) | Qt::AlignTop;
    extent = metrics.boundingRect(box, flags | placement, source);
  }
  const auto& s = impl_->state;
  impl_->Paint([&](QPainter& p) {
    if (!(format & DT_NOCLIP)) p.setClipRect(box, Qt::IntersectClip);
    if (s.bkMode == OPAQUE) p.fillRect(extent, QtColorOf(s.bkColor));
    p.setFont(font);
    p.setPen(QtColorOf(s.textColor));
    const QRect layout = (format & DT_SINGLELINE) ? extent : box;
    // Clipping is settled by DT_NOCLIP above. Without TextDontClip, Qt would cut the text to the
    // layout rectangle on its own account.
    p.drawText(layout, flags | placement | Qt::TextDontClip, source);
  });
  return extent.height();
}

TSize TDC::GetTextExtent(std::string_view text) const {
  // Uses the same font and advance as ExtTextOut, so the answer matches the cell filled there in
  // OPAQUE mode.
  const QFontMetrics metrics(QtFontOf(impl_->state.font));
  return {metrics.horizontalAdvance(QStringFromCp1252(text)), metrics.height()};
}

TTextMetric TDC::GetTextMetrics() const {
  const QFont font = QtFontOf(impl_->state.font);
  const QFontMetrics m(font);
  TTextMetric tm;
  tm.tmAscent = m.ascent();
  tm.tmDescent = m.descent();
  tm.tmHeight = m.height();
  // QtFontOf sets a pixel size on every font it makes, so pixelSize() is usable here. The result
  // is held at zero for faces whose cell is smaller than their em.
  tm.tmInternalLeading = std::max(0, m.height() - font.pixelSize());
  tm.tmExternalLeading = std::max(0, m.leading());
  tm.tmAveCharWidth = m.averageCharWidth();
  tm.tmMaxCharWidth = m.maxWidth();
  return tm;
}

int TDC::GetDeviceCaps(int index) const {
  return (index == LOGPIXELSX || index == LOGPIXELSY) ? kLogicalInch : 0;
}

bool TDC::BitBlt(int x, int y, int width, int height, const TDC& source, int sx, int sy, std::uint32_t rop) {
  if (rop != SRCCOPY || width < 0 || height < 0) return false;
  const QImage* from = source.impl_->Surface();
  // Checked before the zero-size case, so an empty copy from an unreadable source still returns
  // false.
  if (!from) return false;
  if (width == 0 || height == 0) return true;
  // A copy first: the source may be the very image about to be drawn on. It
  // keeps the source's pixel ratio, so a dense picture lands on a dense
  // surface pixel for pixel; a denser one is scaled down smoothly, a less
  // dense one enlarged pixel by pixel, as the classic pictures were.
  const QPoint start = source.impl_->ToSurface({sx, sy});
  const QPoint end = source.impl_->ToSurface({sx + width, sy + height});
  // The corner form of QRect includes its last pixel, so one is taken off the end. If the source
  // transform doubles coordinates, a width of 5 from 10 maps to 20 and 30, and pixels 20 to 29 are
  // copied. The source's clip is not consulted.
  QImage piece = from->copy(QRect(start, end - QPoint(1, 1)));
  piece.setDevicePixelRatio(from->devicePixelRatio());
  return impl_->Paint([&](QPainter& p) {
    // Overrides the mode set by Prepare, so source pixels replace those beneath, alpha included,
    // instead of blending with them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, piece.devicePixelRatio() > p.device()->devicePixelRatio());
    p.drawImage(QRect(x, y, width, height), piece);
  });
}

int TDC::SaveDC() {
  impl_->saved.push_back(impl_->state);
  // The new depth is the level number, so the first save returns 1.
  return int(impl_->saved.size());
}

bool TDC::RestoreDC(int level) {
  const int depth = int(impl_->saved.size());
  // With three levels saved, -1 gives 3 and -3 gives 1. Level 0 gives 0 and is refused, leaving
  // the state as it was.
  const int target = level < 0 ? depth + 1 + level : level;
  if (target < 1 || target > depth) return false;
  impl_->state = impl_->saved[std::size_t(target - 1)];
  // Drops the restored level together with the later ones: returning to level 2 of 3 leaves only
  // level 1.
  impl_->saved.resize(std::size_t(target - 1));
  return true;
}

void TDC::SelectClipRect(const TRect& rect) {
  // Converted with the origins in force now; moving an origin later does not move the clip on the
  // surface.
  impl_->state.clip = QtRectOf(rect).translated(impl_->Offset());
}

void TDC::IntersectClipRect(const TRect& rect) {
  const QRect added = QtRectOf(rect).translated(impl_->Offset());
  // Without a clip the new rectangle becomes the clip. Rectangles that do not meet leave an empty
  // clip that is still set, so nothing is drawn, whereas a reset clip sets no limit.
  impl_->state.clip = impl_->state.clip ? (*impl_->state.clip & added) : added;
}

void TDC::RemoveClipRect() { impl_->state.clip.reset(); }

TRect TDC::GetClipBox() const {
  QRect box;
  if (impl_->state.clip) {
    box = *impl_->state.clip;
  } else if (impl_->bitmap) {
    // Sizes count in device-independent pixels: an image 200 pixels wide with a pixel ratio of 2
    // reports 100.
    box = QRect(QPoint(0, 0), impl_->bitmap->image.deviceIndependentSize().toSize());
  } else if (impl_->painter && impl_->painter->device()) {
    box = QRect(0, 0, impl_->painter->device()->width(), impl_->painter->device()->height());
  }
  // Back from device pixels to the caller's logical coordinates. With neither clip nor surface the
  // box stays empty.
  box.translate(-impl_->Offset());
  return TRect::FromSize(box.x(), box.y(), box.width(), box.height());
}

TPoint TDC::SetWindowOrg(TPoint origin) { return std::exchange(impl_->state.windowOrg, origin); }
TPoint TDC::GetWindowOrg() const { return impl_->state.windowOrg; }
TPoint TDC::SetViewportOrg(TPoint origin) { return std::exchange(impl_->state.viewportOrg, origin); }
TPoint TDC::GetViewportOrg() const { return impl_->state.viewportOrg; }

TColorRef TDC::GetPixel(int x, int y) const {
  const QImage* surface = impl_->Surface();
  if (!surface) return CLR_INVALID;
  // The clip is compared in device pixels, before ToSurface applies the pixel ratio or the
  // painter's transform.
  if (impl_->state.clip && !impl_->state.clip->contains(impl_->ToDevice({x, y}))) return CLR_INVALID;
  const QPoint at = impl_->ToSurface({x, y});
  if (!surface->valid(at)) return CLR_INVALID;
  return ColorRefOf(surface->pixel(at));
}

bool TDC::RectVisible(const TRect& rect) const {
  QRect device = QtRectOf(rect).translated(impl_->Offset());
  if (impl_->state.clip) device &= *impl_->state.clip;
  // An unset area means everywhere. A set one is tested as a region, so a rectangle falling in a
  // gap between its parts is not visible.
  return !device.isEmpty() && (!impl_->area || impl_->area->intersects(device));
}

std::unique_ptr<TDC> MakePainterDC(QPainter& painter, std::optional<QRegion> area) {
  // The new Impl keeps its default objects and has no bitmap, which sends Paint down the painter
  // branch.
  auto impl = std::make_unique<TDC::Impl>();
  impl->painter = &painter;
  impl->area = std::move(area);
  return std::make_unique<TDC>(std::move(impl));
}

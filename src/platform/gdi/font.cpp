/*
 * Turns a classic font description into a QFont. The constructors only record values in an
 * immutable Impl shared by all copies, so no toolkit font is needed until QtFontOf is called. That
 * call builds the face and style with BaseFont, then lets PixelSizeOf settle the size. The size
 * found for a positive height is remembered in the shared Impl, so its copies search only once.
 */
#include "platform/gdi/font.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/gdi/cp1252_impl.h"
#include "platform/gdi/font_impl.h"
#include "platform/base/geometry.h"

// The constructor fills this struct by position, so the order of the fields must match its list.
// The cached size comes last and is left out there, starting at 0, which means not yet worked out.
struct TFont::Impl {
  int height = 0;
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = ANSI_CHARSET;
  int outPrecision = OUT_DEFAULT_PRECIS;
  int clipPrecision = CLIP_DEFAULT_PRECIS;
  int quality = DEFAULT_QUALITY;
  int pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::string faceName;
  // A cell height needs the toolkit's metrics to become a pixel size, so it
  // is worked out once, on first use.
  mutable int resolvedPixelSize = 0;
};

namespace {

constexpr int kDefaultPointSize = 8;
constexpr int kLogicalInch = 96;

// Negative, so the result is read as an em height: 8 points give 8 * 96 / 72 = 10.67, rounded to
// -11, and 12 points give -16.
int PointsToHeight(int pointSize) { return -MulDiv(pointSize, kLogicalInch, 72); }

QString FaceForFamily(int pitchAndFamily) {
  // The mask drops the pitch bits: VARIABLE_PITCH | FF_ROMAN is 0x12 and matches FF_ROMAN, 0x10.
  switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN: return QStringLiteral("Liberation Serif");
    case FF_MODERN: return QStringLiteral("Liberation Mono");
    default: return QStringLiteral("Liberation Sans");
  }
}

// Guides Qt's choice of a substitute when the named face is not installed.
QFont::StyleHint HintForFamily(int pitchAndFamily) {
  switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN: return QFont::Serif;
    case FF_SWISS: return QFont::SansSerif;
    case FF_MODERN: return QFont::TypeWriter;
    case FF_SCRIPT: return QFont::Cursive;
    case FF_DECORATIVE: return QFont::Decorative;
    default: return QFont::AnyStyle;
  }
}

// QUORVANE_TEXT=classic asks for the classic system's text: no antialiasing,
// glyphs hinted onto the pixel grid. Otherwise text is drawn as the desktop
// draws it (antialiasing and hinting as fontconfig says).
bool ClassicText() {
  const char* look = std::getenv("QUORVANE_TEXT");
  // The null test must come first, since a string_view cannot be made from the null that getenv
  // returns for an unset variable.
  return look && std::string_view(look) == "classic";
}

// A font that asks for a quality gets it; the others follow the desktop or
// the classic look.
QFont::StyleStrategy Smoothing(int quality) {
  // Tested before ClassicText, so a font that asks for smoothing keeps it in the classic look too.
  if (quality == ANTIALIASED_QUALITY) return QFont::PreferAntialias;
  if (quality == NONANTIALIASED_QUALITY || ClassicText()) return QFont::NoAntialias;
  return QFont::PreferDefault;
}

QFont BaseFont(const TFont::Impl& d) {
  QFont font(d.faceName.empty() ? FaceForFamily(d.pitchAndFamily) : QStringFromCp1252(d.faceName));
  font.setStyleHint(HintForFamily(d.pitchAndFamily), Smoothing(d.quality));
  // QFont accepts weights from 1 to 1000. Zero and negative weights become 400 and larger ones are
  // capped.
  font.setWeight(QFont::Weight(d.weight <= FW_DONTCARE ? FW_NORMAL : std::min(d.weight, 1000)));
  font.setItalic(d.italic);
  font.setUnderline(d.underline);
  font.setStrikeOut(d.strikeOut);
  // Keeps a text's width equal to the sum of its characters' advances.
  font.setKerning(false);
  font.setHintingPreference(ClassicText() ? QFont::PreferFullHinting : QFont::PreferDefaultHinting);
  return font;
}

// The largest pixel size whose cell still fits the asked cell height.
int PixelSizeForCell(QFont font, int cellHeight) {
  // Searches downward from the cell height. If sizes 16, 15 and 14 had cells of 19, 17 and 16
  // pixels, a request for 16 would give 14. The search ends at 1 without measuring it, so the
  // result stays positive for a positive height. The font is a copy, so the caller's is unchanged.
  int size = cellHeight;
  for (; size > 1; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).height() <= cellHeight) break;
  }
  return size;
}

int PixelSizeOf(const TFont::Impl& d, const QFont& base) {
  // The sign picks the meaning: -11 is 11 pixels at once, 0 takes the 8-point default, also 11,
  // and only a positive height needs measuring.
  if (d.height < 0) return -d.height;
  if (d.height == 0) return -PointsToHeight(kDefaultPointSize);
  if (d.resolvedPixelSize == 0) d.resolvedPixelSize = PixelSizeForCell(base, d.height);
  return d.resolvedPixelSize;
}

}  // namespace

TFont::TFont() : TFont(kDefaultPointSize) {}

TFont::TFont(int height, int width, int escapement, int orientation, int weight, bool italic,
             bool underline, bool strikeOut, int charSet, int outPrecision, int clipPrecision,
             int quality, int pitchAndFamily, std::string_view faceName)
    : impl_(std::make_shared<const Impl>(Impl{height, width, escapement, orientation, weight, italic,
                                              underline, strikeOut, charSet, outPrecision,
                                              clipPrecision, quality, pitchAndFamily,
                                              std::string(faceName)})) {}

// Passes a negative height on, so fonts made from points never need the cell search.
TFont::TFont(int pointSize, std::string_view faceName, int weight)
    : TFont(PointsToHeight(pointSize), 0, 0, 0, weight, false, false, false, ANSI_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
            faceName) {}

// The height as it was given, sign included, not the resolved pixel size.
int TFont::GetHeight() const { return impl_->height; }
int TFont::GetWeight() const { return impl_->weight; }
bool TFont::IsItalic() const { return impl_->italic; }

QFont QtFontOf(const TFont& font) {
  const TFont::Impl& d = font.GetImpl();
  QFont qfont = BaseFont(d);
  // Set last, because the cell search measures with the face, weight and style already chosen.
  qfont.setPixelSize(PixelSizeOf(d, qfont));
  return qfont;
}

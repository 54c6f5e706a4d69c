#include "platform/gadgets/glyph_images.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gdi/gdi_bridge.h"

namespace {

constexpr TColorRef kGrey = RGB(192, 192, 192);
constexpr TColorRef kDark = RGB(128, 128, 128);
constexpr TColorRef kWhite = RGB(255, 255, 255);
constexpr TColorRef kBlack = RGB(0, 0, 0);
constexpr TColorRef kRed = RGB(255, 0, 0);

// A 4 x 4 glyph on the light grey face: a black pixel, a red one, a white one.
//   0 1 2 3
// 0 . . . .
// 1 . B R .
// 2 . W . .
// 3 . . . .
constexpr std::array<std::uint32_t, 4> kPalette{kGrey, kBlack, kWhite, kRed};
// Each digit is an index into kPalette, so "0130" reads grey, black, red, grey.
constexpr std::array<const char*, 4> kRows{"0000", "0130", "0200", "0000"};
const TBitmapResource kGlyph{1, 4, 4, kPalette, kRows};

TGlyphImages Derive(const TGlyphColors& colors = {}) { return TGlyphImages(TBitmap(kGlyph), colors); }

TEST(GlyphImagesTest, NormalImageMapsTheClassicButtonColoursToTheGivenOnes) {
  // None of these equals a palette colour, so a pixel that was left unmapped cannot match by
  // chance.
  const TGlyphColors colors{RGB(10, 20, 30), RGB(1, 2, 3), RGB(200, 201, 202), RGB(50, 0, 0)};
  const TGlyphImages images = Derive(colors);
  EXPECT_EQ(images.GetSize(), (TSize{4, 4}));
  EXPECT_EQ(images.Normal().GetPixel(0, 0), colors.face);
  EXPECT_EQ(images.Normal().GetPixel(1, 1), colors.text);
  EXPECT_EQ(images.Normal().GetPixel(1, 2), colors.highlight);
  EXPECT_EQ(images.Normal().GetPixel(2, 1), kRed) << "other colours are the glyph's own";
}

TEST(GlyphImagesTest, DisabledImageIsEmbossedShadowOverAHighlightOffsetByOne) {
  const TGlyphImages images = Derive();
  const TBitmap& d = images.Disabled();
  EXPECT_EQ(d.GetPixel(1, 1), kDark) << "ink becomes shadow";
  EXPECT_EQ(d.GetPixel(2, 1), kDark);
  // The ink pixels (1, 1) and (2, 1), shifted by one each way, put the highlight at (2, 2) and (3,
  // 2). Shadow has to win where the two overlap.
  EXPECT_EQ(d.GetPixel(2, 2), kWhite) << "highlight one down and right of the ink";
  EXPECT_EQ(d.GetPixel(3, 2), kWhite);
  EXPECT_EQ(d.GetPixel(1, 2), kGrey) << "the glyph's own white is not ink";
  EXPECT_EQ(d.GetPixel(0, 0), kGrey);
  EXPECT_EQ(d.GetPixel(3, 3), kGrey);
}

TEST(GlyphImagesTest, IndeterminateImageIsAHalftoneOfTheGlyph) {
  const TGlyphImages images = Derive();
  const TBitmap& i = images.Indeterminate();
  // A pixel keeps the glyph where x + y is even: (1, 1) gives 2, while (2, 1) and (1, 2) give 3
  // and fall back to the face.
  EXPECT_EQ(i.GetPixel(1, 1), kBlack) << "even square keeps the glyph";
  EXPECT_EQ(i.GetPixel(2, 1), kGrey) << "odd square shows the face";
  EXPECT_EQ(i.GetPixel(1, 2), kGrey);
  EXPECT_EQ(i.GetPixel(0, 0), kGrey);
}

TEST(GlyphImagesTest, LatchedDownImageKeepsTheGlyphOnADitheredHighlight) {
  const TGlyphImages images = Derive();
  const TBitmap& d = images.Down();
  // Here the checkerboard fills only the face pixels, white where x + y is even and grey where it
  // is odd. Glyph pixels survive on odd squares too, such as the red one at (2, 1).
  EXPECT_EQ(d.GetPixel(0, 0), kWhite);
  EXPECT_EQ(d.GetPixel(1, 0), kGrey);
  EXPECT_EQ(d.GetPixel(3, 3), kWhite);
  EXPECT_EQ(d.GetPixel(1, 1), kBlack);
  EXPECT_EQ(d.GetPixel(2, 1), kRed);
  EXPECT_EQ(d.GetPixel(1, 2), kWhite);
}

// A glyph drawn at twice the density: the derived looks keep it, with the
// emboss one layer pixel (two device pixels) off and the checkerboards of
// layer pixels, as at 1x.
TEST(GlyphImagesTest, ADenseGlyphKeepsItsDensityAndTheClassicPatterns) {
  constexpr std::array<const char*, 8> kRows2x{"00000000", "00000000", "00113300", "00113300",
                                               "00220000", "00220000", "00000000", "00000000"};
  const TBitmapResource dense{1, 4, 4, kPalette, kRows, kRows2x};
  TBitmap glyph(4, 4);
  // Replacing the image behind a 4 x 4 bitmap keeps its size in layer pixels while it now holds 8
  // x 8 device pixels.
  QtImageOf(glyph) = QtImageOfResource(dense, 2.0);
  TGlyphImages images(glyph, TGlyphColors{});
  EXPECT_EQ(images.GetSize(), (TSize{4, 4}));
  const QImage& disabled = QtImageOf(images.Disabled());
  EXPECT_DOUBLE_EQ(disabled.devicePixelRatio(), 2.0);
  EXPECT_EQ(disabled.size(), QSize(8, 8));
  // Halving the device position gives the layer pixel: (2, 2) lies in (1, 1), which is ink, and
  // (6, 5) lies in (3, 2), the highlight of the red pixel at (2, 1).
  EXPECT_EQ(disabled.pixel(2, 2), QtColorOf(kDark).rgb());
  EXPECT_EQ(disabled.pixel(6, 5), QtColorOf(kWhite).rgb()) << "highlight two device pixels off the ink";
  EXPECT_EQ(disabled.pixel(2, 6), QtColorOf(kGrey).rgb());
  const QImage& halftone = QtImageOf(images.Indeterminate());
  for (const auto& [x, y] : {std::pair{2, 2}, {3, 3}, {3, 2}})
    EXPECT_EQ(halftone.pixel(x, y), QtColorOf(kBlack).rgb()) << x << "," << y << " lie in one even layer pixel";
  // Device pixel (4, 2) halves to (2, 1), whose sum is 3. A checkerboard of device pixels would
  // have treated it as even.
  EXPECT_EQ(halftone.pixel(4, 2), QtColorOf(kGrey).rgb()) << "the next layer pixel is odd";
}

// How dark the disabled look is on the whole: each device pixel counted by
// how far it lies from the face towards the shadow (a highlight counts
// against), as a share of all device pixels. A smooth scaling keeps it; a
// smear, in which every blended edge pixel became shadow, makes it several
// times larger.
double ShadowShare(const QImage& image) {
  const double face = qGray(QtColorOf(kGrey).rgb()), shadow = qGray(QtColorOf(kDark).rgb());
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += (face - qGray(image.pixel(x, y))) / (face - shadow);
  return sum / (image.width() * image.height());
}

// On a screen between the drawings' densities (1.25, run so by a test entry
// of its own, and 1.5) the disabled look keeps the strokes of the drawing: as
// much of it is shadow as of the look made at 2x, where the colours are
// exact, not a smear in which every blended edge pixel became shadow.
TEST(GlyphImagesTest, ADisabledGlyphKeepsItsStrokesBetweenTheDrawingsDensities) {
  // A ring one pixel wide around a dot, drawn at 1x and at 2x.
  constexpr std::array<const char*, 8> kRing{"00000000", "01111100", "01000100", "01010100",
                                             "01000100", "01111100", "00000000", "00000000"};
  std::array<std::string, 16> doubled;
  std::array<const char*, 16> rows2x;
  for (std::size_t y = 0; y < 16; ++y) {
    for (const char c : std::string_view(kRing[y / 2])) doubled[y] += std::string(2, c);
    rows2x[y] = doubled[y].c_str();
  }
  const TBitmapResource ring{1, 8, 8, kPalette, kRing, rows2x};

  TGlyphImages images(ring, TGlyphColors{});
  const QImage& disabled = QtImageOf(images.Disabled());
  const qreal ratio = LayerPixelRatio();
  EXPECT_DOUBLE_EQ(disabled.devicePixelRatio(), ratio);
  EXPECT_EQ(disabled.size(), QSize(qRound(8 * ratio), qRound(8 * ratio)));
  TBitmap drawing2x(1, 1);
  QtImageOf(drawing2x) = QtImageOfResource(ring, 2.0);
  TGlyphImages exactImages(drawing2x, TGlyphColors{});
  const double exact = ShadowShare(QtImageOf(exactImages.Disabled()));
  EXPECT_NEAR(ShadowShare(disabled), exact, 0.15 * exact) << "at " << ratio;
}

TEST(GlyphImagesTest, AnEmptyGlyphGivesEmptyImages) {
  const TGlyphImages images(TBitmap(0, 0), TGlyphColors{});
  EXPECT_EQ(images.GetSize(), (TSize{0, 0}));
  EXPECT_FALSE(images.Normal().IsValid());
  EXPECT_FALSE(images.Down().IsValid());
}

}  // namespace

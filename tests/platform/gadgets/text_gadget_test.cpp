/*
 * Checks the text gadget by painting it into an off-screen bitmap and reading single pixels back.
 * Render is the shared path, and it sizes the bitmap from the gadget's current bounds, so these
 * must exist first: the border test sets them by hand, the alignment test gets them by inserting
 * the gadget into a window. The size test also needs a window, because the wanted size depends on
 * its font metrics.
 */
#include "platform/gadgets/text_gadget.h"

#include <gtest/gtest.h>

#include "platform/gdi/bitmap.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gdi/memory_dc.h"

namespace {

using TBorderStyle = TGadget::TBorderStyle;
using TAlign = TTextGadget::TAlign;

constexpr TColorRef kFace = RGB(192, 192, 192);
constexpr TColorRef kWhite = RGB(255, 255, 255);
constexpr TColorRef kGrey = RGB(128, 128, 128);
constexpr TColorRef kBlack = RGB(0, 0, 0);

TBitmap Render(TGadget& gadget) {
  const TSize size = gadget.GetBounds().Size();
  TBitmap bitmap(size.cx, size.cy);
  TMemoryDC dc;
  dc.SelectObject(bitmap);
  gadget.Paint(dc);
  // Takes the bitmap out of the context before it is handed back; a context keeps a selected
  // bitmap alive.
  dc.RestoreBitmap();
  return bitmap;
}

TEST(TextGadgetTest, BordersArePaintedInTheirStylesColours) {
  struct Pixel {
    int x, y;
    TColorRef colour;
  };
  struct {
    TBorderStyle style;
    // Expected border thickness. Embossed takes 3: an outer line at 0, a gap of face colour at 1
    // and an inner line at 2.
    int width;
    // Sampled in a 40 x 20 gadget, so the last pixel is (39, 19). The Embossed rectangles noted
    // below are x, y, width, height: (0,0,39,1) covers columns 0 to 38, hence white at (38, 0) but
    // face at (39, 0).
    std::vector<Pixel> pixels;
  } cases[] = {
      {TBorderStyle::None, 0, {{0, 0, kFace}, {39, 19, kFace}}},
      {TBorderStyle::Plain, 1, {{0, 0, kBlack}, {39, 0, kBlack}, {0, 19, kBlack}, {39, 19, kBlack}, {1, 1, kFace}}},
      {TBorderStyle::Raised, 1, {{0, 0, kWhite}, {20, 0, kWhite}, {0, 10, kWhite}, {39, 10, kGrey}, {20, 19, kGrey},
                                 {1, 1, kFace}}},
      {TBorderStyle::Recessed, 1, {{0, 0, kGrey}, {20, 0, kGrey}, {0, 10, kGrey}, {39, 10, kWhite}, {20, 19, kWhite},
                                   {1, 1, kFace}}},
      // Embossed, 40 x 20: highlight (0,0,39,1) (0,0,1,18) (2,17,36,1) (37,3,1,15);
      // shadow (2,2,35,1) (2,2,1,15) (1,19,38,1) (39,1,1,19).
      {TBorderStyle::Embossed, 3, {{0, 0, kWhite}, {38, 0, kWhite}, {39, 0, kFace}, {0, 17, kWhite}, {0, 18, kFace},
                                   {2, 2, kGrey}, {36, 2, kGrey}, {2, 16, kGrey}, {20, 17, kWhite}, {37, 3, kWhite},
                                   {37, 17, kWhite}, {1, 19, kGrey}, {39, 1, kGrey}, {39, 19, kGrey}, {0, 19, kFace},
                                   {1, 1, kFace}}},
  };
  for (const auto& c : cases) {
    TTextGadget gadget(1, c.style, TAlign::Left, 3, "");
    EXPECT_EQ(gadget.GetBorders().Left, c.width);
    gadget.SetBounds(TRect{0, 0, 40, 20});
    const TBitmap picture = Render(gadget);
    for (const Pixel& p : c.pixels)
      EXPECT_EQ(picture.GetPixel(p.x, p.y), p.colour) << "style " << int(c.style) << " at " << p.x << "," << p.y;
  }
}

TEST(TextGadgetTest, WantedSizeIsCharactersTimesTheWidestCharacterPlusBorders) {
  TGadgetWindow window;
  auto* gadget = new TTextGadget(1, TBorderStyle::Embossed, TAlign::Center, 4, "ab");
  window.Insert(*gadget);
  const TTextMetric metrics = window.GetFontMetrics();
  EXPECT_GE(metrics.tmMaxCharWidth, window.GetTextExtent("W").cx);
  // The width follows the 4 characters asked for, not the 2 in the text; the 6 is a border of 3 on
  // both sides.
  EXPECT_EQ(gadget->GetDesiredSize(), (TSize{4 * metrics.tmMaxCharWidth + 6, metrics.tmHeight + 6}));
}

// The columns of the inner rectangle that hold text-coloured pixels.
std::pair<int, int> InkColumns(const TBitmap& picture) {
  // Columns are scanned from left to right, so the first hit fixes first and later hits move last.
  // Both stay -1 when nothing black is found.
  int first = -1, last = -1;
  for (int x = 0; x < picture.Width(); ++x)
    for (int y = 0; y < picture.Height(); ++y)
      if (picture.GetPixel(x, y) == kBlack) {
        if (first < 0) first = x;
        last = x;
      }
  return {first, last};
}

TEST(TextGadgetTest, TextIsAlignedInTheInnerRectangle) {
  TGadgetWindow window;
  window.Attr.W = 400;
  window.Attr.H = 30;
  struct {
    TAlign align;
    bool nearLeft, nearRight;
  } cases[] = {{TAlign::Left, true, false}, {TAlign::Center, false, false}, {TAlign::Right, false, true}};
  for (const auto& c : cases) {
    // A border style without black lines is needed here, since InkColumns would take them for
    // text. Two narrow letters in a field for 20 leave enough spare room to tell the alignments
    // apart.
    auto* gadget = new TTextGadget(1, TBorderStyle::None, c.align, 20, "Il");
    window.Insert(*gadget);
    const auto [first, last] = InkColumns(Render(*gadget));
    const int width = gadget->GetBounds().Width();
    ASSERT_GE(first, 0) << "text drawn";
    // Near means within four columns of the edge: for a width of 100, first is 0 to 3 or last is
    // 96 to 99.
    EXPECT_EQ(first < 4, c.nearLeft) << int(c.align);
    EXPECT_EQ(last > width - 5, c.nearRight) << int(c.align);
    if (c.align == TAlign::Center) {
      // Centred ink has first + last equal to width - 1, such as 40 + 59 = 99 for a width of 100.
      // A slack of 4 in the sum allows a shift of 2 pixels.
      EXPECT_LE(std::abs((first + last) - (width - 1)), 4);
    }
    delete gadget;
  }
}

TEST(TextGadgetTest, SetTextCopiesTheTextAndNullIsEmpty) {
  TTextGadget gadget;
  char text[] = "abc";
  gadget.SetText(text);
  // Had the gadget kept the caller's pointer, GetText would now return "xbc".
  text[0] = 'x';
  EXPECT_STREQ(gadget.GetText(), "abc");
  gadget.SetText(nullptr);
  EXPECT_STREQ(gadget.GetText(), "");
}

}  // namespace

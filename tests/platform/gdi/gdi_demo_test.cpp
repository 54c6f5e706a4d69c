// The icon gadget's drawing done step by step with the context's calls: bands,
// a 7-point caption with a mnemonic, a glyph blit, restoring the objects. The
// picture is also saved for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gdi_canvas.h"
#include "platform/gdi/memory_dc.h"

namespace {

constexpr TColorRef kFace = RGB(192, 192, 192);
constexpr TColorRef kHighlight = RGB(255, 255, 255);
constexpr TColorRef kShadow = RGB(128, 128, 128);
constexpr TColorRef kBlack = RGB(0, 0, 0);
constexpr int kBw = 1, kBh = 1;

// The digits in the glyph rows index this palette: 0 is the dark blue ground, 1 the yellow 2 x 2
// square in the middle. The latched test finds the glyph by that yellow.
constexpr std::uint32_t kGlyphPalette[] = {RGB(0, 0, 128), RGB(255, 255, 0)};
const char* const kGlyphRows[] = {"0000", "0110", "0110", "0000"};
constexpr TBitmapResource kGlyph{1, 4, 4, kGlyphPalette, kGlyphRows};

void Band(TDC& dc, int x, int y, int w, int h, TColorRef color) {
  dc.FillSolidRect(TRect::FromSize(x, y, w, h), color);
}

// A framed, captioned tool box button at (0, 0), w by h, up or latched down,
// never pressed: the bevel is one line.
void PaintButton(TDC& dc, int w, int h, bool down, TBitmap& glyph, std::string_view caption) {
  const int t = 1;
  // SelectObject hands back the object it replaces. The old brush, pen and font are kept here and
  // selected again at the end, so the caller's context keeps its own.
  const TBrush oldBrush = dc.SelectObject(TBrush(down ? kShadow : kFace));
  const TPen oldPen = dc.SelectObject(TPen(down ? kShadow : kFace));
  dc.Rectangle(0, 0, w, h);
  // A negative height asks for a character height rather than a cell height. At 96 dots per inch,
  // 7 points give -MulDiv(7, 96, 72) = -9.
  const TFont oldFont = dc.SelectObject(
      TFont(-MulDiv(7, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, false, false, false,
            ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_SWISS, ""));
  const TSize text = dc.GetTextExtent(caption);
  // Moves the glyph and its frame up by half the text height to leave room for the caption below.
  // Only the height of the extent is used, so the ampersand in the caption does not matter here.
  const int dy = -(text.cy / 2);

  TRect r{kBw, kBh, w - kBw, h - kBh};
  Band(dc, r.left, r.top, r.Width(), t * kBh, down ? kShadow : kHighlight);
  Band(dc, r.left, r.top, t * kBw, r.Height(), down ? kShadow : kHighlight);
  // Only the raised button gets separate lower and right lines. Latched down, the fill is already
  // in the shadow colour. For 80 x 70, r shrinks to right 78 and bottom 68, the lines' own column
  // and row; the extra kBw in the width carries the lower line into the corner at (78, 68).
  if (!down) {
    r.bottom -= kBh;
    r.right -= kBw;
    Band(dc, r.left, r.bottom, r.Width() + kBw, kBh, kShadow);
    Band(dc, r.right, r.top, kBw, r.Height(), kShadow);
  }

  const int ox = (w - glyph.Width()) / 2, oy = (h - glyph.Height()) / 2;
  // The frame's outer edge lies two pixels outside the glyph. For a width of 80 and a 4-pixel
  // glyph, ox is 38, so f runs from 36 up to, but not including, 44.
  TRect f{ox - 2 * kBw, oy + dy - 2 * kBh, ox + glyph.Width() + 2 * kBw, oy + dy + glyph.Height() + 2 * kBh};
  Band(dc, f.left, f.top, f.Width(), t * kBh, down ? kHighlight : kShadow);
  Band(dc, f.left, f.top, t * kBw, f.Height(), down ? kHighlight : kShadow);
  f.bottom -= kBh;
  f.right -= kBw;
  Band(dc, f.left, f.bottom, f.Width() + kBw, kBh, down ? kBlack : kHighlight);
  Band(dc, f.right, f.top, kBw, f.Height(), down ? kBlack : kHighlight);

  if (!down) {
    TRect s{0, 0, w, h};
    // Puts the face colour back where light and dark lines meet, so this must follow the bevel
    // bands. For 80 x 70 the first pass repaints (78, 1) and (1, 68), the second (77, 2) and (2,
    // 67).
    for (int i = 0; i < t + 1; ++i) {
      s.Inflate(-kBw, -kBh);
      Band(dc, s.right - kBw, s.top, kBw, kBh, kFace);
      Band(dc, s.left, s.bottom - kBh, kBw, kBh, kFace);
    }
  }

  TMemoryDC memory(dc);
  memory.SelectObject(glyph);
  dc.BitBlt(ox, oy + dy, glyph.Width(), glyph.Height(), memory, 0, 0, SRCCOPY);

  dc.SetBkMode(TRANSPARENT);
  // f.bottom was reduced above and now names the frame's last row, so adding kBh starts the
  // caption area on the row just below it.
  dc.DrawText(caption, {kBw, f.bottom + kBh, w - kBw, h - kBh}, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  dc.SelectObject(oldFont);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

// A non-empty environment variable wins over the directory compiled in by the macro of the same
// name; one that is set but empty counts as not set.
std::string ScreenshotDir() {
  if (const char* dir = std::getenv("QV_SCREENSHOT_DIR"); dir && *dir) return dir;
  return QV_SCREENSHOT_DIR;
}

TEST(IconGadgetBands, RaisedButtonHasItsLinesAndCorners) {
  // Magenta is no colour of the button, so a spot PaintButton fails to cover cannot pass for face,
  // highlight or shadow.
  GdiCanvas canvas(80, 70, RGB(255, 0, 255));
  TBitmap glyph(kGlyph);
  const TFont before = canvas.dc.GetFont();
  PaintButton(canvas.dc, 80, 70, false, glyph, "&General");
  for (int x = 2; x < 78; ++x) EXPECT_EQ(canvas.bitmap.GetPixel(x, 1), kHighlight) << x;
  for (int y = 2; y < 68; ++y) EXPECT_EQ(canvas.bitmap.GetPixel(1, y), kHighlight) << y;
  for (int x = 2; x < 78; ++x) EXPECT_EQ(canvas.bitmap.GetPixel(x, 68), kShadow) << x;
  for (int y = 2; y < 68; ++y) EXPECT_EQ(canvas.bitmap.GetPixel(78, y), kShadow) << y;
  // The outermost ring must be all face colour: two rows of 80 pixels make 160, two columns of 70
  // make 140. The four corner pixels are counted in both sums.
  EXPECT_EQ(canvas.Count(kFace, {0, 0, 80, 1}) + canvas.Count(kFace, {0, 69, 80, 70}), 160);
  EXPECT_EQ(canvas.Count(kFace, {0, 0, 1, 70}) + canvas.Count(kFace, {79, 0, 80, 70}), 140);
  for (const TPoint p : {TPoint{78, 1}, TPoint{1, 68}, TPoint{77, 2}, TPoint{2, 67}})
    EXPECT_EQ(canvas.bitmap.GetPixel(p.x, p.y), kFace) << p.x << ',' << p.y;
  EXPECT_EQ(canvas.dc.GetFont(), before);
  EXPECT_GT(canvas.Count(kBlack, {2, 40, 78, 68}), 20);  // the caption
}

TEST(IconGadgetBands, LatchedDownButtonInvertsTheBevels) {
  GdiCanvas canvas(80, 70, RGB(255, 0, 255));
  TBitmap glyph(kGlyph);
  PaintButton(canvas.dc, 80, 70, true, glyph, "&General");
  EXPECT_EQ(canvas.bitmap.GetPixel(0, 0), kShadow);
  EXPECT_EQ(canvas.bitmap.GetPixel(40, 1), kShadow);
  EXPECT_EQ(canvas.bitmap.GetPixel(78, 68), kShadow);
  // Glyph frame: the 4-pixel glyph sits at (38, oy + dy).
  const TRect glyphAt = canvas.BoundsOf(RGB(255, 255, 0));
  EXPECT_EQ(glyphAt.Width(), 2);
  // The yellow square starts one pixel inside the glyph on both axes, so stepping back by one
  // gives the glyph's corner. This oy already contains the upward shift for the caption, whose
  // size depends on the font.
  const int ox = glyphAt.left - 1, oy = glyphAt.top - 1;
  EXPECT_EQ(ox, 38);
  EXPECT_EQ(canvas.bitmap.GetPixel(ox - 2, oy - 2), kHighlight);
  EXPECT_EQ(canvas.bitmap.GetPixel(ox + 5, oy + 5), kBlack);
  EXPECT_EQ(canvas.bitmap.GetPixel(ox + 5, oy), kBlack);
}

TEST(GdiDemo, SavesAPictureOfTheDrawingCalls) {
  GdiCanvas canvas(300, 90, kFace);
  TBitmap glyph(kGlyph);
  PaintButton(canvas.dc, 80, 70, false, glyph, "&General");
  // PaintButton draws from (0, 0), so moving the origin places the second button at x 90 to 169
  // without changing its coordinates.
  canvas.dc.SetViewportOrg({90, 0});
  PaintButton(canvas.dc, 80, 70, true, glyph, "P&enwright 5.x");
  canvas.dc.SetViewportOrg({180, 0});
  canvas.dc.SetBkMode(OPAQUE);
  canvas.dc.SetBkColor(RGB(192, 192, 192));
  canvas.dc.SetTextColor(RGB(0, 0, 0));
  canvas.dc.SelectObject(TFont(10));
  canvas.dc.FillSolidRect({0, 0, 110, 20}, RGB(192, 192, 192));
  canvas.dc.TextOut(4, 3, "Opaque text");
  canvas.dc.SetBkMode(TRANSPARENT);
  canvas.dc.TextOut(4, 23, "Transparent \xE9\x80");
  canvas.dc.SelectObject(TPen(kShadow, 2));
  canvas.dc.FillSolidRect({10, 45, 17, 60}, RGB(192, 192, 192));
  canvas.dc.MoveTo(16, 59);
  canvas.dc.LineTo(16, 45);
  canvas.dc.SelectObject(TPen(kHighlight, 2));
  // There is no MoveTo here: the line goes on from (16, 45), where the previous LineTo ended, so
  // the order of these calls shapes the figure.
  canvas.dc.LineTo(10, 52);
  canvas.dc.SetViewportOrg({0, 0});
  canvas.dc.SetTextColor(RGB(0, 0, 128));
  canvas.dc.DrawText("Dr&awText centred", {180, 72, 300, 90}, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  EXPECT_TRUE(canvas.bitmap.SavePng(ScreenshotDir() + "/gdi_demo.png"));
}

}  // namespace

/*
 * Draws through device contexts and checks the outcome pixel by pixel. A typical test builds a
 * GdiCanvas, selects objects or sets modes on its dc, draws, and then asks the canvas for the
 * bounds, count or picture of one exact colour. The MakePainterDC tests put a context on a
 * QPainter instead and read the QImage beneath it, while the font tests inspect the QFont that
 * QtFontOf returns. Rectangles are half-open throughout: right and bottom lie just outside.
 * Contexts are made afresh in each test, but QUORVANE_TEXT belongs to the whole process, so the
 * test that changes it has to set it back.
 */
#include "platform/gdi/dc.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include "gdi_canvas.h"
#include "platform/gdi/gdi_bridge.h"

namespace {

// The canvas matches colours exactly, so a blended or smoothed pixel counts as none of these. That
// is what lets the counts below prove that edges are sharp.
constexpr TColorRef kWhite = RGB(255, 255, 255);
constexpr TColorRef kBlack = RGB(0, 0, 0);
constexpr TColorRef kRed = RGB(255, 0, 0);
constexpr TColorRef kGreen = RGB(0, 255, 0);
constexpr TColorRef kBlue = RGB(0, 0, 255);

TEST(TDC, FillRectPaintsExactlyItsPixels) {
  // The last two rectangles hang over the 20 x 20 canvas: {15, 15, 25, 25} leaves 5 x 5 = 25
  // visible pixels and {-3, -3, 2, 2} leaves 2 x 2 = 4. Bounds and count are both checked, since
  // bounds alone would miss holes.
  const TRect rows[] = {{2, 3, 7, 9}, {0, 0, 1, 1}, {15, 15, 25, 25}, {-3, -3, 2, 2}};
  for (const TRect& r : rows) {
    GdiCanvas canvas(20, 20, kBlack);
    canvas.dc.FillRect(r, TBrush(kRed));
    const TRect visible{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, 20), std::min(r.bottom, 20)};
    EXPECT_EQ(canvas.BoundsOf(kRed), visible);
    EXPECT_EQ(canvas.Count(kRed, {0, 0, 20, 20}), visible.Width() * visible.Height());
  }
}

TEST(TDC, FillRectOfAnEmptyOrReversedRectanglePaintsNothing) {
  GdiCanvas canvas(10, 10, kBlack);
  // Painting nothing still counts as success. The first rectangle has no width; the second has its
  // corners swapped and must not be turned round into {2, 2, 8, 8}.
  EXPECT_TRUE(canvas.dc.FillSolidRect({5, 5, 5, 8}, kRed));
  EXPECT_TRUE(canvas.dc.FillSolidRect({8, 8, 2, 2}, kRed));
  EXPECT_EQ(canvas.Count(kRed, {0, 0, 10, 10}), 0);
}

TEST(TDC, PatBltFillsWithTheSelectedBrush) {
  GdiCanvas canvas(10, 10, kBlack);
  canvas.dc.SelectObject(TBrush(kGreen));
  EXPECT_TRUE(canvas.dc.PatBlt(1, 2, 3, 4));
  // PatBlt takes a width and a height, so 1 + 3 and 2 + 4 give the right and bottom edges 4 and 6.
  EXPECT_EQ(canvas.BoundsOf(kGreen), (TRect{1, 2, 4, 6}));
  // SRCCOPY needs a source, which PatBlt does not have, so the call has to report failure.
  EXPECT_FALSE(canvas.dc.PatBlt(1, 2, 3, 4, SRCCOPY));
}

TEST(TDC, RectangleKeepsItsOutlineInsideAndLeavesRightBottomOut) {
  GdiCanvas canvas(8, 7, kBlack);
  canvas.dc.SelectObject(TBrush(kGreen));
  canvas.dc.SelectObject(TPen(kRed));
  canvas.dc.Rectangle(1, 1, 6, 5);
  // The last outlined column is 5 and the last row 4, one short of the 6 and 5 passed in. The
  // green inside also prints as dots here, which is why its bounds are checked separately.
  EXPECT_EQ(canvas.Picture(kRed, {0, 0, 8, 7}),
            "........\n"
            ".xxxxx..\n"
            ".x...x..\n"
            ".x...x..\n"
            ".xxxxx..\n"
            "........\n"
            "........\n");
  EXPECT_EQ(canvas.BoundsOf(kGreen), (TRect{2, 2, 5, 4}));
}

TEST(TDC, RectangleWithAWidePenGrowsTheOutlineInward) {
  GdiCanvas canvas(8, 8, kBlack);
  canvas.dc.SelectObject(TBrush(kGreen));
  canvas.dc.SelectObject(TPen(kRed, 2));
  canvas.dc.Rectangle(0, 0, 7, 6);
  // Two pixels of outline on each side leave columns 2 to 4 and rows 2 to 3 for the brush. The red
  // count is therefore the full 42 pixels less those 6.
  EXPECT_EQ(canvas.BoundsOf(kGreen), (TRect{2, 2, 5, 4}));
  EXPECT_EQ(canvas.BoundsOf(kRed), (TRect{0, 0, 7, 6}));
  EXPECT_EQ(canvas.Count(kRed, {0, 0, 8, 8}), 7 * 6 - 3 * 2);
}

TEST(TDC, LinesLeaveOutTheirEndPoint) {
  GdiCanvas canvas(8, 6, kBlack);
  canvas.dc.SelectObject(TPen(kRed));
  canvas.dc.MoveTo(1, 1);
  // This line paints columns 1 to 4 only. The pixel at (5, 1) in the picture comes from the next
  // LineTo, which starts at the current position and so closes the corner.
  canvas.dc.LineTo(5, 1);
  canvas.dc.LineTo(5, 4);
  canvas.dc.MoveTo(0, 5);
  canvas.dc.LineTo(3, 2);
  EXPECT_EQ(canvas.Picture(kRed, {0, 0, 8, 6}),
            "........\n"
            ".xxxxx..\n"
            ".....x..\n"
            "..x..x..\n"
            ".x......\n"
            "x.......\n");
  // The end point is not painted, but the current position still moves onto it; joined lines
  // depend on that.
  EXPECT_EQ(canvas.dc.GetCurrentPosition(), (TPoint{3, 2}));
}

TEST(TDC, TwoPixelPenCoversThePointAndTheOneUpLeftOfIt) {
  // The arrow buttons: an edge at the last column and a diagonal to the middle
  // of the other edge, both two pixels wide.
  GdiCanvas canvas(7, 15, kBlack);
  canvas.dc.SelectObject(TPen(kRed, 2));
  canvas.dc.MoveTo(6, 14);
  canvas.dc.LineTo(6, 0);
  // Points 14 down to 1, each stamping rows y - 1 and y.
  EXPECT_EQ(canvas.BoundsOf(kRed), (TRect{5, 0, 7, 15}));
  // Columns 5 and 6 over 15 rows. Row 0 is covered although the end point (6, 0) is left out,
  // because point 1 stamps it as the pixel above.
  EXPECT_EQ(canvas.Count(kRed, {0, 0, 7, 15}), 2 * 15);

  canvas.dc.SelectObject(TPen(kGreen, 2));
  canvas.dc.MoveTo(6, 0);
  canvas.dc.LineTo(0, 7);
  const TRect diagonal = canvas.BoundsOf(kGreen);
  EXPECT_EQ(diagonal.left, 0);
  EXPECT_EQ(diagonal.top, 0);
  EXPECT_EQ(diagonal.bottom, 7);  // the end point (0, 7) stays out
  // The start point (6, 0) also stamps the column to its left. The row above it falls off the
  // canvas.
  EXPECT_EQ(canvas.bitmap.GetPixel(5, 0), kGreen);
}

TEST(TDC, OpaqueTextFillsItsCellAndTransparentTextDoesNot) {
  for (const int mode : {OPAQUE, TRANSPARENT}) {
    GdiCanvas canvas(60, 30, kRed);
    canvas.dc.SetBkMode(mode);
    canvas.dc.SetBkColor(kWhite);
    canvas.dc.SetTextColor(kBlue);
    canvas.dc.SelectObject(TFont(-12, 0, 0, 0, FW_NORMAL, false, false, false, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_SWISS, ""));
    // Measured after the font is selected, because the extent depends on the font the context
    // holds.
    const TSize extent = canvas.dc.GetTextExtent("Hello");
    canvas.dc.TextOut(5, 4, "Hello");
    const TRect cell = TRect::FromSize(5, 4, extent.cx, extent.cy);
    const int ink = canvas.Count(kBlue, cell);
    // Guards the sums below: with no ink at all, the transparent case would still add up, the
    // whole cell being red.
    EXPECT_GT(ink, 20) << mode;
    EXPECT_EQ(canvas.BoundsOf(kBlue).left >= cell.left && canvas.BoundsOf(kBlue).bottom <= cell.bottom, true);
    // Glyphs are drawn in whole pixels: the cell holds text colour and one
    // background colour, nothing in between.
    const TColorRef background = mode == OPAQUE ? kWhite : kRed;
    EXPECT_EQ(ink + canvas.Count(background, cell), cell.Width() * cell.Height()) << mode;
    // Counts over the whole canvas, so an opaque background that spilled past the cell would show
    // up here even though the cell itself adds up.
    EXPECT_EQ(canvas.Count(kWhite, {0, 0, 60, 30}), mode == OPAQUE ? cell.Width() * cell.Height() - ink : 0);
  }
}

TEST(TDC, ExtTextOutOpaqueRectangleAndClipping) {
  GdiCanvas canvas(80, 30, kRed);
  canvas.dc.SetBkMode(TRANSPARENT);
  canvas.dc.SetBkColor(kWhite);
  canvas.dc.SetTextColor(kBlue);
  const TRect box{2, 2, 20, 20};
  // ETO_OPAQUE fills the box with the background colour even though the mode is TRANSPARENT. The
  // text is wider than the box, so ETO_CLIPPED has something to cut off.
  canvas.dc.ExtTextOut(4, 4, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWWWWWW");
  EXPECT_EQ(canvas.BoundsOf(kWhite), box);
  const TRect ink = canvas.BoundsOf(kBlue);
  EXPECT_FALSE(ink.IsEmpty());
  EXPECT_LE(ink.right, box.right);
  EXPECT_EQ(canvas.Count(kBlue, {20, 0, 80, 30}), 0);
}

TEST(TDC, DrawTextCentresOneLineWithIntegerRounding) {
  GdiCanvas canvas(100, 40, kRed);
  canvas.dc.SetBkColor(kWhite);
  canvas.dc.SetTextColor(kBlack);
  const TRect box{10, 5, 91, 36};
  // Measured without the ampersand, since DrawText consumes it as a prefix and it takes up no room
  // in the centred line.
  const TSize extent = canvas.dc.GetTextExtent("Title");
  const int height = canvas.dc.DrawText("Ti&tle", box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  EXPECT_EQ(height, extent.cy);
  // In opaque mode the background shows exactly where the text was placed.
  const TRect placed = TRect::FromSize(box.left + (box.Width() - extent.cx) / 2,
                                       box.top + (box.Height() - extent.cy) / 2, extent.cx, extent.cy);
  // Ink may cover the last column or row of the background, so right and bottom take the larger
  // edge of the two colours. The box is 81 x 31, so an even extent leaves an odd remainder to
  // round: a width of 24 would give (81 - 24) / 2 = 28 and a left edge of 38.
  const TRect drawn{canvas.BoundsOf(kWhite).left, canvas.BoundsOf(kWhite).top,
                    std::max(canvas.BoundsOf(kWhite).right, canvas.BoundsOf(kBlack).right),
                    std::max(canvas.BoundsOf(kWhite).bottom, canvas.BoundsOf(kBlack).bottom)};
  EXPECT_EQ(drawn, placed);
}

TEST(TDC, DrawTextAlignsLeftAndRight) {
  for (const unsigned align : {DT_LEFT, DT_RIGHT}) {
    GdiCanvas canvas(100, 20, kRed);
    canvas.dc.SetBkColor(kWhite);
    const TSize extent = canvas.dc.GetTextExtent("Go");
    canvas.dc.DrawText("Go", {10, 0, 90, 20}, DT_SINGLELINE | align);
    const TRect white = canvas.BoundsOf(kWhite);
    EXPECT_EQ(white.top, 0);
    if (align == DT_LEFT) EXPECT_EQ(white.left, 10);
    else EXPECT_EQ(white.left, 90 - extent.cx);
  }
}

// Ink of text drawn transparently in black on white, rows below the baseline
// only: where an underline shows.
int InkBelowBaseline(std::string_view text, unsigned format) {
  GdiCanvas canvas(60, 20, kWhite);
  canvas.dc.SetBkMode(TRANSPARENT);
  canvas.dc.DrawText(text, {0, 0, 60, 20}, format | DT_SINGLELINE);
  // The text is drawn at the top of a rectangle starting at row 0, so the ascent is directly the
  // canvas row where the baseline ends. Descenders are counted as well as underlines.
  const int baseline = canvas.dc.GetTextMetrics().tmAscent;
  return canvas.Count(kBlack, {0, baseline, 60, 20});
}

TEST(TDC, DrawTextUnderlinesTheLetterAfterAmpersand) {
  EXPECT_EQ(InkBelowBaseline("Dialog", DT_NOPREFIX), InkBelowBaseline("Dialog", 0));
  // Compared with the plain word and not with zero, because the "g" already puts ink below the
  // baseline.
  EXPECT_GT(InkBelowBaseline("&Dialog", 0), InkBelowBaseline("Dialog", 0));
  EXPECT_GT(InkBelowBaseline("Dia&log", 0), InkBelowBaseline("Dialog", 0));
}

TEST(TDC, DoubledAmpersandShowsOneAndNoPrefixShowsThemAll) {
  const auto picture = [](std::string_view text, unsigned format) {
    GdiCanvas canvas(60, 20, kWhite);
    canvas.dc.DrawText(text, {0, 0, 60, 20}, format | DT_SINGLELINE);
    return canvas.Picture(kBlack, {0, 0, 60, 20});
  };
  EXPECT_EQ(picture("A&&B", 0), picture("A&B", DT_NOPREFIX));
  // Without DT_NOPREFIX the single ampersand disappears and underlines the B, so the pictures have
  // to differ.
  EXPECT_NE(picture("A&B", 0), picture("A&B", DT_NOPREFIX));
}

TEST(TDC, DrawTextWrapsWordsOnRequest) {
  GdiCanvas canvas(60, 60, kWhite);
  const int line = canvas.dc.GetTextMetrics().tmHeight;
  // Neither DT_SINGLELINE nor DT_WORDBREAK is given, so the spaces must not start new lines; the
  // returned height stays under two lines.
  const int one = canvas.dc.DrawText("one two three", {0, 0, 60, 60}, DT_LEFT);
  EXPECT_GE(one, line);
  EXPECT_LT(one, 2 * line);
  GdiCanvas wrapped(60, 60, kWhite);
  // Half the width plus DT_WORDBREAK forces at least one break. The ink check that follows proves
  // that a second line was really drawn, not just added to the returned height.
  EXPECT_GE(wrapped.dc.DrawText("one two three four", {0, 0, 30, 60}, DT_WORDBREAK), 2 * line);
  EXPECT_GT(wrapped.Count(kBlack, {0, line, 30, 2 * line}), 0);
}

TEST(TDC, DrawTextStaysInsideItsRectangleUnlessNoClip) {
  for (const bool noClip : {false, true}) {
    GdiCanvas canvas(100, 20, kWhite);
    canvas.dc.DrawText("WWWWWWWWWW", {0, 0, 20, 20}, DT_SINGLELINE | (noClip ? DT_NOCLIP : 0u));
    EXPECT_EQ(canvas.Count(kBlack, {20, 0, 100, 20}) > 0, noClip);
  }
}

TEST(TDC, ClipRectangleBoundsEveryDrawing) {
  GdiCanvas canvas(20, 20, kBlack);
  canvas.dc.IntersectClipRect({5, 5, 15, 15});
  // A second intersection narrows the first: {5, 5, 15, 15} with {0, 0, 10, 10} leaves {5, 5, 10,
  // 10}.
  canvas.dc.IntersectClipRect({0, 0, 10, 10});
  canvas.dc.FillSolidRect({0, 0, 20, 20}, kRed);
  EXPECT_EQ(canvas.BoundsOf(kRed), (TRect{5, 5, 10, 10}));
  // The bitmap does have a pixel here, but reading obeys the clip just as drawing does.
  EXPECT_EQ(canvas.dc.GetPixel(2, 2), CLR_INVALID);
  // SelectClipRect replaces the clip. Had it intersected with {5, 5, 10, 10}, nothing would be
  // left and no green would appear.
  canvas.dc.SelectClipRect({0, 0, 2, 2});
  canvas.dc.FillSolidRect({0, 0, 20, 20}, kGreen);
  EXPECT_EQ(canvas.BoundsOf(kGreen), (TRect{0, 0, 2, 2}));
  canvas.dc.RemoveClipRect();
  canvas.dc.FillSolidRect({18, 18, 20, 20}, kBlue);
  EXPECT_EQ(canvas.BoundsOf(kBlue), (TRect{18, 18, 20, 20}));
}

TEST(TDC, OriginsShiftLogicalCoordinates) {
  GdiCanvas canvas(20, 20, kBlack);
  canvas.dc.SetWindowOrg({3, 2});
  canvas.dc.SetViewportOrg({10, 10});
  // A device coordinate is logical minus window origin plus viewport origin: 3 - 3 + 10 = 10 on
  // the left and 5 - 3 + 10 = 12 on the right.
  canvas.dc.FillSolidRect({3, 2, 5, 4}, kRed);
  EXPECT_EQ(canvas.BoundsOf(kRed), (TRect{10, 10, 12, 12}));
  EXPECT_EQ(canvas.dc.GetPixel(3, 2), kRed);
  canvas.dc.IntersectClipRect({3, 2, 4, 3});  // clip given in logical units
  canvas.dc.FillSolidRect({0, 0, 20, 20}, kGreen);
  EXPECT_EQ(canvas.BoundsOf(kGreen), (TRect{10, 10, 11, 11}));
}

TEST(TDC, BitBltCopiesExactPixels) {
  GdiCanvas source(10, 10, kBlack);
  source.dc.FillSolidRect({2, 2, 4, 5}, kRed);
  // Three different channel values, so a copy that swapped or rounded channels would not match.
  source.dc.FillSolidRect({4, 2, 6, 5}, RGB(1, 2, 3));
  GdiCanvas target(20, 20, kWhite);
  EXPECT_TRUE(target.dc.BitBlt(10, 11, 4, 3, source.dc, 2, 2, SRCCOPY));
  EXPECT_EQ(target.BoundsOf(kRed), (TRect{10, 11, 12, 14}));
  EXPECT_EQ(target.BoundsOf(RGB(1, 2, 3)), (TRect{12, 11, 14, 14}));
  EXPECT_EQ(target.Count(kWhite, {0, 0, 20, 20}), 400 - 12);
}

TEST(TDC, BitBltWithinOneContextOverlapping) {
  GdiCanvas canvas(10, 1, kBlack);
  for (int x = 0; x < 5; ++x) canvas.dc.FillSolidRect({x, 0, x + 1, 1}, RGB(x, 0, 0));
  // Columns 0 to 4 go to 2 to 6, so 2 to 4 are both read and written. Copying in place from left
  // to right would reread overwritten pixels and give 0, 1, 0, 1, 0 instead of 0 to 4.
  canvas.dc.BitBlt(2, 0, 5, 1, canvas.dc, 0, 0);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(canvas.dc.GetPixel(x + 2, 0), RGB(x, 0, 0));
}

TEST(TDC, BitBltRefusesWhatItCannotDo) {
  GdiCanvas target(4, 4, kWhite);
  // No bitmap is selected into this context, so it can be neither the source of a copy nor a
  // surface to fill or read.
  TMemoryDC empty;
  EXPECT_FALSE(target.dc.BitBlt(0, 0, 2, 2, empty, 0, 0));
  EXPECT_FALSE(target.dc.BitBlt(0, 0, 2, 2, target.dc, 0, 0, PATCOPY));
  EXPECT_FALSE(empty.FillSolidRect({0, 0, 2, 2}, kRed));
  EXPECT_EQ(empty.GetPixel(0, 0), CLR_INVALID);
}

TEST(TDC, SelectObjectHandsBackWhatItReplaces) {
  TMemoryDC dc;
  // The replaced object comes back as a value that can be selected again. This first call also
  // pins the default brush, white; the pen below does the same for one-pixel black.
  const TBrush white = dc.SelectObject(TBrush(kRed));
  EXPECT_EQ(white, TBrush(kWhite));
  EXPECT_EQ(dc.SelectObject(white), TBrush(kRed));
  const TPen black = dc.SelectObject(TPen(kRed, 2));
  EXPECT_EQ(black, TPen(kBlack, 1));
  const TFont original = dc.GetFont();
  const TFont small(7);
  EXPECT_EQ(dc.SelectObject(small), original);
  EXPECT_EQ(dc.GetFont(), small);
  dc.SelectObject(TBrush(kGreen));
  // Goes back to the defaults of a new context, not to the previous selection: brush, pen and font
  // have all been changed by now.
  dc.RestoreObjects();
  EXPECT_EQ(dc.GetBrush(), TBrush(kWhite));
  EXPECT_EQ(dc.GetPen(), TPen(kBlack));
  EXPECT_EQ(dc.GetFont(), original);
}

TEST(TDC, RestoreDCReturnsToASavedLevel) {
  TMemoryDC dc;
  dc.SetTextColor(kRed);
  const int first = dc.SaveDC();
  dc.SetTextColor(kGreen);
  dc.SelectObject(TPen(kGreen, 3));
  dc.SetWindowOrg({4, 4});
  const int second = dc.SaveDC();
  dc.SetTextColor(kBlue);
  dc.SetBkMode(TRANSPARENT);
  EXPECT_EQ(second, first + 1);
  // Without an argument the latest save is restored and used up, so text colour and background
  // mode return to what they were at the second SaveDC.
  EXPECT_TRUE(dc.RestoreDC());
  EXPECT_EQ(dc.GetTextColor(), kGreen);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  EXPECT_TRUE(dc.RestoreDC(first));
  EXPECT_EQ(dc.GetTextColor(), kRed);
  EXPECT_EQ(dc.GetPen(), TPen(kBlack));
  EXPECT_EQ(dc.GetWindowOrg(), (TPoint{0, 0}));
  // Restoring the first level emptied the stack, so both a plain restore and one to an unknown
  // level fail.
  EXPECT_FALSE(dc.RestoreDC());
  EXPECT_FALSE(dc.RestoreDC(5));
}

TEST(TDC, SevenPointFontIsNinePixelsAtNinetySixDots) {
  TMemoryDC dc;
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
  // 7 * 96 / 72 is 9.33, which MulDiv rounds to 9. The minus sign asks for a character height,
  // while a positive height means the whole cell.
  const int height = -MulDiv(7, dc.GetDeviceCaps(LOGPIXELSY), 72);
  const TFont font(height, 0, 0, 0, FW_NORMAL, false, false, false, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                   CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "");
  EXPECT_EQ(height, -9);
  EXPECT_EQ(QtFontOf(font).pixelSize(), 9);
  EXPECT_EQ(QtFontOf(font).family(), "Liberation Sans");
  dc.SelectObject(font);
  const TTextMetric tm = dc.GetTextMetrics();
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(dc.GetTextExtent("Go").cy, tm.tmHeight);
  EXPECT_GT(tm.tmAveCharWidth, 0);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
}

TEST(TDC, TextExtentIsTheSumOfItsCharacters) {
  TMemoryDC dc;
  dc.SelectObject(TFont(10));
  EXPECT_EQ(dc.GetTextExtent("").cx, 0);
  // "AV" and "Te" are pairs that kerning would pull together, so equal sums show that it is off.
  // Code that adds up widths character by character relies on this.
  EXPECT_EQ(dc.GetTextExtent("AV").cx, dc.GetTextExtent("A").cx + dc.GetTextExtent("V").cx);
  EXPECT_EQ(dc.GetTextExtent("Te").cx, dc.GetTextExtent("T").cx + dc.GetTextExtent("e").cx);
  const std::string_view caption = "P&enwright 5.x Title Bars";
  int sum = 0;
  for (std::size_t i = 0; i < caption.size(); ++i) sum += dc.GetTextExtent(caption.substr(i, 1)).cx;
  EXPECT_EQ(dc.GetTextExtent(caption).cx, sum);
}

TEST(TFont, DescriptionsBecomeToolkitFonts) {
  const TFont bold(-13, 0, 0, 0, FW_BOLD, true, true, false, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_ROMAN, "");
  const QFont q = QtFontOf(bold);
  EXPECT_EQ(q.pixelSize(), 13);
  EXPECT_EQ(q.weight(), QFont::Bold);
  EXPECT_TRUE(q.italic());
  EXPECT_TRUE(q.underline());
  EXPECT_EQ(q.family(), "Liberation Serif");
  EXPECT_EQ(QtFontOf(TFont(10, "DejaVu Sans")).family(), "DejaVu Sans");
  // A lone size is in points at 96 dots per inch: 10 * 96 / 72 = 13.33 gives 13 pixels, and 8
  // points, 10.67, gives 11.
  EXPECT_EQ(QtFontOf(TFont(10)).pixelSize(), 13);  // 10 points
  EXPECT_EQ(QtFontOf(TFont()).pixelSize(), 11);    // 8 points
}

// Text is smoothed and hinted as the desktop's fontconfig says, unless the
// font asks for a quality or QUORVANE_TEXT=classic asks for the classic look.
TEST(TFont, TextFollowsTheDesktopUnlessAQualityOrTheClassicLookIsAsked) {
  // The style strategy can carry other flags too, so only these two bits are compared. Zero means
  // that neither is set and the choice is left to the desktop.
  constexpr int kSmoothing = QFont::NoAntialias | QFont::PreferAntialias;
  constexpr int kAsTheDesktopSays = 0;
  struct {
    int quality;
    const char* look;
    int smoothing;
    QFont::HintingPreference hinting;
  } cases[] = {
      {DEFAULT_QUALITY, nullptr, kAsTheDesktopSays, QFont::PreferDefaultHinting},
      {PROOF_QUALITY, "", kAsTheDesktopSays, QFont::PreferDefaultHinting},
      {DEFAULT_QUALITY, "smooth", kAsTheDesktopSays, QFont::PreferDefaultHinting},
      {NONANTIALIASED_QUALITY, nullptr, QFont::NoAntialias, QFont::PreferDefaultHinting},
      {ANTIALIASED_QUALITY, "classic", QFont::PreferAntialias, QFont::PreferFullHinting},
      {DEFAULT_QUALITY, "classic", QFont::NoAntialias, QFont::PreferFullHinting},
      {PROOF_QUALITY, "classic", QFont::NoAntialias, QFont::PreferFullHinting},
  };
  for (const auto& c : cases) {
    // The variable changes between cases in one process, so QtFontOf has to look at it on each
    // call; a value remembered from the first call would fail the later cases. In the classic look
    // an explicit antialiased quality still decides the smoothing, but hinting becomes full
    // regardless.
    if (c.look)
      setenv("QUORVANE_TEXT", c.look, 1);
    else
      unsetenv("QUORVANE_TEXT");
    const QFont q = QtFontOf(TFont(-12, 0, 0, 0, FW_NORMAL, false, false, false, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, c.quality, FF_SWISS, ""));
    EXPECT_EQ(int(q.styleStrategy()) & kSmoothing, c.smoothing) << c.quality << ' ' << (c.look ? c.look : "unset");
    EXPECT_EQ(q.hintingPreference(), c.hinting) << c.quality << ' ' << (c.look ? c.look : "unset");
  }
  setenv("QUORVANE_TEXT", "classic", 1);  // as the suite runs
}

TEST(TFont, PositiveHeightIsACellTheFontFits) {
  for (const int cell : {10, 13, 16, 24}) {
    const TFont font(cell, 0, 0, 0, FW_NORMAL, false, false, false, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "");
    TMemoryDC dc;
    dc.SelectObject(font);
    const int h = dc.GetTextMetrics().tmHeight;
    // The font may fall short of the cell by up to two pixels but may not exceed it: for a cell of
    // 16, heights 14 to 16 pass.
    EXPECT_LE(h, cell);
    EXPECT_GE(h, cell - 2) << cell;
  }
}

TEST(MakePainterDC, DrawsThroughThePainterAndLeavesItsStateAlone) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::green, 5));
  // Set before the translation, so the clip stays at image columns 0 to 9 and does not move with
  // it.
  painter.setClipRect(QRect(0, 0, 10, 20));
  painter.translate(2, 0);
  const std::unique_ptr<TDC> dc = MakePainterDC(painter);
  dc->SetWindowOrg({0, 1});
  // The window origin moves the fill to rows 0 and 1, the translation to columns 2 to 16, and the
  // painter's clip cuts it after column 9.
  dc->FillSolidRect({0, 1, 15, 3}, kRed);
  EXPECT_EQ(dc->GetPixel(0, 1), kRed);
  EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
  EXPECT_EQ(painter.pen().width(), 5);
  EXPECT_EQ(painter.transform(), QTransform::fromTranslate(2, 0));
  painter.end();
  // The painter's translation and clip applied beneath the context's.
  EXPECT_EQ(image.pixel(2, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(9, 1), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(10, 0), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
}

// A fill through a painter lands where the same fill on a bitmap of the
// context's own lands, whatever origins and clip the context has and
// whether or not the painter smooths its edges.
TEST(MakePainterDC, FillsLandWhereTheyLandOnABitmap) {
  struct {
    TPoint windowOrg, viewportOrg;
    TRect clip;  // empty: none
    TRect fill;
  } cases[] = {
      {{0, 0}, {0, 0}, {}, {2, 3, 9, 7}},
      {{3, 2}, {10, 10}, {}, {3, 2, 8, 6}},
      {{0, 0}, {0, 0}, {4, 4, 12, 12}, {0, 0, 20, 20}},
      {{0, 0}, {5, 5}, {0, 0, 4, 3}, {-2, -2, 10, 10}},
      {{0, 0}, {0, 0}, {15, 15, 18, 18}, {0, 0, 5, 5}},
  };
  for (const bool smooth : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "fill " << c.fill.left << "," << c.fill.top << " smooth " << smooth);
      GdiCanvas expected(20, 20, kBlack);
      QImage image(20, 20, QImage::Format_RGB32);
      image.fill(Qt::black);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing, smooth);
      const std::unique_ptr<TDC> dc = MakePainterDC(painter);
      // Both contexts get identical calls, with the origins ahead of the clip because the clip is
      // given in logical units. In the fourth case the clip {0, 0, 4, 3} thus lands at {5, 5, 9,
      // 8}, which is all that remains of the larger fill.
      for (TDC* each : {static_cast<TDC*>(&expected.dc), dc.get()}) {
        each->SetWindowOrg(c.windowOrg);
        each->SetViewportOrg(c.viewportOrg);
        if (!c.clip.IsEmpty()) each->IntersectClipRect(c.clip);
        each->FillSolidRect(c.fill, kRed);
      }
      painter.end();
      // Asks of each pixel only whether it is pure red, so an edge blended by the smoothing
      // painter would differ from the bitmap.
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
          ASSERT_EQ(image.pixel(x, y) == qRgb(255, 0, 0), expected.bitmap.GetPixel(x, y) == kRed) << x << "," << y;
    }
}

// What a paint event asks for bounds what can show, with the clip
// rectangle; a context with no such area shows wherever its clip allows.
TEST(TDC, RectVisibleMeetsTheClipAndThePaintedArea) {
  QImage image(100, 40, QImage::Format_RGB32);
  QPainter painter(&image);
  // Two separate parts with a gap between them: testing against the bounding rectangle alone would
  // wrongly report the gap as visible.
  const QRegion area = QRegion(0, 0, 10, 10) + QRegion(80, 0, 10, 10);
  const std::unique_ptr<TDC> painted = MakePainterDC(painter, area);
  const std::unique_ptr<TDC> anywhere = MakePainterDC(painter);
  struct {
    TPoint viewportOrg;
    TRect clip;  // empty: none
    TRect rect;
    bool inArea, inClip;
  } cases[] = {
      {{0, 0}, {}, {0, 0, 5, 5}, true, true},
      {{0, 0}, {}, {30, 0, 60, 10}, false, true},   // between the two parts of the area
      {{0, 0}, {}, {9, 9, 12, 12}, true, true},     // a corner inside
      {{0, 0}, {}, {10, 0, 20, 10}, false, true},   // touching is not meeting
      {{75, 0}, {}, {5, 0, 8, 4}, true, true},      // logical, shifted into the second part
      {{0, 0}, {0, 20, 100, 40}, {0, 0, 5, 5}, false, false},
      {{0, 0}, {0, 0, 100, 40}, {0, 0, 0, 0}, false, false},  // an empty rectangle shows nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << " " << c.rect.right << "," << c.rect.bottom);
    // The two contexts serve all the cases, so the origin is set and the old clip removed each
    // time before a new one is intersected.
    for (TDC* dc : {painted.get(), anywhere.get()}) {
      dc->SetViewportOrg(c.viewportOrg);
      dc->RemoveClipRect();
      if (!c.clip.IsEmpty()) dc->IntersectClipRect(c.clip);
    }
    EXPECT_EQ(painted->RectVisible(c.rect), c.inArea);
    EXPECT_EQ(anywhere->RectVisible(c.rect), c.inClip);
  }
}

}  // namespace

/*
 * Paints icon buttons into bitmaps and checks them pixel by pixel: bevels, glyph frame, glyph,
 * caption and mark, raised, pressed, latched and disabled. Rendering does the painting in the
 * button's own coordinates, so the button needs its bounds first, from SetBounds in the fixture or
 * from the layout when its window is created. ToolBoxButtonTest sets states directly on a box
 * without a window, while the tests that press a button create the window and send it mouse
 * messages. Colours are compared exactly with the system's button colours.
 */
#include "shell/icon_gadget.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gdi/bitmap.h"
#include "platform/gadgets/control_bar.h"
#include "platform/gdi/memory_dc.h"
#include "platform/gdi/system_metrics.h"
#include "resources/ids.h"
#include "platform/gadgets/tool_box.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"

namespace {

using shell_test::Module;
using TType = TButtonGadget::TType;
using TState = TButtonGadget::TState;

// The colours the button is expected to paint with, taken from the system instead of fixed values,
// so the tests hold under any colour scheme.
const TColorRef kFace = GetSysColor(COLOR_BTNFACE);
const TColorRef kShadow = GetSysColor(COLOR_BTNSHADOW);
const TColorRef kHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
constexpr TColorRef kBlack = RGB(0, 0, 0);

// The gadget painted in its own coordinates onto a bitmap of its size.
struct Rendering {
  explicit Rendering(vmIconGadget& gadget)
      : bitmap(gadget.GetBounds().Width(), gadget.GetBounds().Height()) {
    dc.SelectObject(bitmap);
    // Magenta is none of the colours looked for, so a pixel the gadget fails to paint does not
    // pass for face or bevel.
    dc.FillSolidRect({0, 0, bitmap.Width(), bitmap.Height()}, RGB(255, 0, 255));
    gadget.Paint(dc);
  }
  TColorRef At(int x, int y) const { return bitmap.GetPixel(x, y); }
  // Whether image lies at (x, y) pixel for pixel.
  bool Shows(const TBitmap& image, int x, int y) const {
    // The image has to fit into the bitmap at (x, y); the caller sees to that.
    for (int iy = 0; iy < image.Height(); ++iy)
      for (int ix = 0; ix < image.Width(); ++ix)
        if (bitmap.GetPixel(x + ix, y + iy) != image.GetPixel(ix, iy)) return false;
    return true;
  }

  // Declared before dc, so that it is destroyed after the device context it is selected into.
  TBitmap bitmap;
  TMemoryDC dc;
};

// The same, painted again where the window asks: only clip, which starts
// in a colour the button never has.
struct ClippedRendering : Rendering {
  ClippedRendering(vmIconGadget& gadget, const TRect& clip) : Rendering(gadget) {
    // The whole button is already there from the base. Overwriting clip first means that whatever
    // the second Paint leaves out stays in this colour instead of showing the old, correct pixels.
    dc.FillSolidRect(clip, RGB(1, 2, 3));
    dc.IntersectClipRect(clip);
    gadget.Paint(dc);
  }
};

class ToolBoxButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    // The tests keep using this plain pointer after Insert and do not delete the button.
    button = new vmIconGadget(ids::IDB_TOOL_GENERAL, ids::CM_PAGE_GENERAL,
                              vmIconGadget::ShowCaption | vmIconGadget::FramedGlyph, "&General", TType::Exclusive,
                              true);
    box.Insert(*button);
    // Set by hand because the box has no window here. The fixed coordinates in the tests follow
    // from this size: 0 and 79 are the outer columns, 1 and 78 the bevel.
    button->SetBounds(TRect{0, 0, 80, 70});
  }
  // The glyph's top left as Paint places it: raised by half the caption.
  TPoint GlyphAt() {
    TMemoryDC measure;
    // The caption's font as the test expects it: 7 points at 96 dots per inch give 9, and the
    // minus sign asks for character height instead of cell height.
    measure.SelectObject(TFont(-MulDiv(7, 96, 72), 0, 0, 0, FW_NORMAL, false, false, false, ANSI_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_SWISS, {}));
    // Only the height is used, so the ampersand in the text does not matter.
    const int th = measure.GetTextExtent("&General").cy;
    const TPoint o = button->GetGlyphOrigin();
    // Integer division: a caption 11 pixels high raises the glyph by 5.
    return TPoint{o.x, o.y - th / 2};
  }

  TToolBox box{nullptr, 7, TToolBox::AS_MANY_AS_NEEDED, TGadgetWindow::TDirection::Horizontal, &Module()};
  vmIconGadget* button = nullptr;
};

TEST_F(ToolBoxButtonTest, RaisedButtonHasOneLineBevelAndFaceCorners) {
  const Rendering r(*button);
  // The line stops at 77, because 78 is the corner where it would meet the shadow. The other three
  // lines leave out their corners in the same way.
  for (int x = 1; x <= 77; ++x) EXPECT_EQ(r.At(x, 1), kHighlight) << "top line, x " << x;
  for (int y = 1; y <= 67; ++y) EXPECT_EQ(r.At(1, y), kHighlight) << "left line, y " << y;
  for (int x = 2; x <= 78; ++x) EXPECT_EQ(r.At(x, 68), kShadow) << "bottom line, x " << x;
  for (int y = 2; y <= 68; ++y) EXPECT_EQ(r.At(78, y), kShadow) << "right line, y " << y;
  // The outermost ring stays in the face colour, outside the bevel.
  for (int x = 0; x < 80; ++x) {
    EXPECT_EQ(r.At(x, 0), kFace);
    EXPECT_EQ(r.At(x, 69), kFace);
  }
  for (int y = 0; y < 70; ++y) {
    EXPECT_EQ(r.At(0, y), kFace);
    EXPECT_EQ(r.At(79, y), kFace);
  }
  // The two corners where highlight and shadow meet, and the pixel diagonally inside each. A
  // second bevel line would colour the inner ones.
  for (TPoint corner : {TPoint{78, 1}, TPoint{1, 68}, TPoint{77, 2}, TPoint{2, 67}})
    EXPECT_EQ(r.At(corner.x, corner.y), kFace) << corner.x << "," << corner.y;
}

TEST_F(ToolBoxButtonTest, GlyphFrameIsSunkIntoARaisedButton) {
  const Rendering r(*button);
  const TPoint g = GlyphAt();
  const TSize size = button->GetGlyphSize();
  ASSERT_EQ(size, (TSize{32, 32}));
  EXPECT_TRUE(r.Shows(*button->GetGlyphImage(), g.x, g.y));
  // The frame is two pixels out from the glyph with one pixel of gap. On the far side that is size
  // + 1: the glyph's last column is at 31, the gap at 32 and the frame at 33.
  EXPECT_EQ(r.At(g.x - 2, g.y - 2), kShadow) << "frame top left";
  EXPECT_EQ(r.At(g.x + 10, g.y - 2), kShadow) << "frame top";
  EXPECT_EQ(r.At(g.x - 2, g.y + 10), kShadow) << "frame left";
  EXPECT_EQ(r.At(g.x + 10, g.y + size.cy + 1), kHighlight) << "frame bottom";
  EXPECT_EQ(r.At(g.x + size.cx + 1, g.y + 10), kHighlight) << "frame right";
  EXPECT_EQ(r.At(g.x - 1, g.y + 10), kFace) << "gap between frame and glyph";
}

TEST_F(ToolBoxButtonTest, LatchedDownButtonIsDarkWithRaisedFrameAndGlyphInPlace) {
  // Taken while the button is still up, so the check at the end shows that latching does not move
  // the glyph.
  const TPoint g = GlyphAt();
  button->SetButtonState(TState::Down);
  const Rendering r(*button);
  const TSize size = button->GetGlyphSize();
  EXPECT_EQ(r.At(40, 1), kShadow) << "outer top";
  EXPECT_EQ(r.At(1, 35), kShadow) << "outer left";
  // Shadow is also the fill of a latched button, so this pixel shows that no highlight is drawn
  // there.
  EXPECT_EQ(r.At(40, 68), kShadow) << "no raised bottom line";
  EXPECT_EQ(r.At(78, 1), kShadow) << "no face corners when down";
  EXPECT_EQ(r.At(g.x + 10, g.y - 2), kHighlight) << "frame top";
  EXPECT_EQ(r.At(g.x - 2, g.y + 10), kHighlight) << "frame left";
  EXPECT_EQ(r.At(g.x + 10, g.y + size.cy + 1), kBlack) << "frame bottom";
  EXPECT_EQ(r.At(g.x + size.cx + 1, g.y + 10), kBlack) << "frame right";
  TBitmap* image = button->GetGlyphImage();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(r.Shows(*image, g.x, g.y)) << "latched-down image where the glyph was";
}

TEST_F(ToolBoxButtonTest, DisabledButtonShowsTheDisabledImageInEveryState) {
  button->SetEnabled(false);
  const TPoint g = GlyphAt();
  for (TState state : {TState::Up, TState::Down, TState::Indeterminate}) {
    // The state is set before the picture is asked for, so the painted glyph is compared with the
    // one the button reports for that same state.
    button->SetButtonState(state);
    const Rendering r(*button);
    EXPECT_TRUE(r.Shows(*button->GetGlyphImage(), g.x, g.y)) << int(state);
  }
}

TEST_F(ToolBoxButtonTest, CaptionLiesBelowTheGlyphFrameInTextColour) {
  const Rendering r(*button);
  const TPoint g = GlyphAt();
  const TRect glyph = TRect::FromSize(g.x, g.y, 32, 32);
  // The frame's lower line is at g.y + 33, so the caption may begin below g.y + 34.
  const int frameBottom = g.y + 32 + 2;
  int caption = 0, stray = 0;
  for (int y = 2; y < 68; ++y)
    for (int x = 2; x < 78; ++x) {
      // Black inside the glyph belongs to its picture and is not counted. The loops start at 2 and
      // end before 68 and 78 to stay inside the bevel.
      if (r.At(x, y) != kBlack || glyph.Contains({x, y})) continue;
      ++(y > frameBottom ? caption : stray);
    }
  EXPECT_GT(caption, 20) << "the caption is drawn under the frame";
  EXPECT_EQ(stray, 0) << "no text beside or above the glyph";
}

// A change of the mark alone repaints the mark's place alone, and what that
// paints is what the whole button shows there, marked or not, up or down.
TEST_F(ToolBoxButtonTest, TheMarksPlacePaintedAloneIsWhatTheWholeButtonShowsThere) {
  button->SetMarked(true);
  const Rendering marked(*button);
  // Starts inside out, so the first pixel found sets all four sides; if none is found it stays
  // empty and the assertion below catches it. Right and bottom are exclusive, hence x + 1 and y +
  // 1.
  TRect mark{1000, 1000, -1, -1};
  for (int y = 0; y < marked.bitmap.Height(); ++y)
    for (int x = 0; x < marked.bitmap.Width(); ++x)
      if (marked.At(x, y) == GetSysColor(COLOR_HIGHLIGHT))
        mark = {std::min(mark.left, x), std::min(mark.top, y), std::max(mark.right, x + 1), std::max(mark.bottom, y + 1)};
  ASSERT_FALSE(mark.IsEmpty()) << "the mark is drawn";
  // One pixel more on each side, so that the edge of the mark against its surroundings is compared
  // too.
  mark.Inflate(1, 1);
  for (TState state : {TState::Up, TState::Down})
    for (bool on : {true, false}) {
      button->SetButtonState(state);
      button->SetMarked(on);
      const Rendering whole(*button);
      const ClippedRendering part(*button, mark);
      for (int y = mark.top; y < mark.bottom; ++y)
        for (int x = mark.left; x < mark.right; ++x)
          ASSERT_EQ(part.At(x, y), whole.At(x, y)) << int(state) << on << " at " << x << "," << y;
    }
}

// Held down, an exclusive button's bevels are two lines thick; its glyph
// stays where it was, and it is dark from the moment the mouse goes down.
TEST(IconGadgetTest, PressedToolBoxButtonIsDarkWithATwoLineFrame) {
  TToolBox box(nullptr, 7, TToolBox::AS_MANY_AS_NEEDED, TGadgetWindow::TDirection::Horizontal, &Module());
  auto* button = new vmIconGadget(ids::IDB_TOOL_GENERAL, ids::CM_PAGE_GENERAL,
                                  vmIconGadget::ShowCaption | vmIconGadget::FramedGlyph, "&General",
                                  TType::Exclusive, true);
  box.Insert(*button);
  // The window is needed for the mouse messages below, and the layout gives the button its bounds.
  ASSERT_TRUE(box.Create());
  const TRect b = button->GetBounds();
  const Rendering up(*button);
  // An x of 0 stands for not found: it keeps the outer loop going, and the assertion after it
  // relies on it.
  TPoint g{};
  ASSERT_EQ(button->GetGlyphSize(), (TSize{32, 32}));
  // The raised button's glyph is found by its picture, one line inside its frame.
  for (int y = 0; y + 32 <= b.Height() && g.x == 0; ++y)
    for (int x = 0; x + 32 <= b.Width(); ++x)
      if (up.Shows(*button->GetGlyphImage(), x, y)) {
        g = {x, y};
        break;
      }
  ASSERT_NE(g.x, 0);
  // The gap is face while the button is up; pressed, the second frame line fills it.
  ASSERT_EQ(up.At(g.x - 1, g.y + 10), kFace);

  // The middle of the button in the box's coordinates, which is where the messages expect it,
  // unlike the renderings.
  const LPARAM middle = LPARAM(MAKELONG((b.left + b.right) / 2, (b.top + b.bottom) / 2));
  box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, middle);
  ASSERT_TRUE(button->IsPressed());
  const Rendering down(*button);
  EXPECT_EQ(down.At(b.Width() - 3, b.Height() - 3), kShadow) << "dark fill, no lower bevel";
  EXPECT_EQ(down.At(b.Width() - 2, 1), kShadow) << "no face corners while pressed";
  // Inset 1 is the former gap and inset 2 the line that was there before.
  for (int inset : {1, 2}) {
    EXPECT_EQ(down.At(g.x + 10, g.y - inset), kHighlight) << "frame top, line " << inset;
    EXPECT_EQ(down.At(g.x - inset, g.y + 10), kHighlight) << "frame left, line " << inset;
  }
  EXPECT_EQ(down.At(g.x + 10, g.y + 33), kBlack) << "frame bottom";
  EXPECT_EQ(down.At(g.x + 33, g.y + 10), kBlack) << "frame right";
  EXPECT_TRUE(down.Shows(*button->GetGlyphImage(), g.x, g.y)) << "the glyph does not move";
  box.SendMessage(WM_LBUTTONUP, 0, middle);
  ProcessPendingEvents();
  // Press and release on an exclusive button leave it latched.
  EXPECT_EQ(button->GetButtonState(), TState::Down);
}

TEST(IconGadgetTest, MarginsFollowTheOptions) {
  // Four different margins are passed in, so swapped sides would show. Only IconOnly by itself
  // keeps them; with a caption, a frame or no option at all the fixed 20, 12, 20, 12 apply.
  struct {
    std::uint16_t flags;
    TGadget::TMargins expected;
  } cases[] = {
      {vmIconGadget::IconOnly, {3, 4, 5, 6}},
      {vmIconGadget::IconOnly | vmIconGadget::ShowCaption, {20, 12, 20, 12}},
      {0, {20, 12, 20, 12}},
      {vmIconGadget::FramedGlyph, {20, 12, 20, 12}},
  };
  for (const auto& c : cases) {
    vmIconGadget g(ids::IDB_BAR_OPEN, ids::CM_FILEOPEN, c.flags, "", TType::Command, false, TState::Up, false,
                   TGadget::TMargins{3, 4, 5, 6});
    const TGadget::TMargins m = g.GetMargins();
    // Copied into arrays so that the four sides are compared in one go.
    EXPECT_EQ((std::array{m.Left, m.Top, m.Right, m.Bottom}),
              (std::array{c.expected.Left, c.expected.Top, c.expected.Right, c.expected.Bottom}))
        << c.flags;
    EXPECT_FALSE(g.GetNotchCorners());
    EXPECT_EQ(g.GetShadowStyle(), TButtonGadget::TShadowStyle::SingleShadow);
  }
}

TEST(IconGadgetTest, PressedControlBarButtonSinksWithItsGlyph) {
  TControlBar bar(nullptr, TGadgetWindow::TDirection::Horizontal, nullptr, &Module());
  // The size has to be set before Create, which makes the window with it.
  bar.Attr.W = 200;
  bar.Attr.H = 30;
  auto* open = new vmIconGadget(ids::IDB_BAR_OPEN, ids::CM_FILEOPEN, vmIconGadget::IconOnly, "", TType::Command,
                                true);
  bar.Insert(*open);
  ASSERT_TRUE(bar.Create());
  const TRect b = open->GetBounds();
  // Read while the button is up; the pressed glyph is measured against it.
  const TPoint origin = open->GetGlyphOrigin();
  const Rendering up(*open);
  EXPECT_TRUE(up.Shows(*open->GetGlyphImage(), origin.x, origin.y));

  const TPoint middle{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, LPARAM(MAKELONG(middle.x, middle.y)));
  ASSERT_TRUE(open->IsPressed());
  const Rendering down(*open);
  EXPECT_EQ(down.At(b.Width() / 2, 1), kShadow) << "top line";
  EXPECT_EQ(down.At(1, b.Height() / 2), kShadow) << "left line";
  // Unlike the tool box button, this one keeps its face colour when pressed, and its glyph moves.
  EXPECT_EQ(down.At(b.Width() - 2, b.Height() - 2), kFace) << "face fill, no lower bevel";
  EXPECT_TRUE(down.Shows(*open->GetGlyphImage(), origin.x + 1, origin.y + 1)) << "glyph one pixel right and down";
  // Releases the button before the bar goes away, so that the press is not left open.
  bar.SendMessage(WM_LBUTTONUP, 0, LPARAM(MAKELONG(middle.x, middle.y)));
  ProcessPendingEvents();
}

}  // namespace

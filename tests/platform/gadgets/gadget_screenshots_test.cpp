// Pictures of the bars, for a person to look at, each checked for what it
// shows: the buttons' states, the status bar's panes, the border styles.
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "gadget_fixture.h"
#include "platform/gdi/bitmap.h"
#include "platform/gadgets/button_gadget.h"
#include "platform/gadgets/control_bar.h"
#include "platform/gdi/memory_dc.h"
#include "platform/gadgets/separator_gadget.h"
#include "platform/gadgets/status_bar.h"
#include "platform/gadgets/text_gadget.h"
#include "platform/gadgets/tool_box.h"
#include "platform/window/window_bridge.h"
#include "support/screenshot.h"

namespace {

using namespace gadget_fixture;
using TType = TButtonGadget::TType;
using TState = TButtonGadget::TState;
using TBorderStyle = TGadget::TBorderStyle;

// The checks compare exact colours with no tolerance, so they hold only while the bars paint with
// these classic values.
constexpr TColorRef kFace = RGB(192, 192, 192);
constexpr TColorRef kShadow = RGB(128, 128, 128);
constexpr TColorRef kHighlight = RGB(255, 255, 255);
constexpr TColorRef kFrame = RGB(0, 0, 0);
// The middles of the fixture's glyphs: palette entries 4 and on.
constexpr TColorRef kMiddles[] = {RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(0, 160, 0),
                                  RGB(255, 255, 0), RGB(255, 0, 255), RGB(128, 128, 0)};

// Lays the window out for width, paints it, saves the picture and hands it
// back.
TBitmap Picture(TGadgetWindow& window, int width, const std::string& name) {
  // The window is not created here: the wanted size goes straight into Attr, and the layout runs
  // after that because the gadgets' bounds depend on it. Callers read GetBounds after this call,
  // so their checks and the picture share one layout.
  const TSize size = window.GetPreferredSize(width);
  window.Attr.W = size.cx;
  window.Attr.H = size.cy;
  window.LayoutSession();
  TBitmap picture(size.cx, size.cy);
  TMemoryDC dc;
  dc.SelectObject(picture);
  window.PaintGadgets(dc, TRect{0, 0, size.cx, size.cy});
  // The bitmap leaves the device context before it is saved and handed back, so no context still
  // holds it.
  dc.RestoreBitmap();
  EXPECT_TRUE(picture.SavePng(ScreenshotPath(name)));
  return picture;
}

// Gives the button a margin of one pixel on all four sides. The result is a bare new pointer,
// which the tests insert at once and do not delete themselves.
TButtonGadget* Button(int glyph, int id, TType type, bool enabled, TState state = TState::Up) {
  auto* button = new TButtonGadget(glyph, id, type, enabled, state);
  button->SetMargins(TGadget::TMargins{1, 1, 1, 1});
  return button;
}

// The cast is unchecked, so id must be that of a button already inserted in this window.
TButtonGadget& ButtonOf(TGadgetWindow& window, int id) {
  return *static_cast<TButtonGadget*>(window.GadgetWithId(id));
}

// A gadget's inner rectangle in its window's coordinates.
TRect InnerOf(const TGadget& gadget) {
  // The inner rectangle counts from the gadget's own top left, the bounds from the window's. An
  // inner rectangle of (4, 5, 34, 13) in a gadget at (100, 50) becomes (104, 55, 134, 63).
  const TRect inner = gadget.GetInnerRect();
  const TPoint at = gadget.GetBounds().TopLeft();
  return TRect{inner.left + at.x, inner.top + at.y, inner.right + at.x, inner.bottom + at.y};
}

// Whether anything but the face colour lies in r: a text drawn there.
bool HasInk(const TBitmap& picture, const TRect& r) {
  // Right and bottom are exclusive, as in the bounds, and an empty rectangle has no ink. The first
  // differing pixel ends the search.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (picture.GetPixel(x, y) != kFace) return true;
  return false;
}

// The columns of r that hold ink, first and last; {-1, -1} for none.
std::pair<int, int> InkColumns(const TBitmap& picture, const TRect& r) {
  std::pair<int, int> columns{-1, -1};
  // Tests strips one pixel wide from left to right. The first strip with ink sets both ends, later
  // ones move only the second: ink in columns 12, 13 and 17 gives {12, 17}.
  for (int x = r.left; x < r.right; ++x) {
    if (!HasInk(picture, TRect{x, r.top, x + 1, r.bottom})) continue;
    if (columns.first < 0) columns.first = x;
    columns.second = x;
  }
  return columns;
}

// What a button shows in the picture: raised (highlight just inside its
// frame at the top left) or sunken (shadow there, the glyph moved one pixel
// down and right), and its glyph's picture, whose pixel at (x, y) from the
// glyph's top left is given. All the fixture's glyphs are coloured in the
// middle, where every look but the disabled one keeps the colour.
struct TButtonLook {
  bool sunken;
  // The colour expected at the glyph's centre, which for a disabled button is the shadow and not
  // the glyph's own colour.
  TColorRef middle;
};

// The sunken flag is the caller's expectation and is not read from the button. A wrong expectation
// therefore also moves the point where the glyph is sampled.
TPoint GlyphTopLeft(TButtonGadget& button, bool sunken) {
  return button.GetBounds().TopLeft() + button.GetGlyphOrigin() + (sunken ? TPoint{1, 1} : TPoint{0, 0});
}

void ExpectLook(const TBitmap& picture, TButtonGadget& button, const TButtonLook& look) {
  const TPoint corner = button.GetBounds().TopLeft();
  // The outermost pixel belongs to the button's frame, so the edge colour is read one pixel in:
  // for a button at (10, 3) that is (11, 4).
  EXPECT_EQ(picture.GetPixel(corner.x + 1, corner.y + 1), look.sunken ? kShadow : kHighlight)
      << "button " << button.GetId() << (look.sunken ? " sunken" : " raised");
  const TPoint glyph = GlyphTopLeft(button, look.sunken);
  const TSize size = button.GetGlyphSize();
  // For a 20 x 20 glyph this is (10, 10), for a 32 x 32 one (16, 16). Both have an even sum of
  // coordinates, and those are the squares where the halftone keeps the glyph's colour, so one
  // check serves the indeterminate look too.
  EXPECT_EQ(picture.GetPixel(glyph.x + size.cx / 2, glyph.y + size.cy / 2), look.middle)
      << "middle of the glyph of button " << button.GetId();
}

TEST(GadgetScreenshots, TheControlBarsButtonsShowTheirStates) {
  TControlBar bar(nullptr, TGadgetWindow::TDirection::Horizontal, nullptr, &Module());
  bar.SetMargins(TGadget::TMargins{10, 3, 10, 3});
  bar.Insert(*Button(kOpen, kOpen, TType::Command, true));
  bar.Insert(*Button(kSave, kSave, TType::Command, false));
  bar.Insert(*new TSeparatorGadget(6));
  bar.Insert(*Button(kCopy, kCopy, TType::NonExclusive, true, TState::Down));
  bar.Insert(*Button(kLongHint, kLongHint, TType::NonExclusive, true, TState::Indeterminate));
  // The bounds read below are those of this layout, so the picture has to be made before they are
  // used.
  const TBitmap picture = Picture(bar, 300, "gadgets_control_bar");

  TButtonGadget& open = ButtonOf(bar, kOpen);
  TButtonGadget& save = ButtonOf(bar, kSave);
  TButtonGadget& copy = ButtonOf(bar, kCopy);
  TButtonGadget& indeterminate = ButtonOf(bar, kLongHint);
  EXPECT_EQ(open.GetBounds().TopLeft(), (TPoint{10, 3})) << "inside the bar's margins";
  ExpectLook(picture, open, {false, kMiddles[0]});
  ExpectLook(picture, save, {false, kShadow});  // disabled: embossed, its colours gone
  ExpectLook(picture, copy, {true, kMiddles[2]});
  // Indeterminate is drawn raised like an unpressed button; the halftone check further down tells
  // the two apart.
  ExpectLook(picture, indeterminate, {false, kMiddles[3]});

  // The black square starts kFrameInset pixels into the glyph, so (4, 4) is its corner and turns
  // to shadow. At (5, 5) lies the white filling, which is not ink, so the highlight cast by that
  // corner shows there.
  const TPoint saved = GlyphTopLeft(save, false);
  EXPECT_EQ(picture.GetPixel(saved.x + kFrameInset, saved.y + kFrameInset), kShadow) << "disabled: the ink in shadow";
  EXPECT_EQ(picture.GetPixel(saved.x + kFrameInset + 1, saved.y + kFrameInset + 1), kHighlight)
      << "over a highlight one pixel down and right";
  // The glyph's top left corner lies outside its black square and shows plain background. The
  // dither puts highlight where x + y is even, as at (0, 0), and leaves the face where it is odd,
  // as at (1, 0).
  const TPoint latched = GlyphTopLeft(copy, true);
  EXPECT_EQ(picture.GetPixel(latched.x, latched.y), kHighlight) << "latched down: a dithered background";
  EXPECT_EQ(picture.GetPixel(latched.x + 1, latched.y), kFace);
  const TPoint halftone = GlyphTopLeft(indeterminate, false);
  const TSize glyph = indeterminate.GetGlyphSize();
  // One pixel right of the centre, (11, 10) in a 20 x 20 glyph, has an odd sum and so shows the
  // face. The same point in a normal glyph would have the middle's colour.
  EXPECT_EQ(picture.GetPixel(halftone.x + glyph.cx / 2 + 1, halftone.y + glyph.cy / 2), kFace)
      << "indeterminate: a halftone of the glyph";

  EXPECT_EQ(copy.GetBounds().left - save.GetBounds().right, 6) << "the separator's room";
  // The strip runs the full height of the picture, so the separator and the margins above and
  // below it must all stay plain face.
  EXPECT_FALSE(HasInk(picture, TRect{save.GetBounds().right, 0, copy.GetBounds().left, picture.Height()}));
}

TEST(GadgetScreenshots, TheToolBoxShowsTheLatchedPageAndTheDisabledOne) {
  constexpr int kLatched = 2, kDisabled = 5;
  TToolBox box(nullptr, 7, TToolBox::AS_MANY_AS_NEEDED, TGadgetWindow::TDirection::Horizontal, &Module());
  for (int i = 0; i < 7; ++i) {
    auto* button = new TButtonGadget(kPage1 + i, 25000 + i, TType::Exclusive, i != kDisabled,
                                     i == kLatched ? TState::Down : TState::Up);
    button->SetMargins(TGadget::TMargins{20, 12, 20, 12});
    box.Insert(*button);
  }
  // Painted at the width the box itself asks for, so no spare room affects where the buttons land.
  const TBitmap picture = Picture(box, box.GetDesiredSize().cx, "gadgets_tool_box");

  for (int i = 0; i < 7; ++i) {
    TButtonGadget& button = ButtonOf(box, 25000 + i);
    EXPECT_EQ(button.GetBounds().top, 0) << "one row of seven";
    // There are six colours for seven glyphs, so the last one, i = 6, starts over at kMiddles[0].
    const TColorRef middle = i == kDisabled ? kShadow : kMiddles[i % 6];
    ExpectLook(picture, button, {i == kLatched, middle});
  }
}

TEST(GadgetScreenshots, TheStatusBarShowsTheHintAndTheLitIndicators) {
  // A fixed set of lock keys stands in for the keyboard's, so the picture does not depend on the
  // machine running the test. Keys outside the map read as unknown.
  std::map<int, std::optional<bool>> locks{{VK_CAPITAL, false}, {VK_NUMLOCK, true}, {VK_SCROLL, false}};
  TKeyLocks::Instance().SetReader([&locks](int vk) { return locks.count(vk) ? locks[vk] : std::nullopt; });
  TStatusBar bar(nullptr, TBorderStyle::Recessed,
                 TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::ScrollLock | TStatusBar::Overtype, nullptr,
                 &Module());
  bar.SetHintText("Opens a settings file");
  bar.SetModeIndicator(TStatusBar::NumLock, true);
  bar.SetModeIndicator(TStatusBar::Overtype, true);
  const TBitmap picture = Picture(bar, 524, "gadgets_status_bar");
  // The reader refers to the local map while TKeyLocks is shared by the whole program, so it has
  // to be replaced before this test returns.
  TKeyLocks::Instance().SetReader({});

  struct {
    const char* what;
    TGadget* pane;
    // Whether the pane is expected to show text: an indicator that is off leaves its inside blank.
    bool lit;
  } panes[] = {
      {"hint area", &bar.GetMessageGadget(), true},
      {"CAPS", bar.GetModeGadget(TStatusBar::CapsLock), false},
      {"NUM", bar.GetModeGadget(TStatusBar::NumLock), true},
      {"SCRL", bar.GetModeGadget(TStatusBar::ScrollLock), false},
      {"OVR", bar.GetModeGadget(TStatusBar::Overtype), true},
  };
  // Starting at 0 with a strict comparison also demands that the hint area stand clear of the
  // bar's left edge.
  int left = 0;
  for (const auto& p : panes) {
    ASSERT_NE(p.pane, nullptr) << p.what;
    const TRect& r = p.pane->GetBounds();
    EXPECT_GT(r.left, left) << p.what << " right of the one before";
    left = r.left;
    EXPECT_EQ(picture.GetPixel(r.left, r.top), kShadow) << p.what << ": recessed";
    // Right and bottom are exclusive, so the last pixel of the border lies one less in both
    // directions.
    EXPECT_EQ(picture.GetPixel(r.right - 1, r.bottom - 1), kHighlight) << p.what << ": recessed";
    // Only the inside is searched, since the recessed border's own pixels would count as ink even
    // in a blank pane.
    EXPECT_EQ(HasInk(picture, InnerOf(*p.pane)), p.lit) << p.what;
  }
  // The last entry of the table is the overtype pane, so the table has to keep the panes in their
  // order from left to right.
  EXPECT_EQ(panes[4].pane->GetBounds().right, 524 - bar.GetMargins().Right) << "the indicators end the bar";
}

TEST(GadgetScreenshots, TextGadgetsShowTheirBorderStylesAndCentredNames) {
  TGadgetWindow row;
  row.SetMargins(TGadget::TMargins{4, 4, 4, 4});
  struct {
    TBorderStyle style;
    const char* name;
    TColorRef topLeft, bottomRight;
  } cases[] = {
      {TBorderStyle::None, "none", kFace, kFace},
      {TBorderStyle::Plain, "plain", kFrame, kFrame},
      {TBorderStyle::Raised, "raised", kHighlight, kShadow},
      {TBorderStyle::Recessed, "recessed", kShadow, kHighlight},
      {TBorderStyle::Embossed, "embossed", kHighlight, kShadow},
  };
  int id = 0;
  for (const auto& c : cases) {
    // The text gadgets get the ids 0 to 4 in table order, which is how the second loop finds them
    // again.
    row.Insert(*new TTextGadget(id++, c.style, TTextGadget::TAlign::Center, 6, c.name));
    // The last text gadget has a separator behind it as well; the second loop counts on that when
    // it steps over it.
    row.Insert(*new TSeparatorGadget(6));
  }
  const TBitmap picture = Picture(row, row.GetDesiredSize().cx, "gadgets_text_borders");

  id = 0;
  for (const auto& c : cases) {
    TGadget* gadget = row.GadgetWithId(id++);
    const TRect& r = gadget->GetBounds();
    EXPECT_EQ(picture.GetPixel(r.left, r.top), c.topLeft) << c.name;
    EXPECT_EQ(picture.GetPixel(r.right - 1, r.bottom - 1), c.bottomRight) << c.name;
    const TRect inner = InnerOf(*gadget);
    const auto [first, last] = InkColumns(picture, inner);
    // Compares the gap left of the text with the one right of it. With an inside from 10 to 50 and
    // ink in columns 14 to 44, the gaps are 4 and 5, which passes.
    ASSERT_GE(first, 0) << c.name << " shows its name";
    // Centred, within the letters' own side bearings.
    EXPECT_NEAR(first - inner.left, inner.right - 1 - last, 2) << c.name << " centred";
    // The first step lands on the separator, the second on the next text gadget. After the last
    // style the second step gives null and the check is skipped.
    if (TGadget* next = gadget->NextGadget()->NextGadget()) {
      EXPECT_EQ(next->GetBounds().left - r.right, 6) << "a separator after " << c.name;
    }
  }
}

// The bars in a window of the main frame's size, laid along its edges the
// way the frame lays them, painted by the window layer itself.
TEST(GadgetScreenshots, BarsInAFrame) {
  TWindow frame(nullptr, "Quorvane", &Module());
  frame.Attr.W = 524;
  frame.Attr.H = 300;
  auto* bar = new TControlBar(&frame, TGadgetWindow::TDirection::Horizontal, nullptr, &Module());
  bar->SetMargins(TGadget::TMargins{10, 3, 10, 3});
  for (int id : {kOpen, kSave}) bar->Insert(*Button(id, id, TType::Command, id == kOpen));
  bar->Insert(*new TSeparatorGadget(6));
  bar->Insert(*Button(kCopy, kCopy, TType::Command, true));
  auto* box = new TToolBox(&frame, 7, TToolBox::AS_MANY_AS_NEEDED, TGadgetWindow::TDirection::Horizontal, &Module());
  for (int i = 0; i < 7; ++i) {
    auto* button = new TButtonGadget(kPage1 + i, 25000 + i, TType::Exclusive, true, i == 0 ? TState::Down : TState::Up);
    button->SetMargins(TGadget::TMargins{20, 12, 20, 12});
    box->Insert(*button);
  }
  auto* status = new TStatusBar(&frame, TBorderStyle::Recessed,
                                TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::ScrollLock | TStatusBar::Overtype,
                                nullptr, &Module());
  status->SetHintText("##DH_OPEN");
  frame.Create();
  const int barHeight = bar->GetPreferredSize(524).cy;
  const int statusHeight = status->GetPreferredSize(524).cy;
  const int boxHeight = box->GetPreferredSize(524).cy;
  bar->MoveWindow(0, 0, 524, barHeight);
  // The bars stack up from the bottom edge. With a status bar 20 high and a tool box 56 high, the
  // status bar starts at 280 and the tool box at 224.
  status->MoveWindow(0, 300 - statusHeight, 524, statusHeight);
  box->MoveWindow(0, 300 - statusHeight - boxHeight, 524, boxHeight);
  frame.Show(SW_SHOW);

  EXPECT_FALSE(SaveScreenshot(frame, "gadgets_bars_in_frame").empty());
  const QImage picture = RenderWindow(frame);
  // The Open glyph's black frame, where the layout put it.
  TButtonGadget* open = static_cast<TButtonGadget*>(bar->GadgetWithId(kOpen));
  // The control bar sits at (0, 0) of the frame, so positions within the bar are also positions in
  // the frame's picture.
  const TPoint glyph = open->GetBounds().TopLeft() + open->GetGlyphOrigin() + TPoint{kFrameInset, kFrameInset};
  EXPECT_EQ(QColor(picture.pixel(glyph.x, glyph.y)), QColor(Qt::black));
  // The pixel just left of the black square is still the glyph's grey ground. Together with the
  // check before it, this pins the glyph's horizontal position to the pixel.
  EXPECT_EQ(QColor(picture.pixel(glyph.x - 1, glyph.y)), QColor(192, 192, 192));
}

}  // namespace

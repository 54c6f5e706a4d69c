/*
 * Tests button gadgets on a control bar by sending mouse messages to the bar and looking at the
 * buttons, the commands that reach the parent frame, and the painted pixels. Mouse messages are
 * sent and change a button's state at once, whereas the resulting command is posted and reaches
 * the frame only when pending events are processed. The frame's response table also decides which
 * buttons are enabled during idle time. Tests that use the mouse, idle time or painting create the
 * frame first, which gives the bar its window and layout.
 */
#include "platform/window/system_colors.h"
#include "platform/gadgets/button_gadget.h"

#include <gtest/gtest.h>

#include <vector>

#include "gadget_fixture.h"
#include "support/gui_environment.h"
#include "platform/gdi/bitmap.h"
#include "platform/base/command_enabler.h"
#include "platform/gadgets/control_bar.h"
#include "platform/gdi/memory_dc.h"
#include "platform/base/response_table.h"
#include "platform/gadgets/separator_gadget.h"
#include "platform/gdi/system_metrics.h"
#include "platform/gadgets/tool_box.h"

namespace {

using namespace gadget_fixture;
using TType = TButtonGadget::TType;
using TState = TButtonGadget::TState;

// A frame that records the commands that reach it and enables 24332 and
// 24333, the latter checked; 24323 has a handler and no enabler.
class TRecordingFrame : public TWindow {
 public:
  TRecordingFrame() : TWindow(nullptr, "frame", &Module()) {
    Attr.W = 600;
    Attr.H = 300;
  }
  // Defined below the response table, which needs the complete class for its member pointers.
  bool Find(TEventInfo& info) override;
  // Notes the command id from the low word before passing the message on, so commands without a
  // handler are recorded too.
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_COMMAND) commands.push_back(LOWORD(w));
    return TWindow::WindowProc(msg, w, l);
  }
  void CeOpen(TCommandEnabler& ce) { ce.Enable(true); }
  void CeSave(TCommandEnabler& ce) {
    ce.Enable(true);
    ce.SetCheck(1);
  }
  // Does nothing, as only its presence in the table matters: a command with a handler but no
  // enabler counts as enabled.
  void CmCopy() {}

  std::vector<int> commands;
};

using R = TResponseRow<TRecordingFrame>;
// kLongHint is left out on purpose, since the enabling test needs a command that nobody handles.
constexpr R kResponses[] = {
    R::Enabler(kOpen, &TRecordingFrame::CeOpen),
    R::Enabler(kSave, &TRecordingFrame::CeSave),
    R::Command(kCopy, &TRecordingFrame::CmCopy),
};
// The frame's own rows are searched first, and the base class is asked only if none of them
// matches.
bool TRecordingFrame::Find(TEventInfo& info) { return FindResponse(kResponses, info) || TWindow::Find(info); }

// Packs a point as mouse messages carry it. The casts keep a negative coordinate inside its own 16
// bits: -5 becomes 65531 in the low word and leaves y alone, and the receiver has to read it as
// signed again.
LPARAM At(int x, int y) { return LPARAM(MAKELONG(std::uint16_t(x), std::uint16_t(y))); }

// Until this is called, a command posted by a click is still in the queue and frame.commands does
// not show it.
void DeliverPosted() { ProcessPendingEvents(); }

class ButtonGadgetTest : public testing::Test {
 protected:
  // Without margins on the bar, the positions depend only on the buttons. The frame is not created
  // here, because the size test works without a window.
  void SetUp() override {
    bar->SetMargins(TGadget::TMargins{0, 0, 0, 0});
    bar->Attr.W = 400;
    bar->Attr.H = 30;
  }

  // Inserts a button with a margin of one pixel on each side. The returned pointer is for looking
  // at the button only, and no test deletes it.
  TButtonGadget* Add(int glyph, int id, TType type, bool enabled = true) {
    auto* button = new TButtonGadget(glyph, id, type, enabled);
    button->SetMargins(TGadget::TMargins{1, 1, 1, 1});
    bar->Insert(*button);
    return button;
  }
  TPoint Middle(const TGadget& g) {
    const TRect& b = g.GetBounds();
    return TPoint{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  // Presses and releases at the same point. Both messages are handled before this returns, so the
  // button's new state can be checked straight away.
  void Click(const TGadget& g) {
    const TPoint p = Middle(g);
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p.x, p.y));
    bar->SendMessage(WM_LBUTTONUP, 0, At(p.x, p.y));
  }

  TRecordingFrame frame;
  // Must stay below frame, because members are initialised in the order of declaration and the bar
  // takes the frame as its parent.
  TControlBar* bar = new TControlBar(&frame, TGadgetWindow::TDirection::Horizontal, nullptr, &Module());
};

TEST_F(ButtonGadgetTest, SizeIsTheGlyphPlusBordersAndMarginsAndTheGlyphIsCentred) {
  TButtonGadget* button = Add(kOpen, kOpen, TType::Command);
  EXPECT_EQ(button->GetGlyphSize(), (TSize{20, 20}));
  EXPECT_EQ(button->GetDesiredSize(), (TSize{24, 24})) << "1 border + 1 margin each side";
  EXPECT_EQ(button->GetGlyphOrigin(), (TPoint{2, 2}));
  // The bounds are 6 wider and 3 higher than the desired 24 by 24. Half of each is added to the
  // origin, rounded down, so the glyph moves by 3 and 1.
  button->SetBounds(TRect{0, 0, 30, 27});
  EXPECT_EQ(button->GetGlyphOrigin(), (TPoint{2 + 3, 2 + 1}));
}

TEST_F(ButtonGadgetTest, ExclusiveButtonLatchesDownPopsUpItsNeighboursAndPostsItsCommand) {
  frame.Create();
  TButtonGadget* a = Add(kOpen, kOpen, TType::Exclusive);
  TButtonGadget* b = Add(kSave, kSave, TType::Exclusive);
  TButtonGadget* c = Add(kCopy, kCopy, TType::Exclusive);
  bar->Insert(*new TSeparatorGadget(6));
  TButtonGadget* beyond = Add(kLongHint, kLongHint, TType::Exclusive);
  // Two buttons start out down, one on each side of the separator, so the click shows both that
  // the group is cleared and where the group ends.
  beyond->SetButtonState(TState::Down);
  a->SetButtonState(TState::Down);

  Click(*c);
  EXPECT_EQ(a->GetButtonState(), TState::Up);
  EXPECT_EQ(b->GetButtonState(), TState::Up);
  EXPECT_EQ(c->GetButtonState(), TState::Down);
  EXPECT_EQ(beyond->GetButtonState(), TState::Down) << "a separator ends the group";
  EXPECT_TRUE(frame.commands.empty()) << "the command is posted, not sent";
  DeliverPosted();
  EXPECT_EQ(frame.commands, std::vector<int>{kCopy});

  // A second click changes no state but must still post the command again.
  Click(*c);
  EXPECT_EQ(c->GetButtonState(), TState::Down) << "clicking the down button keeps it down";
  DeliverPosted();
  EXPECT_EQ(frame.commands, (std::vector<int>{kCopy, kCopy}));
}

TEST_F(ButtonGadgetTest, CommandButtonsStayUpAndNonExclusiveButtonsToggle) {
  frame.Create();
  TButtonGadget* command = Add(kOpen, kOpen, TType::Command);
  TButtonGadget* toggle = Add(kSave, kSave, TType::NonExclusive);
  Click(*command);
  Click(*toggle);
  EXPECT_EQ(command->GetButtonState(), TState::Up);
  EXPECT_EQ(toggle->GetButtonState(), TState::Down);
  Click(*toggle);
  EXPECT_EQ(toggle->GetButtonState(), TState::Up);
  DeliverPosted();
  // The toggle posts its command when it goes down and again when it comes up, and the commands
  // arrive in the order of the clicks.
  EXPECT_EQ(frame.commands, (std::vector<int>{kOpen, kSave, kSave}));
}

TEST_F(ButtonGadgetTest, PressedFollowsTheMouseWhileHeldAndOnlyAReleaseOverTheButtonActivates) {
  frame.Create();
  TButtonGadget* button = Add(kSave, kSave, TType::NonExclusive);
  const TPoint p = Middle(*button);
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p.x, p.y));
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(bar->GadgetGetCapture(), button);
  // The x position 200 is still on the bar but past the button. The button keeps the capture, so
  // it goes on following the mouse.
  bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(200, p.y));
  EXPECT_FALSE(button->IsPressed()) << "the mouse left the button";
  bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(p.x, p.y));
  EXPECT_TRUE(button->IsPressed()) << "and came back";
  // This point lies outside the bar altogether. The release there must end both the press and the
  // capture without a command.
  bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(-5, p.y));
  bar->SendMessage(WM_LBUTTONUP, 0, At(-5, p.y));
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(bar->GadgetGetCapture(), nullptr);
  EXPECT_EQ(button->GetButtonState(), TState::Up) << "released outside: not activated";
  DeliverPosted();
  EXPECT_TRUE(frame.commands.empty());
}

TEST_F(ButtonGadgetTest, ADisabledButtonIgnoresTheMouse) {
  frame.Create();
  TButtonGadget* button = Add(kSave, kSave, TType::Exclusive, false);
  Click(*button);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(button->GetButtonState(), TState::Up);
  DeliverPosted();
  EXPECT_TRUE(frame.commands.empty());
}

TEST_F(ButtonGadgetTest, TheShownImageFollowsEnabledLatchedAndPressed) {
  frame.Create();
  TButtonGadget* button = Add(kOpen, kOpen, TType::NonExclusive);
  TButtonGadget* other = Add(kSave, kSave, TType::NonExclusive);
  // A picture of the glyph images of this button, told apart by their pixel
  // at (0, 0): the latched-down image's dither makes it white there.
  const TBitmap* normal = button->GetGlyphImage();
  ASSERT_NE(normal, nullptr);
  // The expected images show what takes priority: a disabled button looks disabled whatever its
  // latched state, and a latched button that is being held shows the normal image.
  struct {
    bool enabled;
    TState state;
    bool press;
    const char* expected;
  } cases[] = {
      {true, TState::Up, false, "normal"},      {true, TState::Down, false, "down"},
      {true, TState::Down, true, "normal"},     {true, TState::Indeterminate, false, "indeterminate"},
      {false, TState::Down, false, "disabled"}, {false, TState::Indeterminate, false, "disabled"},
  };
  for (const auto& c : cases) {
    button->SetEnabled(c.enabled);
    button->SetButtonState(c.state);
    // Pressed only after the state is set, so that the button is latched and held at the same
    // time.
    if (c.press) {
      const TPoint p = Middle(*button);
      bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p.x, p.y));
    }
    const TBitmap* shown = button->GetGlyphImage();
    // The images are told apart by a pixel that each derivation sets
    // differently: (0, 0) is face but white when dithered; the glyph's black
    // frame corner (4, 4) is shadow when disabled; (5, 4) is face in the halftone.
    const TColorRef corner = shown->GetPixel(0, 0);
    const TColorRef frameCorner = shown->GetPixel(kFrameInset, kFrameInset);
    const TColorRef halftone = shown->GetPixel(kFrameInset + 1, kFrameInset);
    // The pixels are tried in turn and the first match decides. The normal image has face colour
    // at the corner and black at both inner points, so it passes all three and is what remains.
    const char* seen = corner == RGB(255, 255, 255)           ? "down"
                       : frameCorner == RGB(128, 128, 128)     ? "disabled"
                       : halftone == RGB(192, 192, 192)        ? "indeterminate"
                                                               : "normal";
    EXPECT_STREQ(seen, c.expected) << "enabled " << c.enabled << " state " << int(c.state) << " pressed "
                                   << c.press;
    // Releasing outside the button ends the press without toggling it or posting a command, which
    // leaves it ready for the next case.
    if (c.press) {
      bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(-5, 0));
      bar->SendMessage(WM_LBUTTONUP, 0, At(-5, 0));
    }
  }
  EXPECT_EQ(other->GetButtonState(), TState::Up);
}

TEST_F(ButtonGadgetTest, CommandEnablingSetsEnabledAndLatchedStateThroughTheRouting) {
  frame.Create();
  // Each button starts with the opposite of the enabled state expected later, so a button that
  // idle time did not reach fails the check.
  TButtonGadget* open = Add(kOpen, kOpen, TType::Command, false);
  TButtonGadget* save = Add(kSave, kSave, TType::NonExclusive, false);
  TButtonGadget* copy = Add(kCopy, kCopy, TType::Command, false);
  TButtonGadget* nobody = Add(kLongHint, kLongHint, TType::Command, true);
  frame.IdleAction(0);  // idle time reaches the bar through its parent
  EXPECT_TRUE(open->GetEnabled());
  EXPECT_TRUE(save->GetEnabled());
  EXPECT_EQ(save->GetButtonState(), TState::Down) << "SetCheck(1) latches it down";
  EXPECT_TRUE(copy->GetEnabled()) << "a handler without an enabler enables";
  EXPECT_FALSE(nobody->GetEnabled()) << "a command nobody handles is disabled";
}

TEST_F(ButtonGadgetTest, PaintDrawsARaisedBevelAndMovesTheGlyphWhenPressed) {
  frame.Create();
  TButtonGadget* button = Add(kOpen, kOpen, TType::Command);
  const TSize size = button->GetBounds().Size();
  // Paints the button into a bitmap of its own size, so no screen is read. The bitmap is taken out
  // of the device context again before it is returned, and it is declared first so that it
  // outlives the context.
  auto render = [&] {
    TBitmap bitmap(size.cx, size.cy);
    TMemoryDC dc;
    dc.SelectObject(bitmap);
    button->Paint(dc);
    dc.RestoreBitmap();
    return bitmap;
  };
  const TColorRef face = RGB(192, 192, 192), white = RGB(255, 255, 255), grey = RGB(128, 128, 128),
                  black = RGB(0, 0, 0);
  // Taken before the press, so both pictures are measured from the same point.
  const TPoint glyph = button->GetGlyphOrigin();
  const TBitmap up = render();
  EXPECT_EQ(up.GetPixel(0, 0), face) << "notched corner";
  EXPECT_EQ(up.GetPixel(1, 0), black) << "outer frame";
  EXPECT_EQ(up.GetPixel(1, 1), white) << "raised: highlight top left";
  EXPECT_EQ(up.GetPixel(size.cx - 2, size.cy - 2), grey) << "shadow bottom right";
  EXPECT_EQ(up.GetPixel(glyph.x + kFrameInset, glyph.y + kFrameInset), black) << "the glyph's frame";

  const TPoint p{button->GetBounds().left + 5, button->GetBounds().top + 5};
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p.x, p.y));
  const TBitmap pressed = render();
  EXPECT_EQ(pressed.GetPixel(1, 1), grey) << "sunken: shadow top left";
  // Pressing moves the glyph by one pixel right and down. With an origin of (2, 2) and an inset of
  // 4, the black corner goes from (6, 6) to (7, 7) and the face colour appears where it was.
  EXPECT_EQ(pressed.GetPixel(glyph.x + kFrameInset, glyph.y + kFrameInset), face) << "the glyph moved";
  EXPECT_EQ(pressed.GetPixel(glyph.x + kFrameInset + 1, glyph.y + kFrameInset + 1), black);
  bar->SendMessage(WM_LBUTTONUP, 0, At(p.x, p.y));
}

TEST_F(ButtonGadgetTest, GlyphImagesFollowAChangeOfTheSystemColours) {
  frame.Create();
  TButtonGadget* button = Add(kOpen, kOpen, TType::Command);
  // Fetching the image once before the change makes sure that one already exists, so the later
  // check fails if the old picture is handed out again.
  EXPECT_EQ(button->GetGlyphImage()->GetPixel(0, 0), RGB(192, 192, 192));
  const int index = COLOR_BTNFACE;
  const TColorRef sand = RGB(210, 200, 160);
  ASSERT_TRUE(SetSysColors(1, &index, &sand));
  EXPECT_EQ(button->GetGlyphImage()->GetPixel(0, 0), sand) << "the glyph's face became the new face";
  // The system colours are shared by the whole process, and other tests here expect the standard
  // face colour of 192, 192, 192.
  ResetSysColors();
}

}  // namespace

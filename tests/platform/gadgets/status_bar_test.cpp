/*
 * Checks which panes a status bar has, what each one shows and where hints go. The panes depend on
 * the requested modes and, for the lock keys, on whether TKeyLocks can read them when the bar is
 * built, so the tests of the lock panes install their own reader before making a bar. HintTest
 * sends mouse messages to a control bar whose hint target is a status bar that records what it is
 * given.
 */
#include "platform/gadgets/status_bar.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "gadget_fixture.h"
#include "platform/gadgets/button_gadget.h"
#include "platform/gadgets/control_bar.h"
#include "platform/gadgets/separator_gadget.h"
#include "platform/gadgets/text_gadget.h"
#include "platform/window/window_bridge.h"

namespace {

using namespace gadget_fixture;
using TMode = TStatusBar::TModeIndicator;

constexpr unsigned kProgramModes = TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::ScrollLock |
                                   TStatusBar::Overtype;

// Every id is followed by a space, so the expected strings end in one as well.
std::string Order(const TGadgetWindow& window) {
  std::string order;
  for (TGadget* g = window.FirstGadget(); g; g = g->NextGadget()) order += std::to_string(g->GetId()) + " ";
  return order;
}

// The keyboard's locks as a display that can tell them would show them, for
// the life of the object.
class TLocksScope {
 public:
  // The reader refers to the caller's map, so the map must outlive this object, and changes made
  // to it later are seen at the next read. A key that is absent reads as nullopt, which stands for
  // a lock that cannot be told.
  explicit TLocksScope(std::map<int, std::optional<bool>>& locks) {
    TKeyLocks::Instance().SetReader([&locks](int vk) { return locks.count(vk) ? locks[vk] : std::nullopt; });
  }
  // TKeyLocks is one shared instance, so a reader left in place would affect later tests and refer
  // to a map that is gone.
  ~TLocksScope() { TKeyLocks::Instance().SetReader({}); }
  // A copy would reset the shared reader when it died, while the original was still meant to be in
  // force.
  TLocksScope(const TLocksScope&) = delete;
  TLocksScope& operator=(const TLocksScope&) = delete;
};

// Makes the inherited idle handler callable, so a test can run an idle pass at a chosen moment
// without a message loop.
class TIdleStatusBar : public TStatusBar {
 public:
  using TStatusBar::IdleAction;
  using TStatusBar::TStatusBar;
};

TEST(StatusBarTest, IndicatorsFollowTheHintAreaWithLabelsFromString32530) {
  std::map<int, std::optional<bool>> locks{{VK_CAPITAL, false}, {VK_NUMLOCK, false}, {VK_SCROLL, false}};
  const TLocksScope scope(locks);
  TStatusBar bar(nullptr, TGadget::TBorderStyle::Recessed, kProgramModes, nullptr, &Module());
  // The pane ids match the positions of the labels in the modes string counted from 1: KAPS is
  // second and has id 2, OVT is fifth and has id 5.
  EXPECT_EQ(Order(bar), "0 2 3 4 5 ") << "hint area, then CAPS, NUM, SCRL, OVR";
  EXPECT_TRUE(bar.GetMessageGadget().GetWideAsPossible());
  struct {
    TMode mode;
    const char* label;
  } cases[] = {{TStatusBar::ExtendSelection, "E"}, {TStatusBar::CapsLock, "KAPS"}, {TStatusBar::NumLock, "NUMM"},
               {TStatusBar::ScrollLock, "SCR"},    {TStatusBar::Overtype, "OVT"},  {TStatusBar::RecordingMacro, "R"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(bar.GetModeLabel(c.mode), c.label);
    TTextGadget* gadget = bar.GetModeGadget(c.mode);
    // ExtendSelection and RecordingMacro are not among the requested modes, so they have no
    // gadget, yet their labels can still be asked for.
    const bool shown = (kProgramModes & c.mode) != 0;
    ASSERT_EQ(gadget != nullptr, shown) << c.label;
    if (!shown) continue;
    EXPECT_EQ(gadget->GetNumChars(), std::string(c.label).size()) << "as wide as its label";
    EXPECT_EQ(gadget->GetBorderStyle(), TGadget::TBorderStyle::Recessed);
  }
}

TEST(StatusBarTest, TheLockIndicatorsFollowTheKeyboardAtIdleTime) {
  std::map<int, std::optional<bool>> locks{{VK_CAPITAL, true}, {VK_NUMLOCK, false}, {VK_SCROLL, true}};
  const TLocksScope scope(locks);
  TIdleStatusBar bar(nullptr, TGadget::TBorderStyle::Recessed, kProgramModes, nullptr, &Module());
  bar.IdleAction(0);
  const auto text = [&bar](TMode mode) { return std::string(bar.GetModeGadget(mode)->GetText()); };
  EXPECT_EQ(text(TStatusBar::CapsLock), "KAPS");
  EXPECT_EQ(text(TStatusBar::NumLock), "");
  EXPECT_EQ(text(TStatusBar::ScrollLock), "SCR");
  EXPECT_EQ(text(TStatusBar::Overtype), "");
  locks[VK_CAPITAL] = false;
  locks[VK_NUMLOCK] = true;
  // Overtype is not in the map but is a switch kept by the shared instance. It is toggled back
  // right after the idle pass so that later tests find it unchanged; the pane still shows OVT
  // because no idle pass has run since.
  TKeyLocks::Instance().ToggleOvertype();
  bar.IdleAction(1);
  TKeyLocks::Instance().ToggleOvertype();
  EXPECT_EQ(text(TStatusBar::CapsLock), "");
  EXPECT_EQ(text(TStatusBar::NumLock), "NUMM");
  EXPECT_EQ(text(TStatusBar::Overtype), "OVT");
}

TEST(StatusBarTest, ALockThatCannotBeReadHasNoPaneAndTheMessageAreaGetsTheRoom) {
  std::map<int, std::optional<bool>> locks{{VK_CAPITAL, false}, {VK_NUMLOCK, false}, {VK_SCROLL, false}};
  const TLocksScope scope(locks);
  TStatusBar all(nullptr, TGadget::TBorderStyle::Recessed, kProgramModes, nullptr, &Module());
  // The two keys are taken away between the two constructions. A bar chooses its panes when it is
  // built, so the first keeps all four and the second gets only CAPS and OVR.
  locks.erase(VK_NUMLOCK);
  locks.erase(VK_SCROLL);
  TStatusBar some(nullptr, TGadget::TBorderStyle::Recessed, kProgramModes, nullptr, &Module());
  EXPECT_EQ(Order(some), "0 2 5 ") << "hint area, CAPS, OVR";
  EXPECT_EQ(some.GetModeGadget(TStatusBar::NumLock), nullptr);
  // Setting a mode that has no pane has no effect, and it reads back as off.
  some.SetModeIndicator(TStatusBar::NumLock, true);
  EXPECT_FALSE(some.GetModeIndicator(TStatusBar::NumLock));
  for (TStatusBar* bar : {&all, &some}) {
    bar->Attr.W = 532;
    bar->LayoutSession();
  }
  // Both bars are 532 wide and the message area takes what the panes leave, so the difference is
  // exactly the room of the missing panes: their two widths plus 2 pixels in front of each, 4 in
  // all.
  EXPECT_EQ(some.GetMessageGadget().GetBounds().Width() - all.GetMessageGadget().GetBounds().Width(),
            all.GetModeGadget(TStatusBar::NumLock)->GetBounds().Width() +
                all.GetModeGadget(TStatusBar::ScrollLock)->GetBounds().Width() + 2 * 2)
      << "the two panes and the spaces before them";
}

TEST(StatusBarTest, AnIndicatorShowsItsLabelWhileItsModeIsOn) {
  TStatusBar bar(nullptr, TGadget::TBorderStyle::Recessed, kProgramModes, nullptr, &Module());
  TTextGadget* overtype = bar.GetModeGadget(TStatusBar::Overtype);
  EXPECT_STREQ(overtype->GetText(), "");
  bar.SetModeIndicator(TStatusBar::Overtype, true);
  EXPECT_TRUE(bar.GetModeIndicator(TStatusBar::Overtype));
  EXPECT_STREQ(overtype->GetText(), "OVT");
  bar.ToggleModeIndicator(TStatusBar::Overtype);
  EXPECT_STREQ(overtype->GetText(), "");
  bar.SetModeIndicator(TStatusBar::ExtendSelection, true);
  EXPECT_FALSE(bar.GetModeIndicator(TStatusBar::ExtendSelection)) << "not shown by this bar";
}

TEST(StatusBarTest, WithoutString32530TheLabelsAreTheClassicOnes) {
  TModule empty("empty", TResourceSet{});
  TStatusBar bar(nullptr, TGadget::TBorderStyle::Recessed, kProgramModes, nullptr, &empty);
  // With no string to read, the bar falls back to built-in labels, including those of modes it
  // does not show.
  EXPECT_STREQ(bar.GetModeLabel(TStatusBar::CapsLock), "CAPS");
  EXPECT_STREQ(bar.GetModeLabel(TStatusBar::RecordingMacro), "REC");
}

TEST(StatusBarTest, AHintShowsInTheHintAreaInPlaceOfTheMessageUntilLetGo) {
  TStatusBar bar(nullptr, TGadget::TBorderStyle::Recessed, kProgramModes, nullptr, &Module());
  bar.SetText("Ready");
  EXPECT_STREQ(bar.GetMessageGadget().GetText(), "Ready");
  char hint[] = "Opens a file";
  bar.SetHintText(hint);
  hint[0] = 'X';
  EXPECT_STREQ(bar.GetHintText(), "Opens a file") << "the bar keeps its own copy";
  EXPECT_STREQ(bar.GetMessageGadget().GetText(), "Opens a file");
  // An empty hint and a null one differ: the empty one still covers the message, while null ends
  // the hint and lets "Ready" return.
  bar.SetHintText("");
  EXPECT_STREQ(bar.GetMessageGadget().GetText(), "") << "an empty hint is shown as such";
  bar.SetHintText(nullptr);
  EXPECT_EQ(bar.GetHintText(), nullptr);
  EXPECT_STREQ(bar.GetMessageGadget().GetText(), "Ready");
}

// A status bar that records what reaches SetHintText, as the program's own
// status bar overrides it.
class TRecordingStatusBar : public TStatusBar {
 public:
  using TStatusBar::TStatusBar;
  void SetHintText(const char* text) override {
    // Null is recorded as "<null>" so that letting a hint go can be told apart from showing an
    // empty one.
    hints.push_back(text ? text : "<null>");
    TStatusBar::SetHintText(text);
  }
  std::vector<std::string> hints;
};

// Sets up a frame with a control bar of four buttons, a separator after the first, and a recording
// status bar as its hint target. The frame is declared before the bars because members are
// initialised in that order and both bars take it as their parent.
class HintTest : public testing::Test {
 protected:
  void SetUp() override {
    frame.Attr.W = 500;
    frame.Attr.H = 200;
    bar->Attr.W = 400;
    bar->Attr.H = 30;
    bar->SetHintMode(TGadgetWindow::THintMode::EnterHints);
    bar->SetHintTarget(status);
    for (int id : {kOpen, kSave, kCopy, kLongHint}) {
      bar->Insert(*new TButtonGadget(id, id));
      if (id == kOpen) bar->Insert(*new TSeparatorGadget(6));
    }
    frame.Create();
  }
  // Aims two pixels in from the gadget's corner, so the point lies within its bounds.
  void MoveTo(int id) {
    const TRect& b = bar->GadgetWithId(id)->GetBounds();
    Move(b.left + 2, b.top + 2);
  }
  // Each coordinate is cut to 16 bits before packing, so -3 travels as 0xFFFD and has to be read
  // back as signed to count as outside the bar. SendMessage returns after the message is handled,
  // so the hint can be checked at once.
  void Move(int x, int y) { bar->SendMessage(WM_MOUSEMOVE, 0, LPARAM(MAKELONG(std::uint16_t(x), std::uint16_t(y)))); }

  TWindow frame{nullptr, "frame", &Module()};
  TControlBar* bar = new TControlBar(&frame, TGadgetWindow::TDirection::Horizontal, nullptr, &Module());
  TRecordingStatusBar* status =
      new TRecordingStatusBar(&frame, TGadget::TBorderStyle::Recessed, kProgramModes, nullptr, &Module());
};

TEST_F(HintTest, EnteringAGadgetShowsTheStringOfItsCommandAndLeavingClearsIt) {
  MoveTo(kOpen);
  EXPECT_STREQ(status->GetHintText(), "##DH_OPEN");
  MoveTo(kOpen);
  EXPECT_EQ(status->hints.size(), 1u) << "moving within the gadget asks nothing more";
  MoveTo(kSave);
  EXPECT_STREQ(status->GetHintText(), "##DH_SAVE");
  MoveTo(kCopy);
  EXPECT_STREQ(status->GetHintText(), "") << "no string: an empty hint";
  Move(-3, 5);
  EXPECT_EQ(status->GetHintText(), nullptr) << "the mouse left the bar";
  // Five moves leave four entries, since the second move within Open adds none.
  EXPECT_EQ(status->hints, (std::vector<std::string>{"##DH_OPEN", "##DH_SAVE", "", "<null>"}));
}

TEST_F(HintTest, TheSeparatorHasNoHintAndAHintHoldsAtMost127Characters) {
  // A hint is shown first, so the null that follows proves the separator clears it and not merely
  // that none was ever set.
  MoveTo(kOpen);
  const TRect& separator = bar->GadgetWithId(kOpen)->NextGadget()->GetBounds();
  Move(separator.left + 1, separator.top + 1);
  EXPECT_EQ(status->GetHintText(), nullptr);
  MoveTo(kLongHint);
  EXPECT_EQ(std::string(status->GetHintText()), LongHint().substr(0, 127));
}

TEST_F(HintTest, WithoutEnterHintsEnteringShowsNothing) {
  // SetUp turned hints on, so this switches them off again; each test gets its own fixture, and
  // the others are not affected.
  bar->SetHintMode(TGadgetWindow::THintMode::NoHints);
  MoveTo(kOpen);
  EXPECT_TRUE(status->hints.empty());
}

}  // namespace

#include "shell/decorations.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "platform/gadgets/control_bar.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/message_bar.h"
#include "platform/gadgets/separator_gadget.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "pages/general_page.h"
#include "shell/focus_tool_box.h"
#include "shell/icon_gadget.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"
#include "support/screenshot.h"

namespace {

using namespace shell_test;
using TType = TButtonGadget::TType;
using TState = TButtonGadget::TState;

class DecorationsTest : public ShellTest {
 protected:
  TDecoratedFrame& Decorated() { return static_cast<TDecoratedFrame&>(Frame()); }
  TGadgetWindow& ControlBar() { return *dynamic_cast<TGadgetWindow*>(Decorated().GetTopDecorations().at(0)); }
  vmFocusToolBox& ToolBox() { return *dynamic_cast<vmFocusToolBox*>(Decorated().GetBottomDecorations().at(1)); }
  static vmIconGadget& Icon(TGadget* gadget) { return *dynamic_cast<vmIconGadget*>(gadget); }
};

TEST_F(DecorationsTest, ToolBoxHoldsOneExclusiveButtonPerPageInOrder) {
  struct {
    int command, glyph, text;
    const char* fallback;
  } rows[] = {
      {ids::CM_PAGE_DIALOG, ids::IDB_TOOL_DIALOG, 3063, "[?]&Dialog Boxes"},
      {ids::CM_PAGE_TITLE, ids::IDB_TOOL_TITLE, 3064, "[?]&Title Bars"},
      {ids::CM_PAGE_GENERAL, ids::IDB_TOOL_GENERAL, 3065, "[?]&General"},
      {ids::CM_PAGE_APPTABLE, ids::IDB_TOOL_APPTABLE, 3077, "[?]AppTable"},
      {ids::CM_PAGE_MSWORD, ids::IDB_TOOL_MSWORD, 3066, "[?]&MS Word"},
      {ids::CM_PAGE_PW60, ids::IDB_TOOL_PW60, 3067, "[?]&Penwright 6.0"},
      {ids::CM_PAGE_PW5X, ids::IDB_TOOL_PW5X, 3068, "[?]P&enwright 5.x"},
  };
  vmFocusToolBox& box = ToolBox();
  EXPECT_EQ(box.GetNumColumns(), 7);
  EXPECT_EQ(box.GetNumRows(), 1);
  EXPECT_EQ(box.GetHintMode(), TGadgetWindow::THintMode::EnterHints);
  ASSERT_EQ(box.GadgetCount(), 7);
  TGadget* g = box.FirstGadget();
  for (const auto& row : rows) {
    vmIconGadget& button = Icon(g);
    EXPECT_EQ(button.GetId(), row.command);
    EXPECT_EQ(button.GetGlyphResId(), row.glyph);
    EXPECT_EQ(button.flags, vmIconGadget::ShowCaption | vmIconGadget::FramedGlyph);
    EXPECT_EQ(button.GetButtonType(), TType::Exclusive);
    EXPECT_EQ(button.GetButtonState(), TState::Up);
    EXPECT_STREQ(button.caption.Text(), HostText(row.text, row.fallback).c_str());
    g = g->NextGadget();
  }
}

TEST_F(DecorationsTest, MissingCaptionTextsShowTheirFallbacks) {
  app->HostBinding().OverrideText(3063, "");
  app->HostBinding().OverrideText(3077, "", kHostTextUnavailable);
  std::unique_ptr<vmFocusToolBox> box(MakeToolBox(nullptr));
  EXPECT_STREQ(Icon(box->FirstGadget()).caption.Text(), "[?]&Dialog Boxes");
  EXPECT_STREQ(Icon(box->GadgetWithId(ids::CM_PAGE_APPTABLE)).caption.Text(), "[?]AppTable");
  app->HostBinding().ClearTextOverrides();
}

TEST_F(DecorationsTest, ButtonsShowTheCommandsEnablingFromTheStart) {
  auto enabled = [](TGadgetWindow& window, int id) { return window.GadgetWithId(id)->GetEnabled(); };
  EXPECT_FALSE(enabled(ControlBar(), ids::CM_FILESAVE)) << "nothing changed yet";
  EXPECT_TRUE(enabled(ControlBar(), ids::CM_FILEOPEN));
  EXPECT_TRUE(enabled(ControlBar(), ids::CM_EXIT));
  EXPECT_TRUE(enabled(ControlBar(), ids::CM_HELPCONTENTS));
  for (int page : {ids::CM_PAGE_DIALOG, ids::CM_PAGE_APPTABLE, ids::CM_PAGE_PW5X})
    EXPECT_TRUE(enabled(ToolBox(), page)) << page;
}

TEST_F(DecorationsTest, ClickingAPageButtonLatchesItAndShowsItsPage) {
  ToolBox().EnableGadgets();
  TGadget* general = ToolBox().GadgetWithId(ids::CM_PAGE_GENERAL);
  const TRect b = general->GetBounds();
  const LPARAM at = LPARAM(MAKELONG((b.left + b.right) / 2, (b.top + b.bottom) / 2));
  ToolBox().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  ToolBox().SendMessage(WM_LBUTTONUP, 0, at);
  ProcessPendingEvents();
  EXPECT_EQ(Icon(general).GetButtonState(), TState::Down);
  EXPECT_EQ(Client().currentPage, static_cast<vmCfgWindow*>(Client().generalPage));
  Choose(ids::CM_PAGE_MSWORD);
  EXPECT_EQ(Icon(general).GetButtonState(), TState::Down) << "the menu leaves the buttons alone";
}

TEST_F(DecorationsTest, ControlBarHoldsIconButtonsAndSeparators) {
  TGadgetWindow& bar = ControlBar();
  EXPECT_NE(dynamic_cast<TControlBar*>(&bar), nullptr);
  EXPECT_EQ(bar.GetHintMode(), TGadgetWindow::THintMode::EnterHints);
  const TGadget::TMargins m = bar.GetMargins();
  EXPECT_EQ((std::array{m.Left, m.Top, m.Right, m.Bottom}), (std::array{10, 3, 10, 3}));
  std::vector<int> row;
  for (TGadget* g = bar.FirstGadget(); g; g = g->NextGadget()) {
    if (dynamic_cast<TSeparatorGadget*>(g)) {
      row.push_back(0);
      continue;
    }
    vmIconGadget& button = Icon(g);
    EXPECT_EQ(button.flags, vmIconGadget::IconOnly);
    EXPECT_EQ(button.GetGlyphResId(), button.GetId());
    EXPECT_EQ(button.GetButtonType(), TType::Command);
    EXPECT_EQ(button.GetGlyphSize(), (TSize{20, 20}));
    row.push_back(button.GetId());
  }
  EXPECT_EQ(row, (std::vector<int>{ids::CM_FILEOPEN, ids::CM_FILESAVE, 0, ids::CM_EDITCOPY, ids::CM_EDITCUT,
                                   ids::CM_EDITPASTE, 0, ids::CM_EXIT, 0, ids::CM_HELPCONTENTS}));
}

TEST_F(DecorationsTest, MouseOnAControlBarButtonShowsItsHint) {
  TGadgetWindow& bar = ControlBar();
  TMessageBar* status = Decorated().GetHintTarget();
  const TRect b = bar.GadgetWithId(ids::CM_FILEOPEN)->GetBounds();
  bar.SendMessage(WM_MOUSEMOVE, 0, LPARAM(MAKELONG((b.left + b.right) / 2, (b.top + b.bottom) / 2)));
  ASSERT_NE(status->GetHintText(), nullptr);
  EXPECT_FALSE(std::string(status->GetHintText()).empty());
  EXPECT_EQ(std::string(status->GetHintText()).find("##"), std::string::npos);
  bar.SendMessage(WM_MOUSEMOVE, 0, LPARAM(MAKELONG(2000, 2000)));
  EXPECT_TRUE(status->GetHintText() == nullptr || std::string(status->GetHintText()).empty());
}

struct TPagePicture {
  int command;
  const char* name;
};

constexpr TPagePicture kPagePictures[] = {
    {ids::CM_PAGE_DIALOG, "dialog_boxes"}, {ids::CM_PAGE_TITLE, "title_bars"}, {ids::CM_PAGE_GENERAL, "general"},
    {ids::CM_PAGE_APPTABLE, "app_table"},  {ids::CM_PAGE_MSWORD, "ms_word"},   {ids::CM_PAGE_PW60, "penwright6"},
    {ids::CM_PAGE_PW5X, "penwright5"},
};

TEST_F(DecorationsTest, PicturesOfTheMainWindowOnEachPage) {
  ControlBar().EnableGadgets();
  ToolBox().EnableGadgets();
  for (const auto& page : kPagePictures) {
    if (auto* button = dynamic_cast<TButtonGadget*>(ToolBox().GadgetWithId(page.command)))
      button->SetButtonState(TState::Down);
    Choose(page.command);
    EXPECT_FALSE(SaveScreenshot(Frame(), std::string("main_") + page.name).empty()) << page.name;
  }
}

TEST_F(DecorationsTest, PicturesOfEachPageAtTheSmallestFrame) {
  // As small as the user can drag it.
  QtWidgetOf(&Frame())->resize(1, 1);
  ProcessPendingEvents();
  ControlBar().EnableGadgets();
  ToolBox().EnableGadgets();
  for (const auto& page : kPagePictures) {
    Choose(page.command);
    EXPECT_FALSE(SaveScreenshot(Frame(), std::string("smallest_") + page.name).empty()) << page.name;
  }
  const TGadget* last = ToolBox().LastGadget();
  ASSERT_NE(last, nullptr);
  EXPECT_LE(last->GetBounds().right, ToolBox().GetClientRect().Width()) << "the last tool box button shows whole";
}

}  // namespace

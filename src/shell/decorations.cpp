#include "shell/decorations.h"

#include "host/interpreter.h"
#include "platform/gadgets/control_bar.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/gadget_window_font.h"
#include "platform/gadgets/separator_gadget.h"
#include "resources/ids.h"
#include "shell/focus_tool_box.h"
#include "shell/icon_gadget.h"

namespace {

using TType = TButtonGadget::TType;
using TState = TButtonGadget::TState;

constexpr int kSeparator = 0;
constexpr int kControlBarItems[] = {
    ids::CM_FILEOPEN, ids::CM_FILESAVE, kSeparator, ids::CM_EDITCOPY, ids::CM_EDITCUT, ids::CM_EDITPASTE,
    kSeparator,       ids::CM_EXIT,     kSeparator, ids::CM_HELPCONTENTS};

struct TPageButton {
  int command;
  int glyph;
  int captionText;
  const char* fallback;
};

constexpr TPageButton kPageButtons[] = {
    {ids::CM_PAGE_DIALOG, ids::IDB_TOOL_DIALOG, 3063, "[?]&Dialog Boxes"},
    {ids::CM_PAGE_TITLE, ids::IDB_TOOL_TITLE, 3064, "[?]&Title Bars"},
    {ids::CM_PAGE_GENERAL, ids::IDB_TOOL_GENERAL, 3065, "[?]&General"},
    {ids::CM_PAGE_APPTABLE, ids::IDB_TOOL_APPTABLE, 3077, "[?]AppTable"},
    {ids::CM_PAGE_MSWORD, ids::IDB_TOOL_MSWORD, 3066, "[?]&MS Word"},
    {ids::CM_PAGE_PW60, ids::IDB_TOOL_PW60, 3067, "[?]&Penwright 6.0"},
    {ids::CM_PAGE_PW5X, ids::IDB_TOOL_PW5X, 3068, "[?]P&enwright 5.x"},
};

constexpr int kToolBoxColumns = 7;

TGadget* ControlBarItem(int command) {
  if (command == kSeparator) return new TSeparatorGadget(6);
  return new vmIconGadget(command, command, vmIconGadget::IconOnly, "", TType::Command, false, TState::Up,
                          false, TGadget::TMargins{1, 1, 1, 1});
}

}  // namespace

TControlBar* MakeControlBar(TWindow* frame) {
  const TGadgetWindowFont font(10, false, false);
  auto* bar = new TControlBar(frame, TGadgetWindow::TDirection::Horizontal, &font);
  for (int command : kControlBarItems) bar->Insert(*ControlBarItem(command));
  bar->SetHintMode(TGadgetWindow::THintMode::EnterHints);
  bar->SetMargins(TGadget::TMargins{10, 3, 10, 3});
  return bar;
}

vmFocusToolBox* MakeToolBox(TWindow* frame) {
  auto* box = new vmFocusToolBox(frame, kToolBoxColumns, TToolBox::AS_MANY_AS_NEEDED,
                                 TGadgetWindow::TDirection::Horizontal);
  const vmInterpreter interpreter;
  for (const TPageButton& page : kPageButtons) {
    char caption[vmInterpreter::kHostTextSize];
    interpreter.GetHostText(std::uint16_t(page.captionText), caption, page.fallback);
    box->Insert(*new vmIconGadget(page.glyph, page.command, vmIconGadget::ShowCaption | vmIconGadget::FramedGlyph,
                                  caption, TType::Exclusive, false, TState::Up, false));
  }
  box->SetHintMode(TGadgetWindow::THintMode::EnterHints);
  return box;
}

void BuildControlBar(TDecoratedFrame& frame) { frame.Insert(*MakeControlBar(&frame), TDecoratedFrame::Top); }

void BuildToolBox(TDecoratedFrame& frame) {
  // Inserted after the status bar, it comes to lie between it and the client.
  frame.Insert(*MakeToolBox(&frame), TDecoratedFrame::Bottom);
}

/*
 * Builds the main frame's two button bars and keeps the page buttons in step with the pages. Both
 * bars are filled from tables, the upper one from the command list below and the lower one from
 * the page table, so their buttons follow table order. No pointer to the tool box is kept here, so
 * later changes find it again among the frame's bottom decorations.
 */
#include "shell/decorations.h"

#include "host/interpreter.h"
#include "platform/gadgets/control_bar.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/gadget_window_font.h"
#include "platform/gadgets/separator_gadget.h"
#include "resources/ids.h"
#include "platform/gadgets/tool_box.h"
#include "shell/icon_gadget.h"
#include "shell/page_table.h"

namespace {

using TType = TButtonGadget::TType;
using TState = TButtonGadget::TState;

// Stands for a gap in the table below, so no command listed there may have the number 0.
constexpr int kSeparator = 0;
constexpr int kControlBarItems[] = {
    ids::CM_FILEOPEN, ids::CM_FILESAVE, ids::CM_FILEREVIEW, kSeparator,   ids::CM_EDITCOPY,
    ids::CM_EDITCUT,  ids::CM_EDITPASTE, kSeparator,         ids::CM_EXIT, kSeparator,
    ids::CM_HELPCONTENTS};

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
  bar->EnableTooltip(true);
  bar->SetMargins(TGadget::TMargins{10, 3, 10, 3});
  bar->SetAccessibleName("Toolbar");
  return bar;
}

TToolBox* MakeToolBox(TWindow* frame) {
  // One row of buttons, one per page.
  const int columns = int(PageRows().size());
  // As many columns as pages keeps the buttons in a single row: six pages would give six columns.
  auto* box = new TToolBox(frame, columns, TToolBox::AS_MANY_AS_NEEDED, TGadgetWindow::TDirection::Horizontal);
  const vmInterpreter interpreter;
  for (const vmPageRow& page : PageRows()) {
    char caption[vmInterpreter::kHostTextSize];
    interpreter.GetHostText(page.captionText, caption, page.captionFallback);
    box->Insert(*new vmIconGadget(page.glyph, page.command, vmIconGadget::ShowCaption | vmIconGadget::FramedGlyph,
                                  caption, TType::Exclusive, false, TState::Up, false));
  }
  box->SetHintMode(TGadgetWindow::THintMode::EnterHints);
  box->EnableTooltip(true);
  box->SetAccessibleName("Pages");
  return box;
}

void BuildControlBar(TDecoratedFrame& frame) { frame.Insert(*MakeControlBar(&frame), TDecoratedFrame::Top); }

void BuildToolBox(TDecoratedFrame& frame) {
  // Inserted after the status bar, it comes to lie between it and the client.
  frame.Insert(*MakeToolBox(&frame), TDecoratedFrame::Bottom);
}

// Each button's state comes from comparing its id with command, so a command that belongs to no
// button sets them all Up.
void PressPageButton(TDecoratedFrame& frame, int command) {
  for (TWindow* decoration : frame.GetBottomDecorations()) {
    auto* box = dynamic_cast<TToolBox*>(decoration);
    if (!box) continue;
    // The states are all set before the second loop looks at a button, so the one released and the
    // one pressed are both final when they are painted again.
    for (TGadget* g = box->FirstGadget(); g; g = g->NextGadget())
      if (auto* button = dynamic_cast<TButtonGadget*>(g))
        button->SetButtonState(g->GetId() == command ? TState::Down : TState::Up);
    // Only the buttons that look different are painted again: a page switch
    // should cost what the page costs.
    for (TGadget* g = box->FirstGadget(); g; g = g->NextGadget())
      if (auto* button = dynamic_cast<vmIconGadget*>(g)) button->UpdateCaptionUnderline();
  }
}

void MarkPageButton(TDecoratedFrame& frame, int command, bool marked) {
  for (TWindow* decoration : frame.GetBottomDecorations()) {
    auto* box = dynamic_cast<TToolBox*>(decoration);
    if (!box) continue;
    // A null pointer stays null through dynamic_cast, so when no gadget is found for command
    // nothing is marked.
    if (auto* button = dynamic_cast<vmIconGadget*>(box->GadgetWithId(command))) button->SetMarked(marked);
  }
}

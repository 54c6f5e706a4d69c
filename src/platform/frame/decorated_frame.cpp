/*
 * Stacks decoration windows against the top and bottom edges of a frame, leaves the client window
 * the space between, and passes menu hints and Alt letters on to the decorations. Insert files a
 * window in one of two lists, and Layout places both lists afresh from the edges inward, keeping
 * no positions between runs. The hint target is shared state: Insert or SetHintTarget chooses it,
 * ShareHintTarget hands it to the gadget windows, and EvMenuSelect writes to it.
 */
#include "platform/frame/decorated_frame.h"

#include <algorithm>

#include "platform/gadgets/button_gadget.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gadgets/message_bar.h"
#include "platform/base/module.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/window/window_bridge.h"

namespace {

// A hint holds at most 127 characters, as the gadget windows' hints do.
constexpr int kHintSize = 128;

bool TakesRoom(const TWindow& decoration) { return (decoration.Attr.Style & WS_VISIBLE) != 0; }

}  // namespace

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection,
                                 TModule* module)
    : TFrameWindow(parent, title, clientWnd, false, module), trackMenuSelection_(trackMenuSelection) {}

bool TDecoratedFrame::DecorationTakesMnemonicOf(const std::string& caption) const {
  const QChar letter = MnemonicLetter(QStringFromCp1252(caption));
  if (letter.isNull()) return false;
  // The menu bar and the windows are asked with a single char, so a letter that does not convert
  // to exactly one byte is refused.
  std::string ch;
  if (!Cp1252FromQString(QString(letter), ch) || ch.size() != 1 || MenuBarCarriesMnemonic(ch[0])) return false;
  // Climbs from the focused window and stops below this frame, whose menu bar was asked above.
  // With no focused window nothing objects and the letter is free.
  for (const TWindow* w = GetFocus(); w && w != this; w = w->GetParent())
    if (w->CarriesMnemonic(ch[0])) return false;
  return true;
}

bool TDecoratedFrame::PreProcessMnemonic(TWindow* from, char ch, bool alt) {
  if (alt) {
    const QChar letter = QStringFromCp1252(std::string_view(&ch, 1)).front().toUpper();
    // Top decorations are searched before bottom ones, each list in insertion order, so the first
    // enabled button with a free matching letter wins.
    for (const std::vector<TWindow*>* side : {&top_, &bottom_})
      for (TWindow* decoration : *side) {
        auto* gadgets = dynamic_cast<TGadgetWindow*>(decoration);
        for (TGadget* g = gadgets ? gadgets->FirstGadget() : nullptr; g; g = g->NextGadget()) {
          auto* button = dynamic_cast<TButtonGadget*>(g);
          if (!button || !button->GetEnabled()) continue;
          const std::string caption = button->GetCaption();
          if (MnemonicLetter(QStringFromCp1252(caption)) != letter || !DecorationTakesMnemonicOf(caption)) continue;
          button->PressByUser();
          return true;
        }
      }
  }
  return TFrameWindow::PreProcessMnemonic(from, ch, alt);
}

void TDecoratedFrame::Insert(TWindow& decoration, TLocation location) {
  // The client is refused because Layout would otherwise place it twice.
  if (&decoration == clientWnd || !AdoptChild(decoration)) return;
  // Leaving both lists first keeps a window from being stacked twice when it is inserted again,
  // perhaps at the other edge.
  Remove(decoration);
  (location == Top ? top_ : bottom_).push_back(&decoration);
  auto* bar = dynamic_cast<TMessageBar*>(&decoration);
  // Once SetHintTarget has been called, even with null, hintTargetSet_ stops a message bar from
  // becoming the target by itself.
  if (bar && location == Bottom && !hintTargetSet_ && !hintTarget_) {
    hintTarget_ = bar;
    ShareHintTarget(nullptr);
  } else if (auto* gadgets = dynamic_cast<TGadgetWindow*>(&decoration);
             gadgets && gadgets != hintTarget_ && !gadgets->GetHintTarget()) {
    gadgets->SetHintTarget(hintTarget_);
  }
  if (IsCreated() && !decoration.IsCreated()) decoration.Create();
  Layout();
}

void TDecoratedFrame::Remove(TWindow& decoration) {
  std::erase(top_, &decoration);
  std::erase(bottom_, &decoration);
}

void TDecoratedFrame::SetHintTarget(TMessageBar* bar) {
  TMessageBar* previous = hintTarget_;
  hintTarget_ = bar;
  hintTargetSet_ = true;
  ShareHintTarget(previous);
}

// Gadget windows that show their hints where the frame showed them follow the
// frame's new target; one given a target of its own keeps it.
void TDecoratedFrame::ShareHintTarget(TMessageBar* previous) {
  for (const std::vector<TWindow*>* edge : {&top_, &bottom_}) {
    for (TWindow* decoration : *edge) {
      auto* gadgets = dynamic_cast<TGadgetWindow*>(decoration);
      if (!gadgets || gadgets == hintTarget_) continue;
      // With previous null, only gadget windows that have no target yet are changed.
      if (!gadgets->GetHintTarget() || gadgets->GetHintTarget() == previous) gadgets->SetHintTarget(hintTarget_);
    }
  }
}

int TDecoratedFrame::DecorationHeight(TWindow& decoration, int width) const {
  if (auto* gadgets = dynamic_cast<TGadgetWindow*>(&decoration)) return gadgets->GetPreferredSize(width).cy;
  return decoration.Attr.H;
}

void TDecoratedFrame::Layout() {
  const TRect area = GetClientRect();
  const int width = area.Width();
  int topEdge = 0;
  for (TWindow* decoration : top_) {
    if (!TakesRoom(*decoration)) continue;
    const int height = DecorationHeight(*decoration, width);
    decoration->MoveWindow(0, topEdge, width, height, true);
    topEdge += height;
  }
  int bottomEdge = area.Height();
  for (TWindow* decoration : bottom_) {
    if (!TakesRoom(*decoration)) continue;
    const int height = DecorationHeight(*decoration, width);
    // Example: in an area 400 high, a status bar of 20 lands at 380 and a tool box of 30 at 350.
    // If the top ones end at 40, the client gets 310.
    bottomEdge -= height;
    decoration->MoveWindow(0, bottomEdge, width, height, true);
  }
  if (clientWnd) clientWnd->MoveWindow(0, topEdge, width, std::max(0, bottomEdge - topEdge), true);
}

void TDecoratedFrame::EvMenuSelect(int item, unsigned flags, HMENU menuHandle) {
  if (!trackMenuSelection_ || !hintTarget_) return;
  if (flags == MF_MENU_CLOSED && !menuHandle) {
    hintTarget_->SetHintText(nullptr);
    return;
  }
  char hint[kHintSize] = "";
  const TModule* module = GetModule();
  // For a popup, item is a position and not a command, so looking it up could show an unrelated
  // string.
  if (module && !(flags & (MF_POPUP | MF_SEPARATOR))) module->LoadString(item, hint, kHintSize);
  hintTarget_->SetHintText(hint);
}

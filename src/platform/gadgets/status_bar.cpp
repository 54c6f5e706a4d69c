/*
 * Adds a pane per requested keyboard mode behind the message area and keeps the panes in step with
 * the modes. One bit set holds the modes asked for, another those now on, and a mode's bit
 * position also gives its label and its gadget id. Construction loads the labels and then makes
 * the panes; after that, idle calls compare the keyboard toggles with the stored bits and pass
 * differences to SetModeIndicator, which the program's own modes go through as well.
 */
#include "platform/gadgets/status_bar.h"

#include <string_view>

#include "platform/base/module.h"
#include "platform/gadgets/text_gadget.h"
#include "platform/window/keyboard.h"

namespace {

// What the indicators say when the module has no string 32530.
constexpr const char* kDefaultLabels = "EXT|CAPS|NUM|SCRL|OVR|REC";
constexpr int kLabelCapacity = 128;

// The toggle key behind an indicator, 0 for one the program sets.
int ToggleKeyOf(TStatusBar::TModeIndicator indicator) {
  switch (indicator) {
    case TStatusBar::CapsLock: return VK_CAPITAL;
    case TStatusBar::NumLock: return VK_NUMLOCK;
    case TStatusBar::ScrollLock: return VK_SCROLL;
    case TStatusBar::Overtype: return VK_INSERT;
    default: return 0;
  }
}

// What a screen reader calls each indicator, in the order of TModeIndicator.
constexpr const char* kModeNames[] = {"Extend Selection", "Caps Lock", "Num Lock",
                                      "Scroll Lock",      "Overtype",  "Recording Macro"};

// A toggle that cannot be read would show a pane that never says anything.
bool CanShow(TStatusBar::TModeIndicator indicator) {
  const int key = ToggleKeyOf(indicator);
  return key == 0 || GetKeyToggle(key).has_value();
}

}  // namespace

TStatusBar::TStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, unsigned modeIndicators,
                       const TFont* font, TModule* module)
    : TMessageBar(parent, borderStyle, font, module), modeIndicators_(modeIndicators) {
  spacing = 2;
  // Labels must be loaded before the gadgets are made, because each pane's width comes from the
  // length of its label.
  LoadModeLabels();
  AddModeGadgets(borderStyle);
}

bool TStatusBar::GetModeIndicator(TModeIndicator indicator) const {
  return (modeIndicators_ & indicator) && (modesOn_ & indicator);
}

void TStatusBar::SetModeIndicator(TModeIndicator indicator, bool on) {
  TTextGadget* gadget = GetModeGadget(indicator);
  // A mode without a pane is not recorded as on, so GetModeIndicator keeps answering false for it,
  // even if it was asked for but its toggle could not be read.
  if (!gadget) return;
  if (on) modesOn_ |= indicator;
  else modesOn_ &= ~unsigned(indicator);
  gadget->SetText(on ? labels_[IndexOf(indicator)].c_str() : "");
}

void TStatusBar::ToggleModeIndicator(TModeIndicator indicator) {
  SetModeIndicator(indicator, !GetModeIndicator(indicator));
}

const char* TStatusBar::GetModeLabel(TModeIndicator indicator) const {
  const int index = IndexOf(indicator);
  return index < 0 ? "" : labels_[index].c_str();
}

TTextGadget* TStatusBar::GetModeGadget(TModeIndicator indicator) const {
  if (!(modeIndicators_ & indicator)) return nullptr;
  return dynamic_cast<TTextGadget*>(GadgetWithId(IDG_STATUS_EXT + IndexOf(indicator)));
}

int TStatusBar::IndexOf(TModeIndicator indicator) {
  // CapsLock is 2, which is 1 << 1, so its index is 1. Zero or a combination of bits matches no
  // single shift and gives -1.
  for (int i = 0; i < kModeCount; ++i)
    if (unsigned(indicator) == 1u << i) return i;
  return -1;
}

void TStatusBar::LoadModeLabels() {
  char text[kLabelCapacity] = "";
  if (const TModule* module = GetModule()) module->LoadString(IDS_MODES, text, kLabelCapacity);
  // The buffer starts empty, so having no module also leads to the default labels.
  std::string_view rest = text[0] ? text : kDefaultLabels;
  for (auto& label : labels_) {
    // The last part has no bar after it and empties the rest, so "EXT|CAPS" fills two labels and
    // leaves the other four empty. Parts beyond the sixth are ignored.
    const std::size_t bar = rest.find('|');
    label = std::string(rest.substr(0, bar));
    rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
  }
}

bool TStatusBar::IdleAction(long idleCount) {
  for (int i = 0; i < kModeCount; ++i) {
    const auto indicator = TModeIndicator(1u << i);
    const int key = ToggleKeyOf(indicator);
    if (!key || !GetModeGadget(indicator)) continue;
    // Only a change reaches the gadget; a toggle that gives no answer this time leaves its pane as
    // it was.
    if (const std::optional<bool> on = GetKeyToggle(key); on && *on != GetModeIndicator(indicator))
      SetModeIndicator(indicator, *on);
  }
  return TMessageBar::IdleAction(idleCount);
}

void TStatusBar::AddModeGadgets(TGadget::TBorderStyle borderStyle) {
  for (int i = 0; i < kModeCount; ++i) {
    if (!(modeIndicators_ & (1u << i)) || !CanShow(TModeIndicator(1u << i))) continue;
    // The pane starts without text, matching modesOn_ at zero, yet has its full width from the
    // start.
    auto* gadget = new TTextGadget(IDG_STATUS_EXT + i, borderStyle, TTextGadget::TAlign::Center,
                                   unsigned(labels_[i].size()));
    gadget->SetMargins(TGadget::TMargins{2, 0, 2, 0});
    gadget->SetAccessibleName(kModeNames[i]);
    Insert(*gadget);
  }
}

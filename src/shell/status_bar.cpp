#include "shell/status_bar.h"

#include <cstring>

#include "host/host_text_numbers.h"
#include "platform/gadgets/text_gadget.h"

vmStatusBar::vmStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, unsigned modeIndicators,
                         const TFont* font, TModule* module)
    : TStatusBar(parent, borderStyle, modeIndicators, font, module) {
  char text[vmInterpreter::kHostTextSize];
  interpreter.GetHostText(HostTextNumber(vmHostText::UnsavedPane), text, "[?]Modified");
  unsavedText_ = text;
  // A pane is as wide as its characters would be at the font's widest: a
  // word of letters takes some three quarters of that.
  const unsigned width = unsigned(unsavedText_.size() * 3 + 3) / 4;
  unsaved_ = new TTextGadget(IDG_UNSAVED, borderStyle, TTextGadget::TAlign::Center, width);
  unsaved_->SetMargins(TGadget::TMargins{2, 0, 2, 0});
  unsaved_->SetAccessibleName("File");
  // Beside the message area, before the keyboard's panes.
  Insert(*unsaved_, TPlacement::After, &GetMessageGadget());
}

void vmStatusBar::ShowUnsaved(bool unsaved) {
  const char* shown = unsaved ? unsavedText_.c_str() : "";
  if (std::strcmp(unsaved_->GetText(), shown) != 0) unsaved_->SetText(shown);
}

void vmStatusBar::SetHintText(const char* text) {
  // The bar's own copy handed back must not be released before it is read.
  if (text == GetHintText()) return;
  TMessageBar::SetHintText(HintShownFor(text).c_str());
}

std::string vmStatusBar::HintShownFor(const char* text) const {
  char buffer[vmInterpreter::kHostTextSize] = "";
  interpreter.TranslateKeyText(text, buffer, int(sizeof buffer) - 1);
  return buffer;
}

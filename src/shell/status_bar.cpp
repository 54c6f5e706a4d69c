#include "shell/status_bar.h"

vmStatusBar::vmStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, unsigned modeIndicators,
                         const TFont* font, TModule* module)
    : TStatusBar(parent, borderStyle, modeIndicators, font, module) {}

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

#pragma once
// The main frame's status bar. A hint shows only when it is a text key: the
// key's host text is shown, anything else (a plain string-table text, no
// text) leaves the hint area empty.
#include "host/interpreter.h"
#include "platform/gadgets/status_bar.h"

class vmStatusBar : public TStatusBar {
 public:
  explicit vmStatusBar(TWindow* parent = nullptr, TGadget::TBorderStyle borderStyle = TGadget::TBorderStyle::Recessed,
                       unsigned modeIndicators = 0, const TFont* font = nullptr, TModule* module = nullptr);

  void SetHintText(const char* text) override;
  std::string HintShownFor(const char* text) const override;

  vmInterpreter interpreter;
};

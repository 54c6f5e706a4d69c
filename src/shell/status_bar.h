#pragma once
// The main frame's status bar. A hint shows only when it is a text key: the
// key's host text is shown, anything else (a plain string-table text, no
// text) leaves the hint area empty. Right of the message area a pane says
// while the settings file has changes that are not saved; a screen reader
// reads it as "File".
#include "host/interpreter.h"
#include "platform/gadgets/status_bar.h"

class TTextGadget;

class vmStatusBar : public TStatusBar {
 public:
  explicit vmStatusBar(TWindow* parent = nullptr, TGadget::TBorderStyle borderStyle = TGadget::TBorderStyle::Recessed,
                       unsigned modeIndicators = 0, const TFont* font = nullptr, TModule* module = nullptr);

  static constexpr int IDG_UNSAVED = 20;

  void SetHintText(const char* text) override;
  std::string HintShownFor(const char* text) const override;

  void ShowUnsaved(bool unsaved);
  TTextGadget& UnsavedPane() const { return *unsaved_; }

  vmInterpreter interpreter;

 private:
  TTextGadget* unsaved_;
  std::string unsavedText_;
};

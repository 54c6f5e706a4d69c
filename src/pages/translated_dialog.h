#pragma once
// What the page and dialog bases share: a dialog built from a template whose
// caption and control texts are text keys the host translates, painted in the
// system's button-face colour, which it reads again when the system colours
// change.
#include "host/interpreter.h"
#include "platform/controls/dialog.h"

// Window texts are read and translated in 120-byte buffers.
inline constexpr int kWindowTextCapacity = 119;

class vmTranslatedDialog : public TDialog {
 public:
  vmTranslatedDialog(TWindow* parent, int resourceId, TModule* module = nullptr);

  bool DialogFunction(UINT msg, WPARAM w, LPARAM l) override;
  // Translates the window's own text (a text key becomes the host's text;
  // any other text stays), then each descendant's through this same virtual
  // operation.
  virtual void TranslateWindow(TWindow* window);

  vmInterpreter interpreter;
};

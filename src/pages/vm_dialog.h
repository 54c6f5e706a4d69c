#pragma once
// Base of the program's modal dialogs: translates its texts when it is set up,
// paints in the button-face colour and centres itself on the screen (a third
// of the spare height above it).
#include "host/interpreter.h"
#include "platform/controls/dialog.h"

class vmDialog : public TDialog {
 public:
  vmDialog(TWindow* parent, int resourceId, TModule* module = nullptr);

  bool DialogFunction(UINT msg, WPARAM w, LPARAM l) override;
  void SetupWindow() override;
  virtual void TranslateWindow(TWindow* window);

  vmInterpreter interpreter;

 private:
  void CentreOnScreen();
};

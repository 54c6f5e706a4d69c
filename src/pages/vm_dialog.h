#pragma once
// Base of the program's modal dialogs: translates its texts when it is set up,
// paints in the button-face colour and centres itself on the screen (a third
// of the spare height above it).
#include "pages/translated_dialog.h"

class vmDialog : public vmTranslatedDialog {
 public:
  vmDialog(TWindow* parent, int resourceId, TModule* module = nullptr);

  void SetupWindow() override;

 private:
  void CentreOnScreen();
};

/*
 * Adds translation and placement on the screen to the setup of a dialog, in that order.
 */
#include "pages/vm_dialog.h"

#include "platform/gdi/system_metrics.h"

vmDialog::vmDialog(TWindow* parent, int resourceId, TModule* module)
    : vmTranslatedDialog(parent, resourceId, module) {}

void vmDialog::SetupWindow() {
  vmTranslatedDialog::SetupWindow();
  TranslateWindow(this);
  CentreOnScreen();
}

void vmDialog::CentreOnScreen() {
  const TRect r = GetWindowRect();
  // Signed division truncates toward zero, as the classic arithmetic did.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - r.Width()) / 2;
  // On a screen 768 high, a dialog 300 high gets y 156, which leaves 312 below it.
  const int y = (GetSystemMetrics(SM_CYSCREEN) - r.Height()) / 3;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

/*
 * Sets a dialog up in a fixed order: the base set-up first, then the translation of the window and
 * all its descendants, then the placing on the screen.
 */
#include "pages/vm_dialog.h"

#include "pages/window_text.h"
#include "platform/gdi/system_metrics.h"

vmDialog::vmDialog(TWindow* parent, int resourceId, TModule* module)
    : TDialog(parent, resourceId, module) {
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
}

bool vmDialog::DialogFunction(UINT msg, WPARAM w, LPARAM l) {
  // The colour was read once in the constructor, so a system colour change must refresh it; the
  // message still goes on to the base.
  if (msg == WM_SYSCOLORCHANGE) SetBkgndColor(GetSysColor(COLOR_BTNFACE));
  return TDialog::DialogFunction(msg, w, l);
}

void vmDialog::SetupWindow() {
  TDialog::SetupWindow();
  TranslateWindow(this);
  CentreOnScreen();
}

void vmDialog::TranslateWindow(TWindow* window) {
  if (!window) return;
  TranslateOwnText(interpreter, *window);
  for (TWindow* child = window->GetFirstChild(); child; child = child->Next())
    TranslateWindow(child);
}

void vmDialog::CentreOnScreen() {
  const TRect r = GetWindowRect();
  // Signed division truncates toward zero, as the classic arithmetic did.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - r.Width()) / 2;
  // On a screen 768 high, a dialog 300 high gets (768 - 300) / 3 = 156 pixels above it.
  const int y = (GetSystemMetrics(SM_CYSCREEN) - r.Height()) / 3;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

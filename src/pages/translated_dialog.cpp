/*
 * Translates a dialog's texts in place by walking its window tree, and keeps its background in the
 * button-face colour.
 */
#include "pages/translated_dialog.h"

#include "platform/gdi/system_metrics.h"

vmTranslatedDialog::vmTranslatedDialog(TWindow* parent, int resourceId, TModule* module)
    : TDialog(parent, resourceId, module) {
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
}

bool vmTranslatedDialog::DialogFunction(UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_SYSCOLORCHANGE) SetBkgndColor(GetSysColor(COLOR_BTNFACE));
  return TDialog::DialogFunction(msg, w, l);
}

void vmTranslatedDialog::TranslateWindow(TWindow* window) {
  if (!window) return;
  char text[kWindowTextCapacity + 1] = {};
  window->GetWindowText(text, sizeof text);
  // The same buffer is source and result, and the window's text is set again only when the
  // translation answers true. Children are visited either way.
  if (text[0] != '\0' && interpreter.TranslateKeyText(text, text, kWindowTextCapacity))
    window->SetWindowText(text);
  for (TWindow* child = window->GetFirstChild(); child; child = child->Next())
    TranslateWindow(child);
}

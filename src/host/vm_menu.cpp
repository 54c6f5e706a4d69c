/*
 * Translates the wrapped menu once, with isTranslated blocking a second pass.
 */
#include "host/vm_menu.h"

void vmMenu::Translate() {
  if (isTranslated) return;
  interpreter.TranslateMenu(GetHandle());
  isTranslated = 1;
}

#pragma once
// The main frame's menu as the program translates it: a TMenu around a menu
// handle that someone else owns (the frame), so the wrapper never destroys
// it. Translate runs vmInterpreter::TranslateMenu on it once.
#include <cstdint>

#include "host/interpreter.h"
#include "platform/base/menu.h"

class vmMenu : public TMenu {
 public:
  explicit vmMenu(HMENU menuHandle) : TMenu(menuHandle, TMenu::NoAutoDelete) {}

  // Translates the menu when isTranslated is 0 and sets it to 1; later calls
  // do nothing.
  void Translate();

  std::uint16_t isTranslated = 0;

 private:
  vmInterpreter interpreter;
};

/*
 * Reads a window's text into a fixed buffer, translates it in place and writes it back on success.
 */
#include "pages/window_text.h"

#include "host/interpreter.h"
#include "platform/window/window.h"

void TranslateOwnText(const vmInterpreter& interpreter, TWindow& window) {
  char text[kWindowTextCapacity + 1] = {};
  window.GetWindowText(text, sizeof text);
  if (text[0] != '\0' && interpreter.TranslateKeyText(text, text, kWindowTextCapacity))
    window.SetWindowText(text);
}

/*
 * Finds one keyboard indicator by name through XKB and reports whether it is lit.
 */
#include "platform/window/x11_indicator_impl.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

std::optional<bool> ReadX11Indicator(void* display, const char* name) {
  if (!display) return std::nullopt;
  auto* x = static_cast<Display*>(display);
  // True means only if it exists: an unknown name gives None and creates no atom.
  const Atom atom = XInternAtom(x, name, True);
  if (atom == None) return std::nullopt;
  int index = 0;
  Bool on = False;
  if (!XkbGetNamedIndicator(x, atom, &index, &on, nullptr, nullptr)) return std::nullopt;
  return on != False;
}

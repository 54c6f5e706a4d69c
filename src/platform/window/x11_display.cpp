#include "platform/window/x11_display_impl.h"

#include <X11/Xlib.h>

namespace {

Display* probe = nullptr;

}  // namespace

bool X11DisplayAnswers(const std::string& display) {
  ReleaseX11DisplayProbe();
  probe = XOpenDisplay(display.c_str());
  return probe != nullptr;
}

void ReleaseX11DisplayProbe() {
  if (probe) XCloseDisplay(probe);
  probe = nullptr;
}

/*
 * Picks the platform from the environment and, when that means X, opens a trial connection to the
 * named display. The result is either a message to show or nullopt; the connection stays in a
 * variable of this source until it is released.
 */
#include "platform/window/x11_display_impl.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string_view>

namespace {

Display* probe = nullptr;

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// The first platform the toolkit will try: QT_QPA_PLATFORM may list several
// ("wayland;xcb") and give options after a colon.
std::string_view ChosenPlatform() {
  std::string_view platform = Variable("QT_QPA_PLATFORM");
  // Without a separator find gives npos and substr keeps the whole text; "xcb:opt;wayland" becomes
  // "xcb:opt" here and "xcb" on the next line.
  platform = platform.substr(0, platform.find(';'));
  return platform.substr(0, platform.find(':'));
}

}  // namespace

std::optional<std::string> X11DisplayProblem() {
  const std::string_view platform = ChosenPlatform();
  const std::string_view display = Variable("DISPLAY");
  if (platform.empty() && display.empty() && !Variable("WAYLAND_DISPLAY").empty()) return std::nullopt;
  if (!platform.empty() && platform != "xcb") return std::nullopt;
  if (display.empty()) return "no display to show the editor on: DISPLAY is not set";
  // A repeated call closes the earlier connection first, since the assignment below would lose its
  // pointer.
  ReleaseX11DisplayProbe();
  probe = XOpenDisplay(std::string(display).c_str());
  if (!probe) return "cannot open the display \"" + std::string(display) + "\" that DISPLAY names";
  return std::nullopt;
}

void ReleaseX11DisplayProbe() {
  if (probe) XCloseDisplay(probe);
  probe = nullptr;
}

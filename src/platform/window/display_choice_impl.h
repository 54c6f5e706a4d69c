#pragma once
// Private to the platform layer: the toolkit's platform the program starts
// on (X through xcb, a Wayland compositor, or another of the toolkit's
// plugins), chosen before the toolkit starts, in the order the toolkit
// would try them. Where none can be used the toolkit would end the process
// with an abort; this says what is missing instead.
#include <functional>
#include <string>
#include <string_view>

// What the choice depends on.
struct TDisplayRequest {
  // The platform asked for: -platform, else QT_QPA_PLATFORM. A list
  // ("wayland;xcb") is tried in its order; options may follow a name after
  // a colon ("wayland:..."). Empty: Wayland first where the session has a
  // compositor (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland), then X.
  std::string platform;
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY: a socket's name in runtimeDir, or its absolute path
  std::string waylandSocket;   // WAYLAND_SOCKET: a connection handed over already
  std::string runtimeDir;      // XDG_RUNTIME_DIR
  std::string sessionType;     // XDG_SESSION_TYPE

  // The request as this process's environment makes it, with the platform
  // named on the command line (empty for none).
  static TDisplayRequest FromEnvironment(std::string platform);
};

// How the choice looks at the machine; a test gives its own.
struct TDisplayProbes {
  std::function<bool(std::string_view name)> hasPlugin;  // the toolkit has a platform plugin of that name
  std::function<bool(const std::string& display)> xAnswers;
  std::function<bool(const std::string& socketPath)> waylandAnswers;

  // The toolkit's plugin folders, the X server, the compositor's socket.
  static TDisplayProbes OfThisMachine();
};

struct TDisplayChoice {
  std::string platform;  // the toolkit's platform to start on; empty when none can be used
  std::string problem;   // then why, for the user: "no display to show the editor on: ..."
};

TDisplayChoice ChooseDisplay(const TDisplayRequest& request, const TDisplayProbes& probes);

#pragma once
// Where the main window lay when it last closed, per user: its place and
// size in its normal state (X, Y, Width, Height: its client area on the
// screen) and whether it was maximized, in the [Window] section of the
// user's preferences (shell/user_preferences.h).
#include <optional>

#include "platform/window/window.h"

class vmUserPreferences;

inline constexpr const char* kFramePlacementSection = "Window";

// The placement remembered, when there is one whose window would still lie
// on the desktop (a screen taken away, a smaller one): enough of its top
// on some screen to take it by the title. None otherwise.
std::optional<TWindowPlacement> RememberedFramePlacement(const vmUserPreferences& store);
// Remembers where frame lies now, and saves. A minimized window is
// remembered as it lies when restored.
void RememberFramePlacement(const TWindow& frame, vmUserPreferences& store);

#pragma once
// Private to the platform layer: one indicator of an X display's keyboard
// (XKB), read by name ("Caps Lock"), in a source of its own, apart from the
// toolkit's headers, whose names the X headers would clash with.
#include <optional>

// display is the toolkit's Xlib Display; nullopt when it is null or has no
// such indicator.
std::optional<bool> ReadX11Indicator(void* display, const char* name);

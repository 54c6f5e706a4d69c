#pragma once
// Private to the platform layer: whether the toolkit will find an X display,
// asked before it starts, in a source of its own, apart from the toolkit's
// headers, whose names the X headers would clash with.
#include <optional>
#include <string>

// Why the toolkit could not start on X: DISPLAY unset or naming a display
// that does not answer. nullopt when it can, or when the toolkit is to use
// another platform (QT_QPA_PLATFORM, or a Wayland session without X), which
// it then reports itself.
//
// The connection that asked stays open until ReleaseX11DisplayProbe: an X
// server resets when its last client leaves, and refuses connections while
// it does, so closing it before the toolkit has connected could make the
// toolkit fail where the probe succeeded.
std::optional<std::string> X11DisplayProblem();
void ReleaseX11DisplayProbe();

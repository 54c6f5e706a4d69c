#pragma once
// Private to the platform layer: whether an X display answers, asked before
// the toolkit starts, in a source of its own, apart from the toolkit's
// headers, whose names the X headers would clash with.
#include <string>

// True when the display named (as DISPLAY names it) accepts a connection.
//
// The connection that asked stays open until ReleaseX11DisplayProbe: an X
// server resets when its last client leaves, and refuses connections while
// it does, so closing it before the toolkit has connected could make the
// toolkit fail where the probe succeeded.
bool X11DisplayAnswers(const std::string& display);
void ReleaseX11DisplayProbe();

#pragma once
// The QApplication of a GUI test binary: offscreen platform, Fusion style,
// no desktop theme, device pixel ratio 1 and the layer's 8-point font, so
// that rendered pixels are the same on every machine; the user's settings
// folder (XDG_CONFIG_HOME) is one of the run's own, removed at its end. Registered as a global
// GoogleTest environment by linking qv_test_support.

// Runs queued toolkit events (and deferred deletions) until none are left.
void ProcessPendingEvents();

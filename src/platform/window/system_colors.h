#pragma once
// Changing the system colours: every window hears of it, as on the classic
// system.
#include "platform/base/window_constants.h"

// Sets count elements at once and then sends WM_SYSCOLORCHANGE to every
// window that exists. Returns false, changing nothing, when an index is
// unknown or the arrays are missing.
bool SetSysColors(int count, const int* indices, const TColorRef* values);

// Puts every colour back to its default (no message is sent); for tests.
void ResetSysColors();

#pragma once
// The store of the system colours. Only the window part changes them, because
// a change must reach every window (see SetSysColors).
#include "platform/base/window_constants.h"

// Sets count elements at once. Returns false, changing nothing, when an index
// is unknown or the arrays are missing.
bool StoreSysColors(int count, const int* indices, const TColorRef* values);
// Every colour back to its default.
void StoreDefaultSysColors();

#pragma once
// One macro event of the Penwright 5.x integration: its display name (a host
// text, never stored) and the macro file that runs on it.
#include "settings/vm_string.h"

struct vmMacroItem {
  vmString eventName;
  vmString macroFile;
};

#pragma once
// Settings of the Penwright 6.0 page.
#include "settings/vm_string.h"

struct vmPenwright6Settings {
  vmString compareRite;  // CompareRite: path of the comparison program
};

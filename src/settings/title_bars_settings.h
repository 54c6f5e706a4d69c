#pragma once
// Settings of the Title Bars page: the two title templates.
#include "settings/vm_string.h"

struct vmTitleBarsSettings {
  vmString nonProfiled;  // TitleNonProfiled
  vmString profiled;     // TitleProfiled
};

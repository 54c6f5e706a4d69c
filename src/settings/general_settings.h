#pragma once
// Settings of the General page: four yes/no texts, compared without regard
// to letter case.
#include "settings/vm_string_i.h"

struct vmGeneralSettings {
  vmStringI autoLoad;      // AutoLoad
  vmStringI nonProfiled;   // ODMNonProfiled
  vmStringI homeDefault;   // DefaultHomeDS
  vmStringI onOffMessage;  // OnOffMessage
};

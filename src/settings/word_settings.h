#pragma once
// Settings of the MS Word page.
#include "settings/vm_string_i.h"

struct vmWordSettings {
  vmStringI useDocType;        // UseDocType
  vmStringI headerFooterPath;  // Header/Footer-path
  vmStringI headerFooter;      // Header/Footer: HEADER, FOOTER or NEITHER
  vmStringI saveNormal;        // SaveNormal
};

#pragma once
// The program's resources: dialog templates, menu 100, the string table,
// accelerators, bitmaps, cursors and the icon, as one set for TModule.
// The set and everything it points to live for the whole program.
#include "platform/base/resource_types.h"

const TResourceSet& ProgramResources();

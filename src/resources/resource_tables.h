#pragma once
// The tables that ProgramResources() gathers, one function per resource kind,
// each defined in the data file named for it.
#include <span>

#include "platform/base/resource_types.h"

std::span<const TDialogTemplate> DialogTemplates();     // dialog_templates.cpp
std::span<const TMenuTemplate> MenuTemplates();         // menus.cpp
std::span<const TStringResource> StringTable();         // string_table.cpp
std::span<const TAcceleratorTable> AcceleratorTables(); // accelerators.cpp
std::span<const TBitmapResource> Bitmaps();             // bitmaps.cpp
std::span<const TCursorResource> Cursors();             // cursors.cpp
std::span<const TIconResource> Icons();                 // bitmaps.cpp
std::span<const TIconImage> ProgramIconImages();        // icon_images.cpp

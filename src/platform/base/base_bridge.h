#pragma once
// What the other parts of the layer may use of the base part: how the menu
// bars learn of changes to menus. Standard library only; only the layer's own
// sources include it.
#include "platform/base/menu_impl.h"

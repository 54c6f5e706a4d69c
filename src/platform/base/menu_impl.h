#pragma once
// Private to the platform layer: how the toolkit side learns of menu changes.
// Standard library only.
#include <string>

#include "platform/base/menu.h"

enum class TMenuEvent {
  Changed,    // texts, states or items of the menu changed
  Destroyed,  // the handle is about to be destroyed
};

// Called after every change of a menu and before a menu is destroyed; one
// observer for the whole layer (the frames' menu bars). Null removes it.
using TMenuObserver = void (*)(HMENU menu, TMenuEvent event);
void SetMenuObserver(TMenuObserver observer);

// The whole text of the item at pos; empty when there is none.
std::string MenuItemText(HMENU menu, int pos);

#pragma once
// A context menu: a popup menu shown where the user asked for it, run in a
// loop of its own until the user chooses an item or closes it. Its items
// are the menu's as they stand (texts, grey items, checks, separators; a
// tab separates an item's shortcut column). While it is open, the item under
// the keyboard or the mouse is told to owner's top-level window as
// WM_MENUSELECT (so its status bar shows the item's hint), and the menu's
// closing as WM_MENUSELECT with MF_MENU_CLOSED.
#include "platform/base/menu.h"

class TWindow;

// The command chosen from popup shown at x, y (screen coordinates), 0 when
// the user closed it without choosing (Escape, a click elsewhere). A grey
// item is never chosen. 0 at once for a handle that is not a menu.
int TrackPopupMenu(HMENU popup, int x, int y, TWindow* owner);

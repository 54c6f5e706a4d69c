#pragma once
// Menus: a menu bar or popup is a list of items, each a command (an id and a
// text), a popup (a text and the submenu it opens) or a separator. A menu is
// known by its handle. Standard library only: a frame shows a menu by
// mirroring it in the toolkit, and every change made here (a text, a state,
// an item) shows at once.
//
// Texts are Windows-1252; '&' marks the mnemonic letter ("&&" is a plain
// ampersand) and a tab separates the item's text from its shortcut column
// ("&Open\tCtrl+O"). The shortcut column is only drawn: keys come from the
// frame's accelerator table.
//
// Handles: CreateMenu and CreatePopupMenu make one, DestroyMenu destroys it
// together with the popups its items hold. A popup put into an item belongs
// to that item from then on. Every operation checks its handle: a null,
// destroyed or never made handle fails (false, -1, null or 0 as stated), it
// never reaches freed memory.
#include <cstdint>

#include "platform/base/resource_types.h"
#include "platform/base/window_constants.h"

class TModule;
struct TMenuData;
using HMENU = TMenuData*;
using UINT_PTR = std::uintptr_t;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys menu and the popups of its items; false for a handle that is not
// a menu. A popup that belongs to an item is taken out of it first.
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);
// A new menu built from the template: popups, separators, and command items
// with their texts and grayed initial state. The caller owns the handle.
HMENU LoadMenu(const TMenuTemplate& menuTemplate);
// Menu resource id of module; null when the module has none.
HMENU LoadMenu(const TModule& module, int resId);

// A menu handle as an object. A TMenu made around an existing handle never
// destroys it (NoAutoDelete); one that makes its menu destroys it with itself
// unless told otherwise.
class TMenu {
 public:
  enum class TAutoDelete { NoAutoDelete, AutoDelete };
  static constexpr TAutoDelete NoAutoDelete = TAutoDelete::NoAutoDelete;
  static constexpr TAutoDelete AutoDelete = TAutoDelete::AutoDelete;

  // A new, empty menu bar.
  explicit TMenu(TAutoDelete autoDelete = AutoDelete);
  explicit TMenu(HMENU handle, TAutoDelete autoDelete = NoAutoDelete);
  virtual ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  HMENU GetHandle() const { return handle; }
  operator HMENU() const { return handle; }

  // -1 for a handle that is not a menu.
  int GetMenuItemCount() const;
  // The command of the item at pos: -1 for a popup or a position out of
  // range, 0 for a separator.
  int GetMenuItemID(int pos) const;
  // Copies the item's text into buffer, at most size - 1 characters and a
  // NUL, and returns the number copied. item is a position (MF_BYPOSITION)
  // or a command searched through the submenus too (MF_BYCOMMAND). Writes
  // nothing when size is 0 or less; 0 and an empty buffer when there is no
  // such item.
  int GetMenuString(UINT item, char* buffer, int size, UINT flags) const;
  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR bits of the
  // item; 0xFFFFFFFF when there is no such item.
  UINT GetMenuState(UINT item, UINT flags) const;
  // The submenu of the popup item at pos; null for any other item.
  HMENU GetSubMenu(int pos) const;

  // Replaces the item (by position or command) with a new one made from
  // flags: a command (MF_STRING, the id in idOrPopup), a popup (MF_POPUP,
  // the submenu's handle in idOrPopup) or a separator (MF_SEPARATOR), with
  // the state in flags (MF_GRAYED, MF_DISABLED, MF_CHECKED; none is enabled).
  // A popup replaced by another submenu destroys the old one; the same
  // submenu stays. Refuses (false, nothing changed) a submenu handle that is
  // not a menu, belongs to another item, or is this menu or holds it.
  bool ModifyMenu(UINT item, UINT flags, UINT_PTR idOrPopup, const char* text);
  bool ModifyMenu(UINT item, UINT flags, HMENU popup, const char* text);
  // Adds an item at the end, made from flags as ModifyMenu makes it.
  bool AppendMenu(UINT flags, UINT_PTR idOrPopup, const char* text);
  bool AppendMenu(UINT flags, HMENU popup, const char* text);
  // Adds an item made from flags right before item (a position, or a
  // command searched through the submenus too: in that command's menu);
  // a position one past the last appends. False when there is no such item.
  bool InsertMenu(UINT item, UINT flags, UINT_PTR idOrPopup, const char* text);
  // Takes the item out (by position or command) and destroys the popup it
  // holds. False when there is no such item.
  bool DeleteMenu(UINT item, UINT flags);
  // Sets MF_ENABLED, MF_GRAYED or MF_DISABLED on the item; returns its
  // previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED bits) or -1 when
  // there is no such item.
  int EnableMenuItem(UINT item, UINT flags);
  // MF_CHECKED or MF_UNCHECKED (0); returns the previous check or -1.
  int CheckMenuItem(UINT item, UINT flags);

 protected:
  HMENU handle = nullptr;

 private:
  bool shouldDelete_ = false;
};

/*
 * Keeps menus as trees of heap-allocated nodes, with every live node registered in one set against
 * which handles are checked. The TMenu operations find an item by position or by command, build
 * its new content in full, and only then change the tree, so a refused call leaves it as it was. A
 * popup belongs to at most one item, and deleting that item deletes the popup with everything
 * below it. Each change is reported to a single observer, which is also told of each menu about to
 * be deleted.
 */
#include "platform/base/menu.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/menu_impl.h"
#include "platform/base/module.h"

// One menu. The links run both ways and must agree: the popup of an item has this menu as its
// owner.
struct TMenuData {
  struct Item {
    unsigned flags = 0;  // MF_POPUP, MF_SEPARATOR and the state bits
    int id = 0;
    std::string text;
    HMENU popup = nullptr;  // owned
  };
  std::vector<Item> items;
  // Null for a menu that no item holds; only such a menu can be adopted.
  TMenuData* owner = nullptr;  // the menu whose item holds this popup
};

namespace {

constexpr unsigned kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;
// Has every bit set, so a caller of GetMenuState must compare with it before testing single flags.
constexpr UINT kNoSuchItem = 0xFFFFFFFFu;

TMenuObserver observer = nullptr;

// Handles are checked against the live set, so a stale one fails instead of
// reaching freed memory.
std::unordered_set<const TMenuData*>& Live() {
  // Built on first use, so menus can be created while other static objects are still being
  // initialised.
  static std::unordered_set<const TMenuData*> live;
  return live;
}

void Notify(HMENU menu, TMenuEvent event) {
  if (observer) observer(menu, event);
}

HMENU NewMenu() {
  auto* menu = new TMenuData;
  Live().insert(menu);
  return menu;
}

// Deletes a menu and its submenus, telling the observer of a parent before its children. The
// notice comes while the handle is still live. The observer must not change the items of a menu
// being deleted, since the loop below is walking them. An owner's item is not touched here, so
// callers detach the menu first.
void DeleteTree(HMENU menu) {
  Notify(menu, TMenuEvent::Destroyed);
  for (TMenuData::Item& item : menu->items)
    if (item.popup) DeleteTree(item.popup);
  Live().erase(menu);
  delete menu;
}

// The menu and position of item, searching submenus for a command.
struct TItemRef {
  HMENU menu = nullptr;
  std::size_t pos = 0;
  TMenuData::Item& operator*() const { return menu->items[pos]; }
  TMenuData::Item* operator->() const { return &menu->items[pos]; }
  explicit operator bool() const { return menu != nullptr; }
};

// Depth first, so the first match in menu order wins, and an item inside a popup beats a later one
// beside it. Popup items are entered but do not match themselves. Separators are skipped because
// their id is 0 and would answer a search for command 0.
TItemRef FindCommand(HMENU menu, int id) {
  for (std::size_t pos = 0; pos < menu->items.size(); ++pos) {
    TMenuData::Item& item = menu->items[pos];
    if (item.popup) {
      if (TItemRef inner = FindCommand(item.popup, id)) return inner;
    } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
      return {menu, pos};
    }
  }
  return {};
}

// A position counts only within this menu, while a command is also sought in its submenus. The
// menu in the result can therefore be a submenu, and callers must change and report that one, not
// the menu they started from.
TItemRef FindItem(HMENU menu, UINT item, UINT flags) {
  if (!IsMenu(menu)) return {};
  if (flags & MF_BYPOSITION) return item < menu->items.size() ? TItemRef{menu, item} : TItemRef{};
  return FindCommand(menu, int(item));
}

// Climbs from menu through its owners. If A holds B, asking whether A holds B meets A on the
// second step, so appending A to B is refused.
bool HoldsOrIs(HMENU candidate, HMENU menu) {
  for (HMENU m = menu; m; m = m->owner)
    if (m == candidate) return true;
  return false;
}

// A popup may join menu when it is a live menu of nobody else's that does not
// hold menu (which would make the tree a loop).
bool CanAdopt(HMENU menu, HMENU popup, const TMenuData::Item* replacing) {
  if (!IsMenu(popup) || HoldsOrIs(popup, menu)) return false;
  // A popup that already has an owner is accepted only when the item being replaced holds it,
  // which lets ModifyMenu change an item's text and keep its submenu.
  return !popup->owner || (replacing && replacing->popup == popup);
}

// Fills out without touching the tree; the popup's owner is set later by Adopt, once nothing can
// fail. Only the state, popup and separator bits of flags are kept, so lookup bits such as
// MF_BYPOSITION do not end up in the item. A separator drops its text, id and state.
bool MakeItem(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text, const TMenuData::Item* replacing,
              TMenuData::Item& out) {
  out.flags = flags & (kStateBits | MF_POPUP | MF_SEPARATOR);
  if (flags & MF_SEPARATOR) {
    out.flags = MF_SEPARATOR;
    return true;
  }
  out.text = text ? text : "";
  if (flags & MF_POPUP) {
    auto* popup = reinterpret_cast<HMENU>(idOrPopup);
    if (!CanAdopt(menu, popup, replacing)) return false;
    out.popup = popup;
    return true;
  }
  out.id = int(idOrPopup);
  return true;
}

void Adopt(HMENU menu, TMenuData::Item& item) {
  if (item.popup) item.popup->owner = menu;
}

}  // namespace

void SetMenuObserver(TMenuObserver newObserver) { observer = newObserver; }

HMENU CreateMenu() { return NewMenu(); }

HMENU CreatePopupMenu() { return NewMenu(); }

bool IsMenu(HMENU menu) { return menu && Live().contains(menu); }

bool DestroyMenu(HMENU menu) {
  if (!IsMenu(menu)) return false;
  if (HMENU owner = menu->owner) {
    for (TMenuData::Item& item : owner->items)
      if (item.popup == menu) item.popup = nullptr;
    // The item goes along with its popup, because a popup item without a menu would be an empty
    // entry. The loop above cleared the pointer, and that is how the item is recognised here.
    std::erase_if(owner->items, [](const TMenuData::Item& i) { return (i.flags & MF_POPUP) && !i.popup; });
    Notify(owner, TMenuEvent::Changed);
  }
  DeleteTree(menu);
  return true;
}

namespace {

void AppendTemplateItems(TMenu& menu, std::span<const TMenuItemTemplate> items) {
  using Kind = TMenuItemTemplate::Kind;
  for (const TMenuItemTemplate& item : items) {
    const UINT state = item.grayed ? MF_GRAYED : MF_ENABLED;
    switch (item.kind) {
      case Kind::Separator: menu.AppendMenu(MF_SEPARATOR, UINT_PTR(0), nullptr); break;
      case Kind::Command: menu.AppendMenu(MF_STRING | state, UINT_PTR(item.command), item.text); break;
      case Kind::Popup: {
        // The wrapper must not delete the menu when it goes out of scope, since the item appended
        // below takes it over. The children are added first, so the popup is complete when it
        // joins its parent.
        TMenu popup(CreatePopupMenu(), TMenu::NoAutoDelete);
        AppendTemplateItems(popup, item.children);
        menu.AppendMenu(MF_POPUP | state, popup.GetHandle(), item.text);
        break;
      }
    }
  }
}

}  // namespace

HMENU LoadMenu(const TMenuTemplate& menuTemplate) {
  // The handle outlives this wrapper, and the caller becomes responsible for destroying it.
  TMenu menu(CreateMenu(), TMenu::NoAutoDelete);
  AppendTemplateItems(menu, menuTemplate.items);
  return menu.GetHandle();
}

HMENU LoadMenu(const TModule& module, int resId) {
  const TMenuTemplate* found = module.FindMenu(resId);
  return found ? LoadMenu(*found) : nullptr;
}

TMenu::TMenu(TAutoDelete autoDelete) : handle(CreateMenu()), shouldDelete_(autoDelete == AutoDelete) {}

TMenu::TMenu(HMENU menuHandle, TAutoDelete autoDelete)
    : handle(menuHandle), shouldDelete_(autoDelete == AutoDelete) {}

TMenu::~TMenu() {
  // A handle that is no longer live, for example because its owner was destroyed first, is ignored
  // by DestroyMenu.
  if (shouldDelete_) DestroyMenu(handle);
}

int TMenu::GetMenuItemCount() const { return IsMenu(handle) ? int(handle->items.size()) : -1; }

int TMenu::GetMenuItemID(int pos) const {
  if (pos < 0) return -1;
  const TItemRef item = FindItem(handle, UINT(pos), MF_BYPOSITION);
  // A popup gives -1, the same as a position out of range; a separator gives 0.
  if (!item || item->popup) return -1;
  return (item->flags & MF_SEPARATOR) ? 0 : item->id;
}

int TMenu::GetMenuString(UINT item, char* buffer, int size, UINT flags) const {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  const TItemRef found = FindItem(handle, item, flags);
  if (!found) return 0;
  // Cuts the text to leave room for the null: "Options" in a buffer of 5 becomes "Opti" and the
  // result is 4. When the item is not found, the buffer holds an empty string.
  const std::size_t n = std::min(found->text.size(), std::size_t(size - 1));
  std::memcpy(buffer, found->text.data(), n);
  buffer[n] = '\0';
  return int(n);
}

UINT TMenu::GetMenuState(UINT item, UINT flags) const {
  const TItemRef found = FindItem(handle, item, flags);
  return found ? found->flags : kNoSuchItem;
}

HMENU TMenu::GetSubMenu(int pos) const {
  if (pos < 0) return nullptr;
  const TItemRef item = FindItem(handle, UINT(pos), MF_BYPOSITION);
  return item ? item->popup : nullptr;
}

// Replaces an item in place. The flags serve twice: they say how item is looked up and they give
// the new item's kind and state, so state bits left out are cleared.
bool TMenu::ModifyMenu(UINT item, UINT flags, UINT_PTR idOrPopup, const char* text) {
  const TItemRef found = FindItem(handle, item, flags);
  if (!found) return false;
  TMenuData::Item replacement;
  if (!MakeItem(found.menu, flags, idOrPopup, text, &*found, replacement)) return false;
  // Remembered before the assignment overwrites it; otherwise the old submenu would stay in the
  // live set with nothing holding it.
  HMENU old = found->popup;
  *found = std::move(replacement);
  Adopt(found.menu, *found);
  // If the new item keeps the same popup, it must survive. Otherwise the old one is deleted, and
  // its Destroyed notice arrives before the Changed notice.
  if (old && old != found->popup) {
    old->owner = nullptr;
    DeleteTree(old);
  }
  Notify(found.menu, TMenuEvent::Changed);
  return true;
}

bool TMenu::ModifyMenu(UINT item, UINT flags, HMENU popup, const char* text) {
  return ModifyMenu(item, flags, reinterpret_cast<UINT_PTR>(popup), text);
}

bool TMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, const char* text) {
  if (!IsMenu(handle)) return false;
  TMenuData::Item item;
  if (!MakeItem(handle, flags, idOrPopup, text, nullptr, item)) return false;
  Adopt(handle, item);
  handle->items.push_back(std::move(item));
  Notify(handle, TMenuEvent::Changed);
  return true;
}

bool TMenu::AppendMenu(UINT flags, HMENU popup, const char* text) {
  return AppendMenu(flags, reinterpret_cast<UINT_PTR>(popup), text);
}

bool TMenu::InsertMenu(UINT item, UINT flags, UINT_PTR idOrPopup, const char* text) {
  TItemRef found = FindItem(handle, item, flags);
  // The position just past the end is allowed and appends: a menu of 3 items takes positions 0 to
  // 3. A command that is not found has no such fallback.
  if (!found && (flags & MF_BYPOSITION) && IsMenu(handle) && item == handle->items.size()) found = {handle, item};
  if (!found) return false;
  TMenuData::Item made;
  // The popup is checked against the menu that holds the found item, which can be a submenu, so
  // that a loop is detected from the place where the popup would really go.
  if (!MakeItem(found.menu, flags, idOrPopup, text, nullptr, made)) return false;
  Adopt(found.menu, made);
  found.menu->items.insert(found.menu->items.begin() + std::ptrdiff_t(found.pos), std::move(made));
  Notify(found.menu, TMenuEvent::Changed);
  return true;
}

bool TMenu::DeleteMenu(UINT item, UINT flags) {
  const TItemRef found = FindItem(handle, item, flags);
  if (!found) return false;
  // Taken before the erase, after which the same position names the next item or none.
  HMENU popup = found->popup;
  found.menu->items.erase(found.menu->items.begin() + std::ptrdiff_t(found.pos));
  if (popup) {
    popup->owner = nullptr;
    DeleteTree(popup);
  }
  Notify(found.menu, TMenuEvent::Changed);
  return true;
}

int TMenu::EnableMenuItem(UINT item, UINT flags) {
  const TItemRef found = FindItem(handle, item, flags);
  if (!found) return -1;
  const int previous = int(found->flags & (MF_GRAYED | MF_DISABLED));
  const unsigned state = flags & (MF_GRAYED | MF_DISABLED);
  // Setting the state it already has sends no notice. Greying an enabled item returns 0; greying
  // it again returns MF_GRAYED and changes nothing.
  if (unsigned(previous) == state) return previous;
  // Only the enabling bits are replaced, so a check mark and the popup flag survive.
  found->flags = (found->flags & ~(MF_GRAYED | MF_DISABLED)) | state;
  Notify(found.menu, TMenuEvent::Changed);
  return previous;
}

// Works like EnableMenuItem on the check bit alone: the result is MF_CHECKED or 0 as it was
// before, or -1 without such an item.
int TMenu::CheckMenuItem(UINT item, UINT flags) {
  const TItemRef found = FindItem(handle, item, flags);
  if (!found) return -1;
  const int previous = int(found->flags & MF_CHECKED);
  if (unsigned(previous) == (flags & MF_CHECKED)) return previous;
  found->flags = (found->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  Notify(found.menu, TMenuEvent::Changed);
  return previous;
}

// Gives the whole text, without the cut that GetMenuString makes to fit a buffer; a bad position
// or a dead menu gives an empty string, as does an item without text.
std::string MenuItemText(HMENU menu, int pos) {
  if (pos < 0) return {};
  const TItemRef item = FindItem(menu, UINT(pos), MF_BYPOSITION);
  return item ? item->text : std::string();
}

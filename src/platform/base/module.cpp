/*
 * Serves the program's resources by scanning the tables of the resource set from front to back, so
 * the first entry with a matching id wins. The pointers handed out lead into those tables, which
 * the module refers to through spans and does not own; the tables must outlive it.
 */
#include "platform/base/module.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

template <typename T>
const T* FindById(std::span<const T> items, int id) {
  for (const T& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

}  // namespace

TModule::TModule(const char* name, const TResourceSet& resources)
    : name_(name), resources_(resources) {}

const TDialogTemplate* TModule::FindDialog(int id) const { return FindById(resources_.dialogs, id); }
const TMenuTemplate* TModule::FindMenu(int id) const { return FindById(resources_.menus, id); }
const TAcceleratorTable* TModule::FindAccelerators(int id) const {
  return FindById(resources_.accelerators, id);
}
const TBitmapResource* TModule::FindBitmap(int id) const { return FindById(resources_.bitmaps, id); }
const TCursorResource* TModule::FindCursor(int id) const {
  // Id 0 marks cursors known by name only, so searching for it would return an arbitrary one of
  // them.
  return id == 0 ? nullptr : FindById(resources_.cursors, id);
}
const TIconResource* TModule::FindIcon(int id) const { return FindById(resources_.icons, id); }

const TCursorResource* TModule::FindCursor(const char* name) const {
  if (!name) return nullptr;
  for (const TCursorResource& c : resources_.cursors)
    if (c.name && std::string_view(c.name) == name) return &c;
  return nullptr;
}

int TModule::LoadString(int id, char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  const TStringResource* s = FindById(resources_.strings, id);
  if (!s || !s->text) return 0;
  // One byte is kept for the NUL: with size 5, "Hello" is cut to "Hell" and 4 is returned.
  const int n = int(std::min<std::size_t>(std::strlen(s->text), std::size_t(size - 1)));
  std::memcpy(buffer, s->text, std::size_t(n));
  buffer[n] = '\0';
  return n;
}

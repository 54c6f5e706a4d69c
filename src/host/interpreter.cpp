/*
 * Resolves text keys and text numbers through the current host binding, puts a fallback in place
 * of a missing text where there is one, and then expands a tab escape. Menu translation sends each
 * item's text through the key lookup and goes down into a popup only after the popup's own text
 * was translated. Nothing is kept between calls, so they may come in any order.
 */
#include "host/interpreter.h"

#include <cstring>
#include <string_view>

#include "host/host_binding.h"
#include "host/text_key_table.h"

namespace {

constexpr const char* kMissingTextFallback = "[?]Text";

std::uint16_t FetchHostText(std::uint16_t textNumber, char* out, std::size_t capacity) {
  if (const vmHostBinding* host = vmHostBinding::Current())
    return host->GetString(textNumber, out, capacity);
  // Callers test out[0] and search the buffer afterwards, so it must hold a terminated text even
  // without a host.
  out[0] = '\0';
  return kHostTextUnavailable;
}

// out needs capacity + 1 bytes: with capacity 127, a text of 200 characters is cut to 127 and the
// NUL goes to out[127].
void CopyCut(char* out, const char* text, std::size_t capacity) {
  const std::size_t length = strnlen(text, capacity);
  std::memcpy(out, text, length);
  out[length] = '\0';
}

}  // namespace

bool vmInterpreter::TranslateKeyText(const char* text, char* out, int capacity) const {
  if (!text || !out || capacity < 0) return false;
  if (text[0] != '#' || text[1] != '#') return false;
  // The number is found before the host writes, since out may be text itself.
  const std::uint16_t number = FindTextKey(std::string_view(text + 2));
  if (number == 0) return false;
  const std::uint16_t status = FetchHostText(number, out, std::size_t(capacity));
  const char* fallback = ProgramTextFallback(number);
  if (fallback && (status != kHostTextDelivered || out[0] == '\0')) CopyCut(out, fallback, std::size_t(capacity));
  ExpandTabEscape(out);
  return true;
}

void vmInterpreter::GetHostText(std::uint16_t textNumber, char* out, const char* fallback) const {
  if (!out) return;
  const std::uint16_t status = FetchHostText(textNumber, out, kHostTextSize - 1);
  if (status != kHostTextDelivered || out[0] == '\0')
    CopyCut(out, fallback && *fallback ? fallback : kMissingTextFallback, kHostTextSize - 1);
  ExpandTabEscape(out);
}

void vmInterpreter::ExpandTabEscape(char* text) const {
  if (!text) return;
  char* backslash = std::strchr(text, '\\');
  // In a\b\t the first backslash is followed by b, so the text stays as it is.
  if (!backslash || backslash[1] != 't') return;
  *backslash = '\t';
  // Moves the rest, its terminator included, up over the 't'.
  std::memmove(backslash + 1, backslash + 2, std::strlen(backslash + 2) + 1);
}

void vmInterpreter::TranslateMenu(HMENU menuHandle) const {
  if (!menuHandle) return;
  // Item texts are read and translated in buffers of 128 bytes.
  constexpr int kItemTextSize = 128;
  // The wrapper lives for this call only; if it owned the handle, the menu would be destroyed on
  // return.
  TMenu menu(menuHandle, TMenu::NoAutoDelete);
  const int count = menu.GetMenuItemCount();
  for (int pos = 0; pos < count; ++pos) {
    const int id = menu.GetMenuItemID(pos);
    char text[kItemTextSize] = "";
    char translated[kItemTextSize] = "";
    menu.GetMenuString(UINT(pos), text, kItemTextSize, MF_BYPOSITION);
    if (!TranslateKeyText(text, translated, kItemTextSize - 1)) continue;
    if (HMENU submenu = menu.GetSubMenu(pos)) {
      // The submenu handle is passed again with MF_POPUP because a plain string item would lose
      // the popup.
      menu.ModifyMenu(UINT(pos), MF_BYPOSITION | MF_POPUP, submenu, translated);
      TranslateMenu(submenu);
    } else {
      menu.ModifyMenu(UINT(pos), MF_BYPOSITION | MF_STRING, UINT_PTR(id), translated);
    }
  }
}

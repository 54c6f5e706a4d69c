/*
 * Decides which typed names and characters the application table accepts, how names are ordered,
 * and which action a word means. CheckAppName trims before it tests, so its limits apply to the
 * name without outer blanks, and upper-cases only a name that passed. CompareAppNames has to agree
 * with the sorts that rebuild its order from lower-cased keys, because binary searches over the
 * table rely on it.
 */
#include "settings/app_table_rules.h"

#include <algorithm>

#include "settings/app_table_item.h"
#include "common/ascii_case.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Without the cast, bytes from 0x80 up would be negative where char is signed and count as control
// characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

vmAppNameCheck Refused(std::string why) { return {false, {}, std::move(why)}; }

}  // namespace

vmAppNameCheck CheckAppName(std::string_view typed) {
  const std::string_view name = Trimmed(typed);
  if (name.empty()) return Refused("The name of a calling application may not be empty.");
  if (name.size() > kAppNameLimit)
    return Refused("The name of a calling application may have at most " + std::to_string(kAppNameLimit) +
                   " characters.");
  if (name.find('=') != std::string_view::npos)
    return Refused("The name of a calling application may not contain \"=\".");
  // A tab inside the name is refused here; one at either end has been trimmed already.
  if (std::any_of(name.begin(), name.end(), IsControl))
    return Refused("The name of a calling application may not contain a line break or another control character.");
  // front() needs the empty name refused above.
  if (name.front() == '[' || name.front() == ';')
    return Refused(std::string("The name of a calling application may not begin with \"") + name.front() + "\".");
  return {true, UpperCaseAscii(name), {}};
}

const char* RefusedInAppField(char c) {
  if (c == ',') return "A comma separates the parts of the stored entry.";
  if (IsControl(c)) return "A line break or another control character cannot be stored.";
  return nullptr;
}

int CompareAppNames(std::string_view a, std::string_view b) {
  const auto folded = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
  };
  // Bytes that are the same fold the same: only where they differ is the
  // letter case looked at, and names of one table share long prefixes.
  const std::size_t common = std::min(a.size(), b.size());
  // "A_B" comes before "AXB": they part at index 1, where '_' is 95 and 'X' folds to 120, though
  // its own byte is 88.
  for (std::size_t i = std::mismatch(a.begin(), a.begin() + common, b.begin()).first - a.begin(); i < common; ++i)
    if (const int d = folded(a[i]) - folded(b[i]); d != 0) return d;
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Reached only when the names are equal apart from letter case; "Ab" then precedes "ab", and 0
  // is left for identical bytes.
  return a.compare(b);
}

// Unlike the reading of a stored value, this drops outer blanks and reports an unknown word as 0
// instead of taking it for prompt.
int OpenActionOf(std::string_view word) {
  const std::string upper = UpperCaseAscii(Trimmed(word));
  if (upper == "PROMPT" || upper == "1") return vmAppTableItem::kPrompt;
  if (upper == "PROFILE" || upper == "2") return vmAppTableItem::kOpenProfile;
  if (upper == "CALLER" || upper == "3") return vmAppTableItem::kOpenCaller;
  return 0;
}

/*
 * Converts between the stored text "code,keystrokes,ACTION" and an entry's fields. On reading, the
 * text is first cut to what a vmString would hold and upper-cased, then StoredParts splits it into
 * views that the constructor copies into the fields. JoinedForm goes the other way for both
 * StoredText and StoredFormOf, so the two results can be compared as text. HoldsStoredForm makes
 * that comparison on the raw value in place, and therefore has to apply the same cut, split and
 * defaults.
 */
#include "settings/app_table_item.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/ascii_case.h"

namespace {

// Already in upper case, so it passes IsUpperCased unaltered when it stands in for a missing part
// of a raw value.
constexpr char kDefaultKeystrokes[] = "%FO";

// Letter case aside, as the value is upper-cased before it is read.
std::int16_t ActionFromWord(std::string_view word) {
  if (EqualIgnoringAsciiCase(word, "CALLER")) return vmAppTableItem::kOpenCaller;
  if (EqualIgnoringAsciiCase(word, "PROFILE")) return vmAppTableItem::kOpenProfile;
  return vmAppTableItem::kPrompt;
}

// Whether field is part upper-cased.
bool IsUpperCased(std::string_view field, std::string_view part) {
  return field.size() == part.size() && std::equal(field.begin(), field.end(), part.begin(), [](char f, char p) {
           return f == ((p >= 'a' && p <= 'z') ? static_cast<char>(p - 'a' + 'A') : p);
         });
}

// What a vmString made from text holds of it.
std::string_view AsVmString(std::string_view text) {
  // Without a NUL, find gives npos, so the minimum is kMaxLength; substr then stops at the end of
  // a shorter text.
  return text.substr(0, std::min(text.find('\0'), std::size_t(vmString::kMaxLength)));
}

}  // namespace

// The parts of a stored value, split at its first three commas; upper-cased
// they are the entry's fields.
struct vmAppTableItem::StoredParts {
  std::string_view appCode;
  std::string_view keystrokes = kDefaultKeystrokes;
  std::int16_t action = kPrompt;

  // The parts are views into value, whose text has to outlive them. "ab,%fo,caller,x" has commas
  // at 2, 6 and 13 and gives "ab", "%fo" and kOpenCaller. The defaults stand only when a comma is
  // missing: "ab" keeps "%FO", while "ab," has empty keystrokes.
  explicit StoredParts(std::string_view value) {
    const std::size_t p1 = value.find(',');
    appCode = value.substr(0, p1);
    if (p1 == std::string_view::npos) return;
    const std::size_t p2 = value.find(',', p1 + 1);
    keystrokes = value.substr(p1 + 1, p2 == std::string_view::npos ? std::string_view::npos : p2 - p1 - 1);
    if (p2 == std::string_view::npos) return;
    const std::size_t p3 = value.find(',', p2 + 1);
    action = ActionFromWord(value.substr(p2 + 1, p3 == std::string_view::npos ? std::string_view::npos : p3 - p2 - 1));
  }
};

vmAppTableItem::vmAppTableItem() = default;

vmAppTableItem::vmAppTableItem(vmString key, vmString value)
    : vmAppTableItem(std::string_view(key.Data()), std::string_view(value.Data())) {}

// Each field is built once from its part: the table holds thousands of
// entries, and every vmString allocates.
vmAppTableItem::vmAppTableItem(std::string_view key, std::string_view value)
    : vmAppTableItem(UpperCaseAscii(AsVmString(key)), StoredParts(UpperCaseAscii(AsVmString(value)))) {}

// The views in parts point into a temporary string of the delegating constructor, which lives
// until this one returns, so each field takes a copy.
vmAppTableItem::vmAppTableItem(const std::string& upperKey, const StoredParts& parts)
    : name(upperKey.c_str()),
      keystrokes(std::string(parts.keystrokes).c_str()),
      appCode(std::string(parts.appCode).c_str()),
      openAction(parts.action) {}

const char* vmAppTableItem::ActionWord(std::int16_t action) {
  switch (action) {
    case kOpenCaller: return "CALLER";
    case kOpenProfile: return "PROFILE";
    default: return "PROMPT";
  }
}

namespace {

std::string JoinedForm(std::string_view appCode, std::string_view keystrokes, std::int16_t action) {
  const std::string_view word = vmAppTableItem::ActionWord(action);
  std::string form;
  // The 2 is for the two commas.
  form.reserve(appCode.size() + keystrokes.size() + word.size() + 2);
  form.append(appCode).append(1, ',').append(keystrokes).append(1, ',').append(word);
  return form;
}

}  // namespace

vmString vmAppTableItem::StoredForm() const { return vmString(StoredText().c_str()); }

std::string vmAppTableItem::StoredText() const { return JoinedForm(appCode.Text(), keystrokes.Text(), openAction); }

bool vmAppTableItem::HoldsStoredForm(std::string_view value) const {
  const StoredParts parts(AsVmString(value));
  // Words are compared, not numbers, since an openAction outside the three constants is stored as
  // PROMPT.
  if (std::string_view(ActionWord(openAction)) != ActionWord(parts.action)) return false;
  // Code and keystrokes must match in the same way, both upper-cased or both as typed. An entry
  // with "ab" and "%fo" holds "ab,%fo,PROMPT" but not "AB,%FO,PROMPT".
  const bool asRead = IsUpperCased(appCode.Text(), parts.appCode) && IsUpperCased(keystrokes.Text(), parts.keystrokes);
  return asRead || (parts.appCode == appCode.Text() && parts.keystrokes == keystrokes.Text());
}

std::string vmAppTableItem::StoredFormOf(std::string_view value) {
  // Kept in a named string because parts only views it; "ab" comes out as "AB,%FO,PROMPT".
  const std::string upper = UpperCaseAscii(AsVmString(value));
  const StoredParts parts(upper);
  return JoinedForm(parts.appCode, parts.keystrokes, parts.action);
}

bool operator==(const vmAppTableItem& a, const vmAppTableItem& b) { return a.name == b.name; }
bool operator!=(const vmAppTableItem& a, const vmAppTableItem& b) { return !(a == b); }

/*
 * Checks, reads, compares and finds the fixed settings, choosing the rule by each setting's kind.
 * CheckSettingValue is strict and returns the text to store or the reason for refusal, while
 * MaskNumber, ChoiceOf and SaysYes are lenient and make something of whatever text a file holds.
 * SameSettingValue builds on the lenient readings, so two spellings that read alike count as one
 * value. Functions that take a setting by its index rely on it being an element of kFixedSettings
 * itself.
 */
#include "settings/settings_catalog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/profile/profile.h"

#include "common/ascii_case.h"
#include "settings/settings_keys.h"

using namespace vm_keys;

namespace {

using K = vmValueKind;

// A value is read through a 256-byte buffer.
constexpr std::size_t kLongestValue = kValueBuffer - 1;
// How much of a template is quoted where a % starts no field code: the % and
// the character after it.
constexpr std::size_t kUnknownCodeShown = 2;

vmValueCheck Accepted(std::string stored) { return {true, std::move(stored), {}}; }
vmValueCheck Refused(std::string why) { return {false, {}, std::move(why)}; }

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

// What every value must be to read back from the file as it was written:
// reading ends a value at a line break and drops the blanks around it, and a
// control character is no text any page can hold.
std::string WhyNotReadBack(std::string_view value) {
  // This test also refuses tabs, so the test for outer blanks below needs to look for spaces only.
  if (std::any_of(value.begin(), value.end(), IsControl))
    return "a value may not hold a line break, a NUL or another control character";
  if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
    return "the file does not keep blanks at the start or end of a value; accepted: the value without them";
  return {};
}

// setting.limit is the set of the dialog's button bits, not a largest value. With a limit of 7 the
// message lists 1, 2, 4; 5 is accepted, while 9 is refused because 9 & ~7 leaves 8.
vmValueCheck CheckMask(const vmFixedSetting& setting, std::string_view value) {
  std::string buttons;
  for (int bit = 1; bit <= setting.limit; bit <<= 1)
    if (setting.limit & bit) buttons.append(buttons.empty() ? "" : ", ").append(std::to_string(bit));
  const std::string accepted = "accepted: -1 (every button) or a sum of the buttons' values " + buttons;
  int mask = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), mask);
  // The number must fill the whole value: from_chars stops at the first character that does not
  // fit, so "3x" is refused here, as are "+3" and an empty value.
  if (error != std::errc() || end != value.data() + value.size()) return Refused("not a whole number; " + accepted);
  // Must come before the range test, which refuses every other negative number and 0.
  if (mask == -1) return Accepted("-1");
  if (mask <= 0 || (mask & ~setting.limit) != 0) return Refused(std::to_string(mask) + " is no set of this dialog's buttons; " + accepted);
  // Written back from the number, so "05" is stored as "5".
  return Accepted(std::to_string(mask));
}

vmValueCheck CheckYesNo(const vmFixedSetting& setting, std::string_view value) {
  if (EqualIgnoringAsciiCase(value, kYes)) return Accepted(kYes);
  // NO is accepted even where the setting's own word for no differs, and is stored as that word.
  if (EqualIgnoringAsciiCase(value, kNo) || EqualIgnoringAsciiCase(value, setting.noWord)) return Accepted(setting.noWord);
  return Refused(std::string("accepted: YES or NO, in any letter case (written as YES or ") + setting.noWord + ")");
}

vmValueCheck CheckChoice(std::string_view value) {
  // Returns the constant's spelling rather than the user's, so "footer" is stored as kFooter has
  // it.
  for (const char* word : {kHeader, kFooter, kNeither})
    if (EqualIgnoringAsciiCase(value, word)) return Accepted(word);
  return Refused("accepted: HEADER, FOOTER or NEITHER, in any letter case");
}

vmValueCheck CheckText(std::string_view value, std::size_t limit, const char* what) {
  if (value.size() > limit)
    return Refused(std::string(what) + " of " + std::to_string(value.size()) + " characters; accepted: at most " +
                   std::to_string(limit));
  return Accepted(std::string(value));
}

// Parses the template and stores what the parsed row composes to, not the text typed. The parser
// reports the positions of unknown codes and dropped characters, and the first of either refuses
// the value, so nothing typed is lost silently.
vmValueCheck CheckTemplate(std::string_view value, std::span<const vmTemplateField> fields) {
  if (fields.empty()) return Refused("the host delivers no field list, so no template can be checked");
  std::string accepted = "accepted: text with the field codes";
  for (const vmTemplateField& field : fields) accepted.append(" ").append(field.code).append(" (").append(field.name).append(")");
  accepted.append("; %% for a %, and @@ [[ ]] ^^ for @ [ ] ^");
  std::vector<std::size_t> unknown, dropped;
  const vmTemplateRow row = ParseTitleTemplate(value, fields, &unknown, &dropped);
  if (!unknown.empty()) {
    // substr stops at the end of the value, so a % in last place is quoted alone.
    const std::string_view where = value.substr(unknown.front(), kUnknownCodeShown);
    return Refused(std::string("\"").append(where).append("\" starts no field code; ").append(accepted));
  }
  if (!dropped.empty())
    return Refused(std::string("a single ").append(1, value[dropped.front()]).append(" is dropped when the template is read (@ alone only ends a field code); ").append(accepted));
  std::string stored = ComposeStoredTitleTemplate(row);
  // The length is tested on the composed text, since that is what the file will hold and it may
  // differ in length from the value typed.
  if (stored.size() > kLongestValue)
    return Refused(std::string("written, the template would have ")
                       .append(std::to_string(stored.size()))
                       .append(" characters; accepted: at most ")
                       .append(std::to_string(kLongestValue)));
  return Accepted(std::move(stored));
}

bool SaysYes(std::string_view value) { return EqualIgnoringAsciiCase(value, kYes); }

// The choice's word for the radio button the Word page ticks for value.
const char* ChoiceOf(std::string_view value) {
  // Text that is neither FOOTER nor HEADER counts as NEITHER, an empty value included.
  if (EqualIgnoringAsciiCase(value, kFooter)) return kFooter;
  if (EqualIgnoringAsciiCase(value, kHeader)) return kHeader;
  return kNeither;
}

}  // namespace

// Reads an optional minus and then digits up to the first other character: "12abc" gives 12, and
// text without leading digits gives 0. Unlike CheckMask it never refuses.
std::int16_t MaskNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  long long magnitude = 0;
  constexpr long long kLimit = 1LL << 31;  // an int's, as the profile reads numbers
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    // Capping at each digit keeps the product far below the range of long long, however many
    // digits follow.
    magnitude = std::min(magnitude * 10 + (c - '0'), kLimit);
  }
  // After the clamp to an int's range only the low 16 bits are kept, so 65535 becomes -1 and 70000
  // becomes 4464. ReadSetting narrows in the same way.
  return static_cast<std::int16_t>(std::clamp(negative ? -magnitude : magnitude, -kLimit, kLimit - 1));
}

std::span<const vmFixedSetting> SettingsCatalog() { return kFixedSettings; }

std::size_t IndexOfSetting(const vmFixedSetting& setting) {
  // Pointer arithmetic, so setting must be a reference into kFixedSettings; a copy of an element
  // would give a meaningless index. vmLoadedSettings and the field table index their arrays with
  // it.
  return static_cast<std::size_t>(&setting - kFixedSettings.data());
}

// Compares what the values mean to their page, not their bytes: for a YesNo setting "NO" and "0"
// are the same, since both are not YES. vmLoadedSettings::Changed uses this to decide what a save
// writes.
bool SameSettingValue(const vmFixedSetting& setting, std::string_view a, std::string_view b,
                      std::span<const vmTemplateField> fields) {
  switch (setting.kind) {
    case K::Mask: return MaskNumber(a) == MaskNumber(b);
    case K::YesNo: return SaysYes(a) == SaysYes(b);
    case K::Choice: return ChoiceOf(a) == ChoiceOf(b);
    case K::Template:
      // Without fields a template cannot be parsed, so the raw texts are compared.
      return fields.empty() ? a == b : ParseTitleTemplate(a, fields) == ParseTitleTemplate(b, fields);
    case K::Path: return a == b;
  }
  return a == b;
}

const vmFixedSetting* FindSetting(std::string_view name) {
  // Splits at the first slash, so a key may hold slashes but a section may not: "A/B/C" looks for
  // key B/C in section A.
  const std::size_t slash = name.find('/');
  if (slash == std::string_view::npos) return nullptr;
  const std::string_view section = name.substr(0, slash);
  const std::string_view key = name.substr(slash + 1);
  for (const vmFixedSetting& setting : kFixedSettings)
    if (EqualIgnoringAsciiCase(section, setting.section) && EqualIgnoringAsciiCase(key, setting.key)) return &setting;
  return nullptr;
}

std::string SettingName(const vmFixedSetting& setting) { return std::string(setting.section) + "/" + setting.key; }

vmValueCheck CheckSettingValue(const vmFixedSetting& setting, std::string_view value,
                               std::span<const vmTemplateField> fields) {
  // Runs before the checks by kind, so those need not deal with control characters or outer
  // spaces.
  if (std::string why = WhyNotReadBack(value); !why.empty()) return Refused(std::move(why));
  switch (setting.kind) {
    case K::Mask: return CheckMask(setting, value);
    case K::YesNo: return CheckYesNo(setting, value);
    case K::Choice: return CheckChoice(value);
    case K::Template: return CheckTemplate(value, fields);
    case K::Path: return CheckText(value, static_cast<std::size_t>(setting.limit), "a path");
  }
  return Refused("unknown setting");
}

// Gives the default when the key is absent. A mask goes through the profile's number reading and
// comes back as a signed decimal, so a stored 65535 reads as "-1"; other kinds are cut at 255
// characters by the buffer.
std::string ReadSetting(const char* file, const vmFixedSetting& setting) {
  if (setting.kind == K::Mask)
    return std::to_string(
        static_cast<std::int16_t>(GetPrivateProfileInt(setting.section, setting.key, DefaultNumber(setting), file)));
  char buffer[kValueBuffer] = {};
  GetPrivateProfileString(setting.section, setting.key, setting.defaultValue, buffer, kValueBuffer, file);
  return buffer;
}

// Needed because ReadSetting returns the default for an absent key, which looks the same as a line
// holding that default.
bool FileHasSetting(const char* file, const vmFixedSetting& setting) {
  const std::vector<TProfileEntry> entries = GetPrivateProfileEntries(setting.section, file);
  return std::any_of(entries.begin(), entries.end(),
                     [&](const TProfileEntry& entry) { return EqualIgnoringAsciiCase(entry.key, setting.key); });
}

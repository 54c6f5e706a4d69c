#pragma once
// Every fixed setting the editor knows, with the form of value its page can
// store, so that a tool outside the pages checks a value as the page would
// take it. Each setting's section, default and limit are written here once:
// the loader, the saver, the pages and the command-line tool take them from
// this table. Which group (and page) holds a setting is the group table's
// (settings_groups.h). Standard library only.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings_groups.h"
#include "settings/settings_keys.h"
#include "settings/title_template.h"

enum class vmValueKind {
  Mask,      // a button mask: -1 (every button) or bits of the kind's buttons
  YesNo,     // a tick: "YES", or the page's word for no
  Choice,    // the header/footer choice: HEADER, FOOTER or NEITHER
  Template,  // a title template
  Path,      // a file path, at most `limit` characters
};

struct vmFixedSetting {
  const char* section;
  const char* key;
  vmValueKind kind;
  const char* defaultValue;  // what the loader gives when the key is absent
  int limit = 0;             // Mask: the all-buttons mask; Path: the longest path stored
  const char* noWord = "NO";  // YesNo: the word the page writes for a clear box
};

namespace vm_catalog {

using K = vmValueKind;
using namespace vm_keys;

constexpr vmFixedSetting Macro(const char* key) { return {kPenwright5, key, K::Path, kEmpty, 176}; }

// The settings in the loader's order, the Penwright 5.x macro files in the
// order of kMacroEventKeys. The limits: a mask's is its dialog's all-buttons
// mask, a path's the longest path its page stores from its edit.
inline constexpr auto kFixedSettings = [] {
  constexpr vmFixedSetting before[] = {
      {kIntegration, kOpenButtons, K::Mask, "-1", 127},
      {kIntegration, kNewButtons, K::Mask, "-1", 111},
      {kIntegration, kSaveAsButtons, K::Mask, "-1", 46},
      {kIntegration, kTitleProfiled, K::Template, kDefaultTitleProfiled},
      {kIntegration, kTitleNonProfiled, K::Template, kDefaultTitleNonProfiled},
      {kIntegration, kAutoLoad, K::YesNo, kYes},
      {kIntegration, kOdmNonProfiled, K::YesNo, kNo},
      {kIntegration, kDefaultHomeDs, K::YesNo, kNo},
      {kIntegration, kOnOffMessage, K::YesNo, kYes},
      {kPenwright6, kCompareRite, K::Path, kEmpty, 177},
      {kPenwright5, kDocCompare, K::Path, kEmpty, 176},
  };
  constexpr vmFixedSetting after[] = {
      {kWord, kUseDocType, K::YesNo, kNo, 0, "FALSE"},
      {kWord, kHeaderFooterPath, K::Path, kEmpty, 177},
      {kWord, kHeaderFooter, K::Choice, kNeither},
      {kWord, kSaveNormal, K::YesNo, kNo},
  };
  std::array<vmFixedSetting, std::size(before) + kMacroEventKeys.size() + std::size(after)> settings{};
  std::size_t n = 0;
  for (const vmFixedSetting& setting : before) settings[n++] = setting;
  for (const char* key : kMacroEventKeys) settings[n++] = Macro(key);
  for (const vmFixedSetting& setting : after) settings[n++] = setting;
  return settings;
}();

// Each setting lies in exactly one group, and each group's settings are the
// catalog's.
constexpr bool GroupsHoldTheCatalog() {
  std::size_t held = 0;
  for (const vmSettingsGroupRow& row : kSettingsGroupRows) {
    for (const vmGroupSetting& member : row.settings) {
      std::size_t found = 0;
      for (const vmFixedSetting& setting : kFixedSettings) found += std::string_view(setting.key) == member.key;
      if (found != 1) return false;
      ++held;
    }
  }
  return held == kFixedSettings.size();
}
static_assert(GroupsHoldTheCatalog(), "every fixed setting lies in exactly one group, and every group's in the catalog");

}  // namespace vm_catalog

using vm_catalog::kFixedSettings;

// The fixed setting of key (a key of settings_keys.h; the keys of the fixed
// settings are unique). At compile time a key the table lacks does not build.
constexpr const vmFixedSetting& FixedSetting(std::string_view key) {
  for (const vmFixedSetting& setting : kFixedSettings)
    if (key == setting.key) return setting;
  throw "no fixed setting has this key";
}

// A mask's text as the loader reads it: an optional minus sign, then the
// digits up to the first other character; of the number only its low 16 bits.
std::int16_t MaskNumber(std::string_view text);

// A mask's default as the number the loader gives.
constexpr int DefaultNumber(const vmFixedSetting& setting) {
  std::string_view text = setting.defaultValue;
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return negative ? -value : value;
}

// The fixed settings in the loader's order.
std::span<const vmFixedSetting> SettingsCatalog();
// The place of a setting of the table in it.
std::size_t IndexOfSetting(const vmFixedSetting& setting);

// The setting named "Section/Key" (the first '/' ends the section; letter
// case ignored); null when the editor knows no such setting.
const vmFixedSetting* FindSetting(std::string_view name);
std::string SettingName(const vmFixedSetting& setting);

// The group that holds the setting (settings_groups.h).
constexpr vmSettingsGroup GroupOf(const vmFixedSetting& setting) { return GroupOfKey(setting.key); }

// Checks value as the setting's page would take it. On success, stored is
// the text written to the file (yes/no and choices in their upper-case
// words, templates as the Title Bars page composes them against fields, the
// host's field list); otherwise why names the forms accepted. Refused for
// every setting: a value that would not read back as written (a control
// character, blanks at either end) and, in a template, a byte that reading
// drops. Without fields a template cannot be checked and is refused.
struct vmValueCheck {
  bool ok = false;
  std::string stored;
  std::string why;
};
vmValueCheck CheckSettingValue(const vmFixedSetting& setting, std::string_view value,
                               std::span<const vmTemplateField> fields = {});

// Whether two values of the setting read alike where they are used, so that
// writing one over the other would change nothing the page or the host
// tells apart: masks as the numbers the loader reads (-1 and 127 differ, as
// the host may tell them apart), yes/no settings by whether they say YES,
// the header/footer choice by the radio button it ticks, templates as the
// rows the Title Bars page reads from them against fields (without fields,
// byte for byte), paths byte for byte. A save writes a setting only when the
// value the page holds does not read alike with the value loaded, and the
// command line leaves the file's word alone in the same case.
bool SameSettingValue(const vmFixedSetting& setting, std::string_view a, std::string_view b,
                      std::span<const vmTemplateField> fields = {});

// The setting's value in file as the loader reads it (the default when the
// key is absent, at most 255 characters; a mask as a signed decimal), and
// whether the file holds the key at all.
std::string ReadSetting(const char* file, const vmFixedSetting& setting);
bool FileHasSetting(const char* file, const vmFixedSetting& setting);

#pragma once
// Every fixed setting the editor knows, with the page that shows it and the
// form of value that page can store, so that a tool outside the pages checks
// a value as the page would take it. Each setting's section, default and
// limit are written here once: the loader, the saver, the pages and the
// command-line tool take them from this table. Standard library only.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings_group.h"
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
  vmSettingsGroup group;
  const char* section;
  const char* key;
  vmValueKind kind;
  const char* defaultValue;  // what the loader gives when the key is absent
  int limit = 0;             // Mask: the all-buttons mask; Path: the longest path stored
  const char* noWord = "NO";  // YesNo: the word the page writes for a clear box
};

namespace vm_catalog {

using G = vmSettingsGroup;
using K = vmValueKind;
using namespace vm_keys;

constexpr vmFixedSetting Macro(const char* key) { return {G::Penwright5, kPenwright5, key, K::Path, kEmpty, 176}; }

// The limits: a mask's is its dialog's all-buttons mask, a path's the longest
// path its page stores from its edit.
inline constexpr std::array<vmFixedSetting, 27> kFixedSettings = {{
    {G::DialogBoxes, kIntegration, kOpenButtons, K::Mask, "-1", 127},
    {G::DialogBoxes, kIntegration, kNewButtons, K::Mask, "-1", 111},
    {G::DialogBoxes, kIntegration, kSaveAsButtons, K::Mask, "-1", 46},
    {G::TitleBars, kIntegration, kTitleProfiled, K::Template, kDefaultTitleProfiled},
    {G::TitleBars, kIntegration, kTitleNonProfiled, K::Template, kDefaultTitleNonProfiled},
    {G::General, kIntegration, kAutoLoad, K::YesNo, kYes},
    {G::General, kIntegration, kOdmNonProfiled, K::YesNo, kNo},
    {G::General, kIntegration, kDefaultHomeDs, K::YesNo, kNo},
    {G::General, kIntegration, kOnOffMessage, K::YesNo, kYes},
    {G::Penwright6, kPenwright6, kCompareRite, K::Path, kEmpty, 177},
    {G::Penwright5, kPenwright5, kDocCompare, K::Path, kEmpty, 176},
    Macro(kMacroEventKeys[0]), Macro(kMacroEventKeys[1]), Macro(kMacroEventKeys[2]), Macro(kMacroEventKeys[3]),
    Macro(kMacroEventKeys[4]), Macro(kMacroEventKeys[5]), Macro(kMacroEventKeys[6]), Macro(kMacroEventKeys[7]),
    Macro(kMacroEventKeys[8]), Macro(kMacroEventKeys[9]), Macro(kMacroEventKeys[10]), Macro(kMacroEventKeys[11]),
    {G::Word, kWord, kUseDocType, K::YesNo, kNo, 0, "FALSE"},
    {G::Word, kWord, kHeaderFooterPath, K::Path, kEmpty, 177},
    {G::Word, kWord, kHeaderFooter, K::Choice, kNeither},
    {G::Word, kWord, kSaveNormal, K::YesNo, kNo},
}};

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

// The 27 fixed settings in the loader's order.
std::span<const vmFixedSetting> SettingsCatalog();
// The place of a setting of the table in it.
std::size_t IndexOfSetting(const vmFixedSetting& setting);

// The setting named "Section/Key" (the first '/' ends the section; letter
// case ignored); null when the editor knows no such setting.
const vmFixedSetting* FindSetting(std::string_view name);
std::string SettingName(const vmFixedSetting& setting);

// The page's caption, for grouping settings as the editor shows them.
const char* PageName(vmSettingsGroup group);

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

#pragma once
// Every fixed setting the editor knows, with the page that shows it and the
// form of value that page can store, so that a tool outside the pages checks
// a value as the page would take it. Standard library only.
#include <span>
#include <string>
#include <string_view>

#include "settings/settings_group.h"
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

// The 27 fixed settings in the loader's order.
std::span<const vmFixedSetting> SettingsCatalog();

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

// The setting's value in file as the loader reads it (the default when the
// key is absent, at most 255 characters; a mask as a signed decimal), and
// whether the file holds the key at all.
std::string ReadSetting(const char* file, const vmFixedSetting& setting);
bool FileHasSetting(const char* file, const vmFixedSetting& setting);

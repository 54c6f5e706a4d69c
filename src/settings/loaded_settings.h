#pragma once
// The settings file as the program last loaded or saved it, read the way the
// pages read it: for each fixed setting the value its line holds (whole, as
// stored) and the value the loader gives its page, and the lines of the
// application table that the loader takes. A save writes only what the user
// changed against this (SaveAllSettings): a setting whose value on its page
// reads alike with the one loaded (SameSettingValue) is not written, nor an
// entry of the table whose stored form is the one loaded, so their lines
// keep their bytes, and another program's change of them since the load
// survives the save. Standard library and the profile part.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/app_table_item.h"
#include "settings/settings_catalog.h"
#include "settings/title_template.h"

// One fixed setting as loaded.
struct vmLoadedValue {
  std::optional<std::string> stored;  // the first line's value, whole; nullopt when the file lacks the key
  std::string read;                   // what the page got: the default when absent, at most 255
                                      // characters, a mask as a signed decimal
};

// One line of "AppTable" that the loader takes into the table, in file order.
struct vmLoadedEntry {
  std::string key;     // as the file spells it
  std::string stored;  // its value, whole

  // The entry's name in the table: the key upper-cased.
  std::string Name() const;
  // The entry's stored form as the loader reads it (at most 255 characters
  // of the value, parsed into an entry and written back): what the saver
  // would write for it unchanged.
  std::string Read() const;
  // The entry the loader makes of the line, whose stored form is Read().
  std::unique_ptr<vmAppTableItem> Entry() const;
  // Whether entry's stored form is Read(), told without building either.
  bool ReadsAs(const vmAppTableItem& entry) const;
};

class vmLoadedSettings {
 public:
  // As a file without any of the settings reads: every default, no entries.
  // fields are the host's, with which templates are read.
  explicit vmLoadedSettings(std::span<const vmTemplateField> fields = {});

  // Every fixed setting and the table's lines of file, as LoadAllSettings
  // reads them; an absent file, or a null name, reads as the defaults.
  static vmLoadedSettings Read(const char* file, std::span<const vmTemplateField> fields = {});

  const vmLoadedValue& Of(const vmFixedSetting& setting) const { return fixed_[IndexOfSetting(setting)]; }
  const std::vector<vmLoadedEntry>& AppTable() const { return appTable_; }
  std::vector<vmLoadedEntry>& AppTable() { return appTable_; }
  // The section's first key is BOGUS: the loader reads no entries from it.
  bool TableUnread() const { return tableUnread_; }
  std::span<const vmTemplateField> Fields() const { return fields_; }

  // Whether value, a value the setting's page holds, reads otherwise than
  // the one loaded: whether a save writes it.
  bool Changed(const vmFixedSetting& setting, std::string_view value) const;

 private:
  std::array<vmLoadedValue, kFixedSettings.size()> fixed_;
  std::vector<vmLoadedEntry> appTable_;
  bool tableUnread_ = false;
  std::vector<vmTemplateField> fields_;
};

// The lines of "AppTable" that the loader takes, in file order, values whole:
// none when the section is absent or its first key is BOGUS (any letter
// case); a line whose key the profile would refuse to write, or whose value
// holds a NUL, stays in the file as it is and is not taken.
// unread, when given, tells whether the first key is BOGUS.
std::vector<vmLoadedEntry> ReadAppTableLines(const char* file, bool* unread = nullptr);

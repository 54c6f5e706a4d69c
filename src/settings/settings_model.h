#pragma once
// The settings of one file as the editor and the command line hold them,
// and the one place a save takes what it writes from.
//
// Per fixed setting the model knows its value as loaded (the bytes of its
// line, or none, and the value the loader gave: vmLoadedValue), its value now
// (in Settings(), where each page's group lives; a filled page holds its
// edits in its controls until its StoreControls) and its default (the
// catalog's), and answers whether the setting changed since the load (a save
// would write or remove it) and whether it differs from its default. The
// application table lives here in its one order (vmAppTableSettings).
//
// A save writes what changed against the file as loaded or last saved: a
// setting whose value reads alike with the one loaded keeps its line, of the
// table only the entries added, changed or removed are written
// (settings_file.h). Setting a value by Hold makes the file hold it (the key
// added where the file lacks it, as the command line's set does); Remove
// takes the key out so that the default applies. After a save the file as
// saved is what the model holds as loaded. Standard library and the profile
// part.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/loaded_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_groups.h"

// After a save, for a group whose settings another program changed in the
// file (settings the user had left as loaded, whose new values the save
// kept): apply takes those values into the model, and must be called; a
// page wraps it to show them while keeping what it shows (RefreshControls).
using vmOutsideChangeHook = std::function<void(vmSettingsGroup group, const std::function<void()>& apply)>;

// A fixed setting as the model holds it now: its value and how a save treats
// it. What the history of the user's changes keeps, and puts back as it was.
struct vmSettingState {
  std::string value;
  vmWriteRule rule = vmWriteRule::IfChanged;

  friend bool operator==(const vmSettingState&, const vmSettingState&) = default;
};

struct vmSaveHooks {
  vmGroupHook beforeWrite;          // just before a group is written (the pages store their controls)
  vmFlushHook beforeFlush;          // once the writes are made; false stops the save
  vmOutsideChangeHook takeOutside;  // after a save that succeeded
};

class vmSettingsModel {
 public:
  // Every default and an empty table, as for a file without any setting;
  // fields are the host's, with which templates are read.
  explicit vmSettingsModel(std::span<const vmTemplateField> fields = {});

  // Reads file: every setting as loaded, and the same as the value now.
  // Event names come from hostTexts; loaded(group), when given, runs after
  // each group is read. A null file changes nothing.
  void Load(const char* file, std::span<const vmTemplateField> fields, const vmHostTextSource& hostTexts = {},
            const vmGroupHook& loaded = {});
  // The file loaded or last saved to, as named then; empty before any load.
  const std::string& FileName() const { return fileName_; }
  std::span<const vmTemplateField> Fields() const { return loaded_.Fields(); }

  // The values now, by group.
  vmSettings& Settings() { return values_; }
  const vmSettings& Settings() const { return values_; }
  // The file as loaded or last saved.
  const vmLoadedSettings& Loaded() const { return loaded_; }

  // One fixed setting (a row of the catalog; FindSetting gives it by key).
  const vmLoadedValue& LoadedValue(const vmFixedSetting& setting) const { return loaded_.Of(setting); }
  std::string Value(const vmFixedSetting& setting) const;  // as the saver writes it
  static const char* DefaultValue(const vmFixedSetting& setting) { return setting.defaultValue; }
  // value, read as the loader reads the setting, becomes its value now; a
  // save writes it when it reads otherwise than the one loaded.
  void SetValue(const vmFixedSetting& setting, std::string_view value);
  // The same, and the file is to hold it: a save adds the key where the file
  // lacks it, and keeps the file's word where it reads alike.
  void Hold(const vmFixedSetting& setting, std::string_view value);
  // The default becomes the value now, and a save removes every line of the
  // key, so that the default applies (unless the value reads otherwise by
  // then).
  void Remove(const vmFixedSetting& setting);
  // Whether a save would write or remove the setting.
  bool Changed(const vmFixedSetting& setting) const;
  bool NotDefault(const vmFixedSetting& setting) const;
  // Whether Remove would change anything: the value reads otherwise than
  // its default, or a save would keep a line of the key.
  bool CanRemove(const vmFixedSetting& setting) const;

  // The setting's value and rule as they are now, and put back as they were.
  vmSettingState State(const vmFixedSetting& setting) const;
  void Restore(const vmFixedSetting& setting, const vmSettingState& state);
  // state as the file would hold it after a save now: its key with the
  // value (the rule Held) or no key (Removed). Until the file changes it
  // saves as state does; put back after a save changed the file, it brings
  // back the line, or its absence, that state stood for.
  vmSettingState AsTheFileHoldsIt(const vmFixedSetting& setting, const vmSettingState& state) const;

  // The table, in its order; entries are changed in place.
  vmAppTableSettings& AppTable() { return values_.appTable; }
  const vmAppTableSettings& AppTable() const { return values_.appTable; }
  // Whether a save would write or remove any entry.
  bool AppTableChanged() const;
  // The names of the entries a save would write or remove, in the table's
  // order; and whether it would the entry of name, told without a walk.
  std::vector<std::string> ChangedEntries() const;
  bool EntryChanged(std::string_view name) const;
  // The entry of name as it is now, and put back as it was: none takes the
  // entry out, an entry replaces the one of its name or joins the table.
  std::optional<vmAppTableItem> Entry(std::string_view name) const;
  void RestoreEntry(std::string_view name, const std::optional<vmAppTableItem>& entry);
  // Whether a save would write anything at all.
  bool AnyChanged() const;

  // What a save into file would write, in its order, from the values as
  // they are (no hook runs).
  std::vector<vmPlannedWrite> Writes(const char* file) const;
  // Makes those writes in the profile's cached copy without flushing them,
  // for a caller that flushes, or previews the flush, itself; a refused
  // write drops every unflushed change of file.
  vmSaveResult Write(const char* file) const;
  // The whole save: every group's writes, then the flush (SaveAllSettings).
  // Into another file than FileName() (Save As over an existing file) it
  // writes against what that file holds. Once saved, the file as saved
  // becomes what the model holds as loaded, after another program's changes
  // that the save kept were taken (hooks.takeOutside).
  vmSaveResult Save(const char* file, const vmSaveHooks& hooks = {});

 private:
  // What file holds as the model knows it: as loaded, when it is that file;
  // any other as it is now, in other.
  const vmLoadedSettings& BaseFor(const char* file, std::optional<vmLoadedSettings>& other) const;
  void TakeSaved(const char* file, const vmLoadedSettings& base, const vmOutsideChangeHook& takeOutside);

  vmSettings values_;
  vmLoadedSettings loaded_;
  // The table's lines of loaded_ in the table's order, made when first asked
  // for: what tells whether an entry changed walks them beside the table, or
  // finds a name among them.
  const std::vector<std::uint32_t>& LoadedByName() const;

  mutable std::optional<std::vector<std::uint32_t>> loadedByName_;
  vmWriteRules rules_{};
  std::string fileName_;
};

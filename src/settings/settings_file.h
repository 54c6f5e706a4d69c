#pragma once
// Reading and writing the settings of a settings file through the profile
// operations (platform/profile/profile.h). LoadAllSettings and SaveAllSettings
// are the whole load and the whole save, group by group in the group table's
// order (settings_groups.h); the settings model (settings_model.h) runs
// exactly these, with hooks for what the pages do between the steps. file
// names the file as the profile operations take it.
//
// Loading never fails: a missing file, section or key yields the default, a
// value is cut at 255 characters, and integers keep their low 16 bits. The
// load also gives what it read as the file held it (vmLoadedSettings).
//
// Saving writes only what changed against that (settings/loaded_settings.h):
// a setting whose value reads alike with the one loaded is not written, an
// absent key whose default the page still holds is not added, and of the
// application table only the entries added, changed or removed are
// (settings/app_table_changes.h). Every line the user left keeps its bytes,
// and a setting another program changed since the load keeps that change.
// Writes go into the profile's cached copy; only FlushSettingsFile puts them
// on disk. The first write that the profile refuses, or a failed flush,
// stops there: the function drops every unflushed change of file
// (DiscardPrivateProfileChanges), so the file stays as it was, and returns
// the reason. A caller stops its save at the first result that is not ok.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/loaded_settings.h"
#include "settings/settings_catalog.h"
#include "settings/settings_groups.h"

struct vmSaveResult {
  bool ok = true;
  std::string reason;  // names the file and what failed; empty when ok

  explicit operator bool() const { return ok; }
};

// Told of one group of settings during a whole load or save.
using vmGroupHook = std::function<void(vmSettingsGroup group)>;

// Asked once a save's writes are made, before they are flushed: false stops
// the save (nothing is written).
using vmFlushHook = std::function<bool()>;

// How a save treats a fixed setting.
enum class vmWriteRule : std::uint8_t {
  // Written when its value reads otherwise than the one loaded: what the
  // pages edit.
  IfChanged,
  // The file is to hold the value: added where the file lacks the key,
  // written where the line reads otherwise; a line that reads alike keeps
  // its word.
  Held,
  // Every line of the key removed, so that the default applies, as long as
  // the value reads as the default; once it reads otherwise, as IfChanged.
  Removed,
};
using vmWriteRules = std::array<vmWriteRule, kFixedSettings.size()>;

// What a save does to one fixed setting, its value being now.
enum class vmSettingWrite { None, Value, Removal };
vmSettingWrite WriteOfSetting(const vmFixedSetting& setting, std::string_view now, const vmLoadedSettings& loaded,
                              vmWriteRule rule = vmWriteRule::IfChanged);

// One write of a save, in the order the save makes them.
struct vmPlannedWrite {
  std::string section;
  std::string key;
  std::optional<std::string> value;  // nullopt removes one line of the key
  std::string near{};                // a new key goes beside this one (TProfileWrite::near); empty: the end
  bool before = false;

  friend bool operator==(const vmPlannedWrite&, const vmPlannedWrite&) = default;
};

// Every group in the loader's order; loaded(group), when given, runs after
// each group is read (the pages mark themselves loaded). The values come
// from what the load returns, read once; fields are kept in it for the save
// to read templates with. Event names come from hostTexts (first '&'
// removed); an empty source leaves them empty. A null file changes nothing
// and returns the defaults.
vmLoadedSettings LoadAllSettings(const char* file, vmSettings& settings, const vmHostTextSource& hostTexts,
                                 const vmGroupHook& loaded = {}, std::span<const vmTemplateField> fields = {});

// The table alone, as LoadAllSettings reads it.
void LoadAppTable(const char* file, vmAppTableSettings& table);

// What a save writes of one group into file as it is now (its section's
// lines place new table entries); rules, when given, say how each fixed
// setting is treated (IfChanged without).
std::vector<vmPlannedWrite> GroupWrites(const char* file, vmSettingsGroup group, const vmSettings& settings,
                                        const vmLoadedSettings& loaded, const vmWriteRules* rules = nullptr);
// Makes those writes, in the profile's cached copy.
vmSaveResult SaveGroup(const char* file, vmSettingsGroup group, const vmSettings& settings,
                       const vmLoadedSettings& loaded, const vmWriteRules* rules = nullptr);
// The table's entries added, changed or removed against the ones loaded,
// placed among the lines "AppTable" holds now (AppTableWrites); one profile
// call however long the table.
vmSaveResult SaveAppTable(const char* file, const vmAppTableSettings& table, const vmLoadedSettings& loaded);
vmSaveResult FlushSettingsFile(const char* file);

// Every group in the saver's order, then the flush. loaded is what file held
// as the caller last loaded or saved it (for a file the settings were not
// loaded from, as with Save As over another file: what that file holds,
// vmLoadedSettings::Read). beforeWrite(group), when given, runs just before
// the group is written (the pages copy their controls back).
// Stops at the first step that fails; a hook is not called for the groups
// after it. beforeFlush, when given, runs before the flush; when it answers
// false the save's changes are dropped and the result is not ok, with an
// empty reason. A save that changes nothing writes nothing.
//
// A setting written with the value it had when the file was loaded is no
// change: when another program changed it meanwhile, the flush keeps that
// program's value (platform/profile/profile.h, several writers).
vmSaveResult SaveAllSettings(const char* file, const vmSettings& settings, const vmLoadedSettings& loaded,
                             const vmGroupHook& beforeWrite = {}, const vmFlushHook& beforeFlush = {},
                             const vmWriteRules* rules = nullptr);

#pragma once
// What a writing command changes, every part of it checked already, and how
// it is made on a file: the fixed settings it sets and removes, and of the
// application table the entries it adds, replaces or removes, or a free edit
// of the table by an app command. It is made through the editor's settings
// model (settings/settings_model.h), so only what the command names is
// written, as the editor's save writes it. Standard library, the settings
// code and the profile part.
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/file_change.h"
#include "cli/other_key.h"
#include "settings/app_table_item.h"
#include "settings/app_table_settings.h"
#include "settings/load_warnings.h"
#include "settings/settings_catalog.h"
#include "settings/title_template.h"

struct vmSettingsEdit {
  std::vector<std::pair<const vmFixedSetting*, std::string>> writes;  // stored form
  std::vector<const vmFixedSetting*> unsets;
  // Application table: replaced or added entries, names to remove, and a
  // free edit of the table with the names it touches (an exit status, the
  // reason said, when it refuses).
  std::vector<vmAppTableItem> putEntries;
  std::vector<std::string> removeEntries;
  std::function<int(vmAppTableSettings& table)> tableEdit;
  std::vector<std::string> tableEditNames;
  // Keys the editor does not own (--any-key): set to their values as given,
  // in the file's code page, or removed, every copy of each.
  std::vector<std::pair<vmOtherKey, std::string>> otherWrites;
  std::vector<vmOtherKey> otherUnsets;

  bool TouchesTable() const { return !putEntries.empty() || !removeEntries.empty() || tableEdit; }
  // Whether the edit writes the line the warning is about.
  bool Touches(const vmLoadWarning& warning) const;
  bool Sets(const vmFixedSetting& setting) const;
  bool Puts(const std::string& name) const;
  bool SetsOther(const vmOtherKey& key) const;

  // Makes the edit in the profile's cached copy of path, fields being the
  // host's (empty when they are not bound: templates then compare as bytes).
  vmChangeStep MakeOn(const char* path, std::span<const vmTemplateField> fields) const;

 private:
  // The edit's entries into table; an exit status.
  int EditTable(vmAppTableSettings& table) const;
  // The keys the editor does not own, written through the profile calls.
  vmChangeStep WriteOtherKeys(const char* path) const;
};

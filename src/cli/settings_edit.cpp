#include "cli/settings_edit.h"

#include <algorithm>
#include <memory>

#include "cli/exit_status.h"
#include "cli/table_entries.h"
#include "platform/profile/profile.h"
#include "settings/ascii_case.h"
#include "settings/loaded_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace {

vmChangeStep ProfileFailure() { return {kExitFailed, GetProfileErrorText()}; }

}  // namespace

bool vmSettingsEdit::Sets(const vmFixedSetting& setting) const {
  return std::any_of(writes.begin(), writes.end(), [&](const auto& write) { return write.first == &setting; });
}

bool vmSettingsEdit::Puts(const std::string& name) const {
  return std::any_of(putEntries.begin(), putEntries.end(),
                     [&](const vmAppTableItem& entry) { return name == entry.name.Text(); });
}

bool vmSettingsEdit::Touches(const vmLoadWarning& warning) const {
  if (EqualIgnoringAsciiCase(warning.section, vm_keys::kAppTable)) {
    const std::string name = UpperCaseAscii(warning.key);
    const auto named = [&](const std::string& other) { return other == name; };
    return std::any_of(removeEntries.begin(), removeEntries.end(), named) ||
           std::any_of(tableEditNames.begin(), tableEditNames.end(), named) || Puts(name);
  }
  const vmFixedSetting* setting = FindSetting(warning.section + "/" + warning.key);
  return setting && (Sets(*setting) || std::find(unsets.begin(), unsets.end(), setting) != unsets.end());
}

vmChangeStep vmSettingsEdit::MakeOn(const char* path, std::span<const vmTemplateField> fields) const {
  if (vmChangeStep step = MakeFixed(path, fields); step.status != kExitDone) return step;
  return TouchesTable() ? MakeTable(path) : vmChangeStep{};
}

vmChangeStep vmSettingsEdit::MakeFixed(const char* path, std::span<const vmTemplateField> fields) const {
  for (const auto& [setting, value] : writes) {
    // A key the file holds with a value that reads alike keeps its word
    // ("no" stays "no"); a key it lacks is added.
    if (FileHasSetting(path, *setting) && SameSettingValue(*setting, ReadSetting(path, *setting), value, fields))
      continue;
    if (!WritePrivateProfileString(setting->section, setting->key, value.c_str(), path)) return ProfileFailure();
  }
  // Every copy of the key goes, or a later one would apply in its place.
  for (const vmFixedSetting* setting : unsets)
    while (FileHasSetting(path, *setting))
      if (!WritePrivateProfileString(setting->section, setting->key, nullptr, path)) return ProfileFailure();
  return {};
}

// The editor's table step: only the entries this edit adds, changes or
// removes are written, each where the table's order puts it.
vmChangeStep vmSettingsEdit::MakeTable(const char* path) const {
  const vmLoadedSettings loaded = vmLoadedSettings::Read(path);
  vmAppTableSettings table;
  LoadAppTable(path, table);
  for (const std::string& name : removeEntries)
    std::erase_if(table.table, [&](const auto& entry) { return name == entry->name.Text(); });
  for (const vmAppTableItem& put : putEntries) {
    if (vmAppTableItem* entry = FindEntry(table, put.name.Text())) *entry = put;
    else table.table.push_front(std::make_unique<vmAppTableItem>(put));
  }
  if (tableEdit)
    if (const int status = tableEdit(table); status != kExitDone) return {status, {}};
  if (const vmSaveResult result = SaveAppTable(path, TableAsThePageStoresIt(table), loaded); !result)
    return {kExitFailed, result.reason};
  return {};
}

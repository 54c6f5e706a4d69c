#include "cli/settings_edit.h"

#include <algorithm>

#include "cli/exit_status.h"
#include "platform/profile/profile.h"
#include "common/ascii_case.h"
#include "settings/settings_keys.h"
#include "settings/settings_model.h"

bool vmSettingsEdit::Sets(const vmFixedSetting& setting) const {
  return std::any_of(writes.begin(), writes.end(), [&](const auto& write) { return write.first == &setting; });
}

bool vmSettingsEdit::Puts(const std::string& name) const {
  return std::any_of(putEntries.begin(), putEntries.end(),
                     [&](const vmAppTableItem& entry) { return name == entry.name.Text(); });
}

bool vmSettingsEdit::SetsOther(const vmOtherKey& key) const {
  return std::any_of(otherWrites.begin(), otherWrites.end(), [&](const auto& write) { return write.first.Names(key); });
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

// The editor's model and save: only what the edit names is written, a key
// the file holds with a value that reads alike keeps its word ("no" stays
// "no"), a key it lacks is added, every line of a key removed goes, and new
// entries go where the table's order puts them.
vmChangeStep vmSettingsEdit::MakeOn(const char* path, std::span<const vmTemplateField> fields) const {
  vmSettingsModel model;
  model.Load(path, fields);
  for (const auto& [setting, value] : writes) model.Hold(*setting, value);
  for (const vmFixedSetting* setting : unsets) model.Remove(*setting);
  if (TouchesTable())
    if (const int status = EditTable(model.AppTable()); status != kExitDone) return {status, {}};
  if (const vmSaveResult result = model.Write(path); !result) return {kExitFailed, result.reason};
  return WriteOtherKeys(path);
}

// Beside the model's writes, in the same cached copy and so in the same
// flush and merge: the keys' names and values are checked already.
vmChangeStep vmSettingsEdit::WriteOtherKeys(const char* path) const {
  const auto failed = [] { return vmChangeStep{kExitFailed, GetProfileErrorText()}; };
  for (const auto& [key, value] : otherWrites)
    if (!WritePrivateProfileString(key.section.c_str(), key.key.c_str(), value.c_str(), path)) return failed();
  for (const vmOtherKey& key : otherUnsets) {
    // Every copy goes, or a later one would be read in its place.
    for (const TProfileEntry& entry : GetPrivateProfileEntries(key.section.c_str(), path))
      if (EqualIgnoringAsciiCase(entry.key, key.key) &&
          !WritePrivateProfileString(key.section.c_str(), key.key.c_str(), nullptr, path))
        return failed();
  }
  return {};
}

int vmSettingsEdit::EditTable(vmAppTableSettings& table) const {
  for (const std::string& name : removeEntries) table.Remove(table.Find(name));
  for (const vmAppTableItem& put : putEntries) {
    if (vmAppTableItem* entry = table.Find(put.name.Text())) *entry = put;
    else table.Add(put);
  }
  return tableEdit ? tableEdit(table) : kExitDone;
}

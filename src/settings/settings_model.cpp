#include "settings/settings_model.h"

#include <algorithm>

#include "platform/profile/profile.h"
#include "settings/after_save.h"
#include "settings/app_table_changes.h"
#include "settings/setting_fields.h"

vmSettingsModel::vmSettingsModel(std::span<const vmTemplateField> fields) : loaded_(fields) {
  rules_.fill(vmWriteRule::IfChanged);
}

void vmSettingsModel::Load(const char* file, std::span<const vmTemplateField> fields,
                           const vmHostTextSource& hostTexts, const vmGroupHook& loaded) {
  if (file == nullptr) return;
  loaded_ = LoadAllSettings(file, values_, hostTexts, loaded, fields);
  loadedByName_.reset();
  rules_.fill(vmWriteRule::IfChanged);
  fileName_ = file;
}

std::string vmSettingsModel::Value(const vmFixedSetting& setting) const { return SettingValue(values_, setting); }

void vmSettingsModel::SetValue(const vmFixedSetting& setting, std::string_view value) {
  SetSettingValue(values_, setting, value);
  rules_[IndexOfSetting(setting)] = vmWriteRule::IfChanged;
}

void vmSettingsModel::Hold(const vmFixedSetting& setting, std::string_view value) {
  SetSettingValue(values_, setting, value);
  rules_[IndexOfSetting(setting)] = vmWriteRule::Held;
}

void vmSettingsModel::Remove(const vmFixedSetting& setting) {
  SetSettingValue(values_, setting, setting.defaultValue);
  rules_[IndexOfSetting(setting)] = vmWriteRule::Removed;
}

bool vmSettingsModel::Changed(const vmFixedSetting& setting) const {
  return WriteOfSetting(setting, Value(setting), loaded_, rules_[IndexOfSetting(setting)]) != vmSettingWrite::None;
}

bool vmSettingsModel::NotDefault(const vmFixedSetting& setting) const {
  return !SameSettingValue(setting, Value(setting), setting.defaultValue, Fields());
}

bool vmSettingsModel::CanRemove(const vmFixedSetting& setting) const {
  const vmWriteRule rule = rules_[IndexOfSetting(setting)];
  const vmSettingWrite now = WriteOfSetting(setting, Value(setting), loaded_, rule);
  const vmSettingWrite removed = WriteOfSetting(setting, setting.defaultValue, loaded_, vmWriteRule::Removed);
  return NotDefault(setting) || now != removed;
}

vmSettingState vmSettingsModel::State(const vmFixedSetting& setting) const {
  return {Value(setting), rules_[IndexOfSetting(setting)]};
}

void vmSettingsModel::Restore(const vmFixedSetting& setting, const vmSettingState& state) {
  SetSettingValue(values_, setting, state.value);
  rules_[IndexOfSetting(setting)] = state.rule;
}

vmSettingState vmSettingsModel::AsTheFileHoldsIt(const vmFixedSetting& setting, const vmSettingState& state) const {
  const vmSettingWrite write = WriteOfSetting(setting, state.value, loaded_, state.rule);
  const bool held = write == vmSettingWrite::Value || (write == vmSettingWrite::None && loaded_.Of(setting).stored);
  return {state.value, held ? vmWriteRule::Held : vmWriteRule::Removed};
}

std::optional<vmAppTableItem> vmSettingsModel::Entry(std::string_view name) const {
  if (const vmAppTableItem* entry = values_.appTable.Find(name)) return *entry;
  return std::nullopt;
}

void vmSettingsModel::RestoreEntry(std::string_view name, const std::optional<vmAppTableItem>& entry) {
  vmAppTableItem* now = values_.appTable.Find(name);
  if (!entry) {
    values_.appTable.Remove(now);
  } else if (now) {
    *now = *entry;
  } else {
    values_.appTable.Add(*entry);
  }
}

const std::vector<std::uint32_t>& vmSettingsModel::LoadedByName() const {
  if (!loadedByName_) loadedByName_ = LoadedTableByName(loaded_.AppTable(), values_.appTable.Entries());
  return *loadedByName_;
}

bool vmSettingsModel::AppTableChanged() const {
  return AppTableDiffers(loaded_.AppTable(), LoadedByName(), values_.appTable.Entries());
}

std::vector<std::string> vmSettingsModel::ChangedEntries() const {
  return ChangedAppEntries(loaded_.AppTable(), LoadedByName(), values_.appTable.Entries());
}

bool vmSettingsModel::EntryChanged(std::string_view name) const {
  return AppEntryChanged(loaded_.AppTable(), LoadedByName(), values_.appTable.Entries(), name);
}

bool vmSettingsModel::AnyChanged() const {
  const auto changed = [this](const vmFixedSetting& setting) { return Changed(setting); };
  return std::ranges::any_of(SettingsCatalog(), changed) || AppTableChanged();
}

const vmLoadedSettings& vmSettingsModel::BaseFor(const char* file, std::optional<vmLoadedSettings>& other) const {
  if (file != nullptr && file == fileName_) return loaded_;
  other = vmLoadedSettings::Read(file, Fields());
  return *other;
}

std::vector<vmPlannedWrite> vmSettingsModel::Writes(const char* file) const {
  std::optional<vmLoadedSettings> other;
  const vmLoadedSettings& base = BaseFor(file, other);
  std::vector<vmPlannedWrite> writes;
  for (const vmSettingsGroup group : kSettingsGroups)
    for (vmPlannedWrite& write : GroupWrites(file, group, values_, base, &rules_)) writes.push_back(std::move(write));
  return writes;
}

vmSaveResult vmSettingsModel::Write(const char* file) const {
  std::optional<vmLoadedSettings> other;
  const vmLoadedSettings& base = BaseFor(file, other);
  for (const vmSettingsGroup group : kSettingsGroups)
    if (vmSaveResult written = SaveGroup(file, group, values_, base, &rules_); !written) return written;
  return {};
}

vmSaveResult vmSettingsModel::Save(const char* file, const vmSaveHooks& hooks) {
  std::optional<vmLoadedSettings> other;
  const vmLoadedSettings& base = BaseFor(file, other);
  vmSaveResult saved = SaveAllSettings(file, values_, base, hooks.beforeWrite, hooks.beforeFlush, &rules_);
  if (saved) TakeSaved(file, base, hooks.takeOutside);
  return saved;
}

void vmSettingsModel::TakeSaved(const char* file, const vmLoadedSettings& base,
                                const vmOutsideChangeHook& takeOutside) {
  // A save that had nothing to flush leaves the engine's view of the file
  // as it was; what the model takes as loaded must be that view, or a later
  // write would be merged as if another program's lines were still to come.
  if (PrivateProfileChangedOnDisk(file)) ReloadPrivateProfile(file);
  vmLoadedSettings after = vmLoadedSettings::Read(file, Fields());
  for (const vmSettingsGroup group : GroupsChangedOutside(values_, base, after)) {
    const std::function<void()> apply = [&] { TakeChangesFromOutside(group, values_, base, after); };
    if (takeOutside)
      takeOutside(group, apply);
    else
      apply();
  }
  NoteTableAsSaved(values_.appTable, after);
  // base may be loaded_ itself: it is replaced only now.
  loaded_ = std::move(after);
  loadedByName_.reset();
  rules_.fill(vmWriteRule::IfChanged);
  fileName_ = file;
}

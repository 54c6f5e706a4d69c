#include "settings/loaded_settings.h"

#include <algorithm>
#include <map>

#include "platform/profile/profile.h"
#include "settings/app_table_item.h"
#include "common/ascii_case.h"
#include "settings/settings_keys.h"
#include "settings/vm_string_i.h"

using namespace vm_keys;

namespace {

// The first line of key among a section's entries, whole.
std::optional<std::string> StoredValue(const std::vector<TProfileEntry>& entries, std::string_view key) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [key](const TProfileEntry& entry) { return EqualIgnoringAsciiCase(entry.key, key); });
  return found == entries.end() ? std::nullopt : std::optional<std::string>(found->value);
}

}  // namespace

std::string vmLoadedEntry::Name() const { return UpperCaseAscii(key); }

namespace {

// The value as read through a buffer of kValueBuffer bytes.
std::string_view ReadValue(const std::string& stored) {
  return std::string_view(stored).substr(0, std::size_t(kValueBuffer - 1));
}

}  // namespace

std::string vmLoadedEntry::Read() const { return vmAppTableItem::StoredFormOf(ReadValue(stored)); }

std::unique_ptr<vmAppTableItem> vmLoadedEntry::Entry() const {
  return std::make_unique<vmAppTableItem>(key, ReadValue(stored));
}

bool vmLoadedEntry::ReadsAs(const vmAppTableItem& entry) const { return entry.HoldsStoredForm(ReadValue(stored)); }

vmLoadedSettings::vmLoadedSettings(std::span<const vmTemplateField> fields) : fields_(fields.begin(), fields.end()) {
  for (const vmFixedSetting& setting : SettingsCatalog()) fixed_[IndexOfSetting(setting)].read = setting.defaultValue;
}

vmLoadedSettings vmLoadedSettings::Read(const char* file, std::span<const vmTemplateField> fields) {
  vmLoadedSettings loaded(fields);
  if (file == nullptr) return loaded;
  // One call per section for the stored values: every call checks the file.
  std::map<std::string_view, std::vector<TProfileEntry>> sections;
  for (const vmFixedSetting& setting : SettingsCatalog()) {
    auto [at, added] = sections.try_emplace(setting.section);
    if (added) at->second = GetPrivateProfileEntries(setting.section, file);
    vmLoadedValue& value = loaded.fixed_[IndexOfSetting(setting)];
    value.stored = StoredValue(at->second, setting.key);
    value.read = ReadSetting(file, setting);
  }
  loaded.appTable_ = ReadAppTableLines(file, &loaded.tableUnread_);
  return loaded;
}

bool vmLoadedSettings::Changed(const vmFixedSetting& setting, std::string_view value) const {
  return !SameSettingValue(setting, Of(setting).read, value, fields_);
}

std::vector<vmLoadedEntry> ReadAppTableLines(const char* file, bool* unread) {
  std::vector<TProfileEntry> entries = GetPrivateProfileEntries(kAppTable, file);
  const bool bogus = !entries.empty() && vmStringI(entries.front().key.c_str()) == kBogusKey;
  if (unread) *unread = bogus;
  if (bogus) return {};
  // Taking a line that the writer refuses into the table would make every
  // save fail; the table's texts end at a NUL, so a save would cut one.
  std::erase_if(entries, [](const TProfileEntry& entry) {
    return !IsWritableProfileKey(entry.key.c_str()) || entry.value.find('\0') != std::string::npos;
  });
  std::vector<vmLoadedEntry> lines;
  lines.reserve(entries.size());
  for (TProfileEntry& entry : entries) lines.push_back({std::move(entry.key), std::move(entry.value)});
  return lines;
}

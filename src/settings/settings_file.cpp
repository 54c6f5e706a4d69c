#include "settings/settings_file.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/profile/profile.h"
#include "settings/app_table_changes.h"
#include "settings/setting_fields.h"
#include "settings/settings_catalog.h"
#include "settings/settings_keys.h"
#include "settings/strip_first_ampersand.h"
#include "settings/vm_string_i.h"

using namespace vm_keys;

namespace {

struct KeyValue {
  const char* key;
  std::string value;
};

std::string ProfileReason() {
  const char* text = GetProfileErrorText();
  return (text && *text) ? text : "unknown error";
}

// "Could not save the file: another program is writing /x/VELMORAW.INI"; the
// file is named once, by the reason when it names it.
vmSaveResult Failed(const char* file, std::string what) {
  const std::string reason = ProfileReason();
  const std::string name = std::string(file).substr(std::string(file).rfind('/') + 1);
  if (reason.find(name) == std::string::npos) what.append(" in ").append(file);
  vmSaveResult result{false, what + ": " + reason};
  DiscardPrivateProfileChanges(file);
  return result;
}

vmSaveResult NoFile() { return {false, "No settings file is named."}; }

// Each key whose value is not the one loaded into its section of the
// catalog; a key the file lacks is added only with another value than its
// default.
vmSaveResult WriteChanged(const char* file, const vmLoadedSettings& loaded, std::initializer_list<KeyValue> entries) {
  if (file == nullptr) return NoFile();
  for (const KeyValue& entry : entries) {
    const vmFixedSetting& setting = FixedSetting(entry.key);
    if (!loaded.Changed(setting, entry.value)) continue;
    if (!WritePrivateProfileString(setting.section, entry.key, entry.value.c_str(), file)) {
      return Failed(file, std::string("Could not write ") + entry.key + " of [" + setting.section + "]");
    }
  }
  return {};
}

std::string Decimal(std::int16_t value) { return std::to_string(value); }

const std::string& ReadOf(const vmLoadedSettings& loaded, const char* key) { return loaded.Of(FixedSetting(key)).read; }

void TakeEventNames(vmPenwright5Settings& settings, const vmHostTextSource& hostTexts) {
  for (int k = 0; k < vmPenwright5Settings::kEventCount; ++k) {
    char buffer[kValueBuffer] = {};
    if (hostTexts) hostTexts(kFirstEventText + k, buffer, kValueBuffer);
    buffer[kValueBuffer - 1] = '\0';
    StripFirstAmpersand(buffer);
    settings.events[static_cast<std::size_t>(k)].eventName.Assign(buffer);
  }
  settings.eventCount = vmPenwright5Settings::kEventCount;
}

// Each line at the front, so the last key leads the table.
void TakeTable(const std::vector<vmLoadedEntry>& lines, vmAppTableSettings& settings) {
  settings.table.clear();
  for (const vmLoadedEntry& line : lines)
    settings.table.push_front(std::make_unique<vmAppTableItem>(vmString(line.key.c_str()), vmString(line.Read().c_str())));
}

void LoadGroup(const vmLoadedSettings& read, vmSettingsGroup group, const vmSettingsRefs& s,
               const vmHostTextSource& hostTexts) {
  for (const vmFixedSetting& setting : SettingsCatalog())
    if (setting.group == group) SetSettingValue(s, setting, read.Of(setting).read);
  if (group == vmSettingsGroup::Penwright5) TakeEventNames(s.penwright5, hostTexts);
  if (group == vmSettingsGroup::AppTable) TakeTable(read.AppTable(), s.appTable);
}

vmSaveResult SaveGroup(const char* file, vmSettingsGroup group, const vmSettingsRefs& s, const vmLoadedSettings& loaded);

}  // namespace

void LoadPenwright5(const char* file, vmPenwright5Settings& settings, const vmHostTextSource& hostTexts) {
  if (file == nullptr) return;
  const vmLoadedSettings read = vmLoadedSettings::Read(file);
  settings.docCompare.Assign(ReadOf(read, kDocCompare).c_str());
  for (std::size_t k = 0; k < kMacroEventKeys.size(); ++k)
    settings.events[k].macroFile.Assign(ReadOf(read, kMacroEventKeys[k]).c_str());
  TakeEventNames(settings, hostTexts);
}

// One call for the whole table: every classic call checks the file once, and
// the table has thousands of keys.
void LoadAppTable(const char* file, vmAppTableSettings& settings) {
  if (file == nullptr) return;
  TakeTable(ReadAppTableLines(file), settings);
}

vmLoadedSettings LoadAllSettings(const char* file, const vmSettingsRefs& settings, const vmHostTextSource& hostTexts,
                                 const vmGroupHook& loaded, std::span<const vmTemplateField> fields) {
  if (file == nullptr) return vmLoadedSettings(fields);
  vmLoadedSettings read = vmLoadedSettings::Read(file, fields);
  for (const vmSettingsGroup group : kSettingsGroups) {
    LoadGroup(read, group, settings, hostTexts);
    if (loaded) loaded(group);
  }
  return read;
}

vmSaveResult SaveDialogBoxes(const char* file, const vmDialogBoxesSettings& settings, const vmLoadedSettings& loaded) {
  return WriteChanged(file, loaded,
                      {{kOpenButtons, Decimal(settings.openMask)},
                       {kNewButtons, Decimal(settings.newMask)},
                       {kSaveAsButtons, Decimal(settings.saveAsMask)}});
}

vmSaveResult SaveTitleBars(const char* file, const vmTitleBarsSettings& settings, const vmLoadedSettings& loaded) {
  return WriteChanged(file, loaded,
                      {{kTitleProfiled, settings.profiled.Text()}, {kTitleNonProfiled, settings.nonProfiled.Text()}});
}

// Written in another order than read; the file's existing keys keep their
// places either way, only missing ones are appended in this order.
vmSaveResult SaveGeneral(const char* file, const vmGeneralSettings& settings, const vmLoadedSettings& loaded) {
  return WriteChanged(file, loaded,
                      {{kAutoLoad, settings.autoLoad.Text()},
                       {kDefaultHomeDs, settings.homeDefault.Text()},
                       {kOdmNonProfiled, settings.nonProfiled.Text()},
                       {kOnOffMessage, settings.onOffMessage.Text()}});
}

vmSaveResult SavePenwright6(const char* file, const vmPenwright6Settings& settings, const vmLoadedSettings& loaded) {
  return WriteChanged(file, loaded, {{kCompareRite, settings.compareRite.Text()}});
}

vmSaveResult SavePenwright5(const char* file, const vmPenwright5Settings& settings, const vmLoadedSettings& loaded) {
  vmSaveResult result = WriteChanged(file, loaded, {{kDocCompare, settings.docCompare.Text()}});
  for (std::size_t k = 0; result.ok && k < kMacroEventKeys.size(); ++k)
    result = WriteChanged(file, loaded, {{kMacroEventKeys[k], settings.events[k].macroFile.Text()}});
  return result;
}

vmSaveResult SaveWord(const char* file, const vmWordSettings& settings, const vmLoadedSettings& loaded) {
  return WriteChanged(file, loaded,
                      {{kUseDocType, settings.useDocType.Text()},
                       {kHeaderFooterPath, settings.headerFooterPath.Text()},
                       {kHeaderFooter, settings.headerFooter.Text()},
                       {kSaveNormal, settings.saveNormal.Text()}});
}

vmSaveResult SaveAppTable(const char* file, const vmAppTableSettings& settings, const vmLoadedSettings& loaded) {
  if (file == nullptr) return NoFile();
  std::vector<std::string> sectionKeys;
  for (TProfileEntry& entry : GetPrivateProfileEntries(kAppTable, file)) sectionKeys.push_back(std::move(entry.key));
  const std::vector<vmAppTableWrite> changes = AppTableWrites(loaded.AppTable(), settings, sectionKeys);
  if (changes.empty()) return {};
  std::vector<TProfileWrite> writes;
  writes.reserve(changes.size());
  for (const vmAppTableWrite& change : changes)
    writes.push_back({change.key.c_str(), change.value ? change.value->c_str() : nullptr,
                      change.near.empty() ? nullptr : change.near.c_str(), change.before});
  const std::size_t done = WritePrivateProfileStrings(kAppTable, writes, file);
  if (done < writes.size()) {
    const char* what = writes[done].value ? "Could not write " : "Could not remove ";
    return Failed(file, what + changes[done].key + " of [" + kAppTable + "]");
  }
  return {};
}

vmSaveResult FlushSettingsFile(const char* file) {
  if (file == nullptr) return NoFile();
  if (!WritePrivateProfileString(nullptr, nullptr, nullptr, file)) return Failed(file, "Could not save the file");
  return {};
}

vmSaveResult SaveAllSettings(const char* file, const vmSettingsRefs& settings, const vmLoadedSettings& loaded,
                             const vmGroupHook& beforeWrite, const vmFlushHook& beforeFlush) {
  for (const vmSettingsGroup group : kSettingsGroups) {
    if (beforeWrite) beforeWrite(group);
    if (vmSaveResult written = SaveGroup(file, group, settings, loaded); !written) return written;
  }
  if (beforeFlush && !beforeFlush()) {
    DiscardPrivateProfileChanges(file);
    return {false, {}};
  }
  return FlushSettingsFile(file);
}

namespace {

vmSaveResult SaveGroup(const char* file, vmSettingsGroup group, const vmSettingsRefs& s, const vmLoadedSettings& loaded) {
  switch (group) {
    case vmSettingsGroup::DialogBoxes: return SaveDialogBoxes(file, s.dialogBoxes, loaded);
    case vmSettingsGroup::TitleBars: return SaveTitleBars(file, s.titleBars, loaded);
    case vmSettingsGroup::General: return SaveGeneral(file, s.general, loaded);
    case vmSettingsGroup::Penwright6: return SavePenwright6(file, s.penwright6, loaded);
    case vmSettingsGroup::Penwright5: return SavePenwright5(file, s.penwright5, loaded);
    case vmSettingsGroup::Word: return SaveWord(file, s.word, loaded);
    case vmSettingsGroup::AppTable: return SaveAppTable(file, s.appTable, loaded);
  }
  return {};
}

}  // namespace

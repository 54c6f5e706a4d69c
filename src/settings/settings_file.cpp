/*
 * Turns the settings of one file into memory and back through the profile calls. A load reads the
 * file once into a vmLoadedSettings, which the caller keeps and hands back at save time as the
 * state to compare against. A save first plans its writes group by group, then makes them in the
 * profile's cached copy, and flushes after the last group. Planning changes nothing, while a
 * refused write or flush drops the pending changes of the file, including those of groups already
 * written.
 */
#include "settings/settings_file.h"

#include <algorithm>
#include <utility>

#include "platform/profile/profile.h"
#include "settings/app_table_changes.h"
#include "common/ascii_case.h"
#include "settings/setting_fields.h"
#include "settings/settings_keys.h"
#include "settings/strip_first_ampersand.h"

using namespace vm_keys;

namespace {

std::string ProfileReason() {
  const char* text = GetProfileErrorText();
  return (text && *text) ? text : "unknown error";
}

// "Could not save the file: another program is writing /x/VELMORAW.INI"; the
// file is named once, by the reason when it names it.
vmSaveResult Failed(const char* file, std::string what) {
  // Fetched before the discard below, since that is a profile operation too and the reason belongs
  // to the call that failed.
  const std::string reason = ProfileReason();
  // Without a '/', rfind gives npos and npos + 1 wraps to 0, so the whole text is the name.
  const std::string name = std::string(file).substr(std::string(file).rfind('/') + 1);
  if (reason.find(name) == std::string::npos) what.append(" in ").append(file);
  vmSaveResult result{false, what + ": " + reason};
  DiscardPrivateProfileChanges(file);
  return result;
}

vmSaveResult NoFile() { return {false, "No settings file is named."}; }

// Each line at its name's place; of a name given again, the first line,
// which is the one the host reads.
void TakeTable(const std::vector<vmLoadedEntry>& lines, vmAppTableSettings& table) {
  // The lines keep their file order here, which Assign needs for the first of a repeated name to
  // win.
  std::vector<vmAppTableSettings::Entry> entries;
  entries.reserve(lines.size());
  for (const vmLoadedEntry& line : lines) entries.push_back(line.Entry());
  table.Assign(std::move(entries));
}

// How many lines of key the section holds now.
std::size_t LinesOf(const std::vector<TProfileEntry>& entries, std::string_view key) {
  return std::size_t(std::ranges::count_if(entries, [key](const TProfileEntry& e) { return EqualIgnoringAsciiCase(e.key, key); }));
}

void PlanFixed(const char* file, const vmSettingsGroupRow& row, const vmSettings& settings,
               const vmLoadedSettings& loaded, const vmWriteRules* rules, std::vector<vmPlannedWrite>& writes) {
  std::vector<TProfileEntry> entries;
  // Compared as a pointer, not as text: neighbouring settings that share a section constant share
  // one read, and a differing pointer costs only another read.
  const char* entriesOf = nullptr;
  for (const vmGroupSetting& member : row.settings) {
    const vmFixedSetting& setting = FixedSetting(member.key);
    const vmWriteRule rule = rules ? (*rules)[IndexOfSetting(setting)] : vmWriteRule::IfChanged;
    std::string now = SettingValue(settings, setting);
    switch (WriteOfSetting(setting, now, loaded, rule)) {
      case vmSettingWrite::None: break;
      case vmSettingWrite::Value: writes.push_back({setting.section, setting.key, std::move(now)}); break;
      case vmSettingWrite::Removal:
        // Every line of the key goes, or a later one would apply in its place.
        if (entriesOf != setting.section) entries = GetPrivateProfileEntries(entriesOf = setting.section, file);
        // A null value removes a single line, so a key that stands three times needs three
        // removals. The count comes from the file as it is now, not as it was loaded; at zero
        // nothing is planned.
        for (std::size_t n = LinesOf(entries, setting.key); n > 0; --n)
          writes.push_back({setting.section, setting.key, std::nullopt});
        break;
    }
  }
}

void PlanTable(const char* file, const vmAppTableSettings& table, const vmLoadedSettings& loaded,
               std::vector<vmPlannedWrite>& writes) {
  // Gives the section's present keys, which may differ from the loaded ones if another program
  // wrote meanwhile; new entries are placed among these.
  const auto sectionKeys = [file] {
    std::vector<std::string> keys;
    for (TProfileEntry& entry : GetPrivateProfileEntries(kAppTable, file)) keys.push_back(std::move(entry.key));
    return keys;
  };
  for (vmAppTableWrite& change : AppTableWrites(loaded.AppTable(), table.FrontFirst(), sectionKeys))
    writes.push_back({kAppTable, std::move(change.key), std::move(change.value), std::move(change.near), change.before});
}

// Makes writes, each run of one section in one profile call.
vmSaveResult MakeWrites(const char* file, const std::vector<vmPlannedWrite>& writes) {
  // With sections A, A, B the first pass takes two writes and the second takes one; order is never
  // changed to make longer runs.
  for (std::size_t first = 0; first < writes.size();) {
    std::size_t end = first;
    std::vector<TProfileWrite> run;
    for (; end < writes.size() && writes[end].section == writes[first].section; ++end) {
      const vmPlannedWrite& write = writes[end];
      // These pointers borrow from writes, which must stay unaltered until the profile call
      // returns.
      run.push_back({write.key.c_str(), write.value ? write.value->c_str() : nullptr,
                     write.near.empty() ? nullptr : write.near.c_str(), write.before});
    }
    // The result counts the writes accepted from the front of the run, so with first 3 and done 2
    // the refused one is writes[5].
    const std::size_t done = WritePrivateProfileStrings(writes[first].section.c_str(), run, file);
    if (done < run.size()) {
      const vmPlannedWrite& refused = writes[first + done];
      return Failed(file, (refused.value ? "Could not write " : "Could not remove ") + refused.key + " of [" +
                              refused.section + "]");
    }
    first = end;
  }
  return {};
}

}  // namespace

// The rule is tried first, and whatever it does not settle falls through to the plain comparison
// with the loaded value. Under Removed, a value that reads as the default gives Removal if the
// file held the key and None if not; under Held, a missing key gives Value even when nothing
// changed.
vmSettingWrite WriteOfSetting(const vmFixedSetting& setting, std::string_view now, const vmLoadedSettings& loaded,
                              vmWriteRule rule) {
  const vmLoadedValue& was = loaded.Of(setting);
  switch (rule) {
    case vmWriteRule::Removed:
      if (SameSettingValue(setting, now, setting.defaultValue, loaded.Fields()))
        return was.stored ? vmSettingWrite::Removal : vmSettingWrite::None;
      break;
    case vmWriteRule::Held:
      if (!was.stored) return vmSettingWrite::Value;
      break;
    case vmWriteRule::IfChanged: break;
  }
  return loaded.Changed(setting, now) ? vmSettingWrite::Value : vmSettingWrite::None;
}

void LoadEventNames(const vmLoadedSettings&, vmSettings& settings, const vmHostTextSource& hostTexts) {
  vmPenwright5Settings& group = settings.penwright5;
  for (std::size_t k = 0; k < group.events.size(); ++k) {
    // Cleared for each event, so a source that leaves the buffer alone yields an empty name
    // instead of the previous event's.
    char buffer[kValueBuffer] = {};
    if (hostTexts) hostTexts(kFirstEventText + int(k), buffer, kValueBuffer);
    // Ends the text even if the source filled all the bytes, before the calls below read it as a
    // string.
    buffer[kValueBuffer - 1] = '\0';
    StripFirstAmpersand(buffer);
    group.events[k].eventName.Assign(buffer);
  }
  group.eventCount = std::int16_t(group.events.size());
}

void LoadAppTableGroup(const vmLoadedSettings& read, vmSettings& settings, const vmHostTextSource&) {
  TakeTable(read.AppTable(), settings.appTable);
}

void AppTableGroupWrites(const char* file, const vmSettings& settings, const vmLoadedSettings& loaded,
                         std::vector<vmPlannedWrite>& writes) {
  PlanTable(file, settings.appTable, loaded, writes);
}

// One call for the whole table: every classic call checks the file once, and
// the table has thousands of keys.
void LoadAppTable(const char* file, vmAppTableSettings& table) {
  if (file == nullptr) return;
  TakeTable(ReadAppTableLines(file), table);
}

vmLoadedSettings LoadAllSettings(const char* file, vmSettings& settings, const vmHostTextSource& hostTexts,
                                 const vmGroupHook& loaded, std::span<const vmTemplateField> fields) {
  // Returns before any hook runs, leaving settings as the caller had them.
  if (file == nullptr) return vmLoadedSettings(fields);
  vmLoadedSettings read = vmLoadedSettings::Read(file, fields);
  for (const vmSettingsGroupRow& row : kSettingsGroupRows) {
    for (const vmGroupSetting& member : row.settings) {
      const vmFixedSetting& setting = FixedSetting(member.key);
      SetSettingValue(settings, setting, read.Of(setting).read);
    }
    // Runs before the hook, so a page told that its group is loaded also finds the event names or
    // the table in place.
    if (row.load) row.load(read, settings, hostTexts);
    if (loaded) loaded(row.group);
  }
  return read;
}

std::vector<vmPlannedWrite> GroupWrites(const char* file, vmSettingsGroup group, const vmSettings& settings,
                                        const vmLoadedSettings& loaded, const vmWriteRules* rules) {
  std::vector<vmPlannedWrite> writes;
  if (file == nullptr) return writes;
  const vmSettingsGroupRow& row = GroupRow(group);
  PlanFixed(file, row, settings, loaded, rules, writes);
  // Appended after the fixed settings, so MakeWrites makes these last.
  if (row.save) row.save(file, settings, loaded, writes);
  return writes;
}

vmSaveResult SaveGroup(const char* file, vmSettingsGroup group, const vmSettings& settings,
                       const vmLoadedSettings& loaded, const vmWriteRules* rules) {
  if (file == nullptr) return NoFile();
  return MakeWrites(file, GroupWrites(file, group, settings, loaded, rules));
}

vmSaveResult SaveAppTable(const char* file, const vmAppTableSettings& table, const vmLoadedSettings& loaded) {
  if (file == nullptr) return NoFile();
  std::vector<vmPlannedWrite> writes;
  PlanTable(file, table, loaded, writes);
  return MakeWrites(file, writes);
}

vmSaveResult FlushSettingsFile(const char* file) {
  if (file == nullptr) return NoFile();
  // Null section, key and value together ask the profile to flush its cached copy instead of
  // writing a key.
  if (!WritePrivateProfileString(nullptr, nullptr, nullptr, file)) return Failed(file, "Could not save the file");
  return {};
}

vmSaveResult SaveAllSettings(const char* file, const vmSettings& settings, const vmLoadedSettings& loaded,
                             const vmGroupHook& beforeWrite, const vmFlushHook& beforeFlush,
                             const vmWriteRules* rules) {
  for (const vmSettingsGroup group : kSettingsGroups) {
    // Must come before SaveGroup: the hook may update the object that settings refers to, and the
    // group's writes are planned from it only afterwards.
    if (beforeWrite) beforeWrite(group);
    if (vmSaveResult written = SaveGroup(file, group, settings, loaded, rules); !written) return written;
  }
  if (beforeFlush && !beforeFlush()) {
    // The groups' writes are already in the cached copy, so they are dropped here; otherwise a
    // later flush would put them on disk. A failing SaveGroup needs no such step, as Failed has
    // discarded them.
    DiscardPrivateProfileChanges(file);
    return {false, {}};
  }
  return FlushSettingsFile(file);
}

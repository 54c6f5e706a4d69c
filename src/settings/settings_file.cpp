/*
 * Moves settings between a profile file and the structures of the pages, one group at a time.
 * Loading reads the fixed keys with their catalog defaults and takes the "AppTable" section in one
 * call. Saving leaves its writes pending in the profile functions until FlushSettingsFile puts
 * them into the file, so saving a single group needs a flush after it. A failed write or flush
 * discards what is pending for that file; a caller must therefore stop at the first failed result,
 * as SaveAllSettings does. Loading from a null file leaves the settings as they were.
 */
#include "settings/settings_file.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/profile/profile.h"
#include "settings/app_table_changes.h"
#include "settings/settings_catalog.h"
#include "settings/settings_keys.h"
#include "settings/strip_first_ampersand.h"
#include "settings/vm_string_i.h"

using namespace vm_keys;

namespace {

// The value is owned because a mask's decimal text exists only as a temporary; the key is merely
// pointed to.
struct KeyValue {
  const char* key;
  std::string value;
};

// A fixed setting's section and default come from the catalog.
void ReadText(const char* file, const char* key, vmString& into) {
  // Looked up at run time, a key the catalog lacks throws here instead of stopping the build, so a
  // new key needs its catalog row first.
  const vmFixedSetting& setting = FixedSetting(key);
  char buffer[kValueBuffer] = {};
  GetPrivateProfileString(setting.section, setting.key, setting.defaultValue, buffer, kValueBuffer, file);
  // Assign gets a plain C string, so the last byte is set to NUL whatever the read left there.
  buffer[kValueBuffer - 1] = '\0';
  into.Assign(buffer);
}

// The catalog's limit is not applied: a mask with bits of no button reaches the settings as it was
// read, cut to 16 bits.
std::int16_t ReadMask(const char* file, const char* key) {
  const vmFixedSetting& setting = FixedSetting(key);
  return static_cast<std::int16_t>(GetPrivateProfileInt(setting.section, setting.key, DefaultNumber(setting), file));
}

// The entries of "AppTable" that the saver can write back, in file order; none
// when the section is absent or its first key is BOGUS (any letter case). A
// line whose key the profile would refuse to write stays in the file as it
// is: taking it into the table would make every save fail. So does one whose
// value holds a NUL: the table's texts end at a NUL, so a save would cut it.
std::vector<TProfileEntry> ReadAppTableEntries(const char* file) {
  std::vector<TProfileEntry> entries = GetPrivateProfileEntries(kAppTable, file);
  // This test must come before the filter below: if an unwritable first line were dropped first, a
  // BOGUS in second place would move to the front and the whole table would be ignored.
  if (!entries.empty() && vmStringI(entries.front().key.c_str()) == kBogusKey) return {};
  std::erase_if(entries, [](const TProfileEntry& entry) {
    return !IsWritableProfileKey(entry.key.c_str()) || entry.value.find('\0') != std::string::npos;
  });
  return entries;
}

std::string ProfileReason() {
  const char* text = GetProfileErrorText();
  return (text && *text) ? text : "unknown error";
}

vmSaveResult Failed(const char* file, std::string what) {
  // The reason is fetched before the discard, which is itself a profile call and could change the
  // error text.
  vmSaveResult result{false, std::move(what) + " in " + file + ": " + ProfileReason()};
  // Drops everything pending for the file, including groups written earlier in the same save, so
  // that a later flush cannot write half of it.
  DiscardPrivateProfileChanges(file);
  return result;
}

vmSaveResult NoFile() { return {false, "No settings file is named."}; }

// Each key into its section of the catalog.
vmSaveResult WriteKeys(const char* file, std::initializer_list<KeyValue> entries) {
  if (file == nullptr) return NoFile();
  for (const KeyValue& entry : entries) {
    // Only the section comes from the catalog here; its limits and word forms are not applied to
    // the value.
    const char* section = FixedSetting(entry.key).section;
    if (!WritePrivateProfileString(section, entry.key, entry.value.c_str(), file)) {
      return Failed(file, std::string("Could not write ") + entry.key + " of [" + section + "]");
    }
  }
  // A default result means success.
  return {};
}

std::string Decimal(std::int16_t value) { return std::to_string(value); }

// Declared here for LoadAllSettings and SaveAllSettings; the definitions follow at the end, in the
// same unnamed namespace.
void LoadGroup(const char* file, vmSettingsGroup group, const vmSettingsRefs& s, const vmHostTextSource& hostTexts);
vmSaveResult SaveGroup(const char* file, vmSettingsGroup group, const vmSettingsRefs& s);

}  // namespace

void LoadDialogBoxes(const char* file, vmDialogBoxesSettings& settings) {
  if (file == nullptr) return;
  settings.openMask = ReadMask(file, kOpenButtons);
  settings.newMask = ReadMask(file, kNewButtons);
  settings.saveAsMask = ReadMask(file, kSaveAsButtons);
}

void LoadTitleBars(const char* file, vmTitleBarsSettings& settings) {
  if (file == nullptr) return;
  ReadText(file, kTitleProfiled, settings.profiled);
  ReadText(file, kTitleNonProfiled, settings.nonProfiled);
}

void LoadGeneral(const char* file, vmGeneralSettings& settings) {
  if (file == nullptr) return;
  ReadText(file, kAutoLoad, settings.autoLoad);
  ReadText(file, kOdmNonProfiled, settings.nonProfiled);
  ReadText(file, kDefaultHomeDs, settings.homeDefault);
  ReadText(file, kOnOffMessage, settings.onOffMessage);
}

void LoadPenwright6(const char* file, vmPenwright6Settings& settings) {
  if (file == nullptr) return;
  ReadText(file, kCompareRite, settings.compareRite);
}

void LoadPenwright5(const char* file, vmPenwright5Settings& settings, const vmHostTextSource& hostTexts) {
  if (file == nullptr) return;
  ReadText(file, kDocCompare, settings.docCompare);
  for (int k = 0; k < vmPenwright5Settings::kEventCount; ++k) {
    // The buffer is cleared for each event, so without a host source the name comes out empty
    // rather than repeating the one before.
    char buffer[kValueBuffer] = {};
    // Names and files are matched by position alone: event 3 takes the text kFirstEventText + 3
    // and the file under kMacroEventKeys[3]. The host's texts and the key list must therefore keep
    // the same order.
    if (hostTexts) hostTexts(kFirstEventText + k, buffer, kValueBuffer);
    buffer[kValueBuffer - 1] = '\0';
    StripFirstAmpersand(buffer);
    settings.events[static_cast<std::size_t>(k)].eventName.Assign(buffer);
  }
  for (int k = 0; k < vmPenwright5Settings::kEventCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    ReadText(file, kMacroEventKeys[index], settings.events[index].macroFile);
  }
  settings.eventCount = vmPenwright5Settings::kEventCount;
}

void LoadWord(const char* file, vmWordSettings& settings) {
  if (file == nullptr) return;
  ReadText(file, kUseDocType, settings.useDocType);
  ReadText(file, kHeaderFooterPath, settings.headerFooterPath);
  ReadText(file, kHeaderFooter, settings.headerFooter);
  ReadText(file, kSaveNormal, settings.saveNormal);
}

// One call for the whole table: every classic call checks the file once, and
// the table has thousands of keys.
void LoadAppTable(const char* file, vmAppTableSettings& settings) {
  if (file == nullptr) return;
  // Cleared first, so that loading again replaces the table instead of adding to it.
  settings.table.clear();
  for (TProfileEntry& entry : ReadAppTableEntries(file)) {
    // As read through a buffer of kValueBuffer bytes.
    entry.value.resize(std::min(entry.value.size(), static_cast<std::size_t>(kValueBuffer - 1)));
    // Entries go in at the front, so the table runs against the file's order: lines A, B, C give
    // C, B, A.
    settings.table.push_front(
        std::make_unique<vmAppTableItem>(vmString(entry.key.c_str()), vmString(entry.value.c_str())));
  }
}

void LoadAllSettings(const char* file, const vmSettingsRefs& settings, const vmHostTextSource& hostTexts,
                     const vmGroupHook& loaded) {
  if (file == nullptr) return;
  for (const vmSettingsGroup group : kSettingsGroups) {
    LoadGroup(file, group, settings, hostTexts);
    // The hook runs once its group is read, so it sees the new values of that group while later
    // groups still hold their old ones.
    if (loaded) loaded(group);
  }
}

vmSaveResult SaveDialogBoxes(const char* file, const vmDialogBoxesSettings& settings) {
  return WriteKeys(file, {{kOpenButtons, Decimal(settings.openMask)},
                    {kNewButtons, Decimal(settings.newMask)},
                    {kSaveAsButtons, Decimal(settings.saveAsMask)}});
}

vmSaveResult SaveTitleBars(const char* file, const vmTitleBarsSettings& settings) {
  return WriteKeys(file, {{kTitleProfiled, settings.profiled.Text()},
                    {kTitleNonProfiled, settings.nonProfiled.Text()}});
}

// Written in another order than read; the file's existing keys keep their
// places either way, only missing ones are appended in this order.
vmSaveResult SaveGeneral(const char* file, const vmGeneralSettings& settings) {
  return WriteKeys(file, {{kAutoLoad, settings.autoLoad.Text()},
                    {kDefaultHomeDs, settings.homeDefault.Text()},
                    {kOdmNonProfiled, settings.nonProfiled.Text()},
                    {kOnOffMessage, settings.onOffMessage.Text()}});
}

vmSaveResult SavePenwright6(const char* file, const vmPenwright6Settings& settings) {
  return WriteKeys(file, {{kCompareRite, settings.compareRite.Text()}});
}

vmSaveResult SavePenwright5(const char* file, const vmPenwright5Settings& settings) {
  vmSaveResult result = WriteKeys(file, {{kDocCompare, settings.docCompare.Text()}});
  // The test of result.ok stops at the first failure. Without it the next round would overwrite
  // the failed result, and the keys written after the discard would be left pending on their own.
  for (std::size_t k = 0; result.ok && k < kMacroEventKeys.size(); ++k) {
    result = WriteKeys(file, {{kMacroEventKeys[k], settings.events[k].macroFile.Text()}});
  }
  return result;
}

vmSaveResult SaveWord(const char* file, const vmWordSettings& settings) {
  return WriteKeys(file, {{kUseDocType, settings.useDocType.Text()},
                    {kHeaderFooterPath, settings.headerFooterPath.Text()},
                    {kHeaderFooter, settings.headerFooter.Text()},
                    {kSaveNormal, settings.saveNormal.Text()}});
}

bool AppTableDiffersFromFile(const char* file, const vmAppTableSettings& settings) {
  // Without a file there is nothing to be equal to, so the caller goes on to the delete or write,
  // which reports the null name.
  if (file == nullptr) return true;
  vmAppTableSettings held;
  // Comparing with a fresh load applies the same cuts and omissions to both sides. A value of 300
  // bytes that was loaded and left alone is 255 bytes in both, so it makes no difference.
  LoadAppTable(file, held);
  return !SameAppTableEntries(settings, held);
}

vmSaveResult DeleteAppTableKeys(const char* file) {
  if (file == nullptr) return NoFile();
  // Uses the loader's selection, so lines that the table never took in stay in the file, and a
  // section that begins with BOGUS loses nothing.
  const std::vector<TProfileEntry> entries = ReadAppTableEntries(file);
  std::vector<TProfileWrite> deletions;
  deletions.reserve(entries.size());
  // A null value asks for the key's removal. The key pointers lead into entries, which has to stay
  // unchanged until the call below is done.
  for (const TProfileEntry& entry : entries) deletions.push_back({entry.key.c_str(), nullptr});
  const std::size_t done = WritePrivateProfileStrings(kAppTable, deletions, file);
  // The count of finished writes is also the index of the one that failed: with 2 of 5 done,
  // entries[2] is named.
  if (done < deletions.size()) return Failed(file, "Could not remove " + entries[done].key + " of [" + kAppTable + "]");
  return {};
}

vmSaveResult SaveAppTable(const char* file, const vmAppTableSettings& settings) {
  // An empty table has nothing to write and succeeds even with a null file. Emptying the section
  // in the file is the work of DeleteAppTableKeys.
  if (settings.table.empty()) return {};
  if (file == nullptr) return NoFile();
  std::vector<vmString> values;
  // The reserve is needed for more than speed: writes keeps pointers to the texts in values, and a
  // vector that grew would move its strings and could leave those pointers dangling.
  values.reserve(settings.table.size());
  std::vector<TProfileWrite> writes;
  writes.reserve(settings.table.size());
  // Writes follow the table's order, so keys missing from the file are not put back in the order
  // the file once had.
  for (const auto& entry : settings.table) {
    values.push_back(entry->StoredForm());
    writes.push_back({entry->name.Text(), values.back().Text()});
  }
  const std::size_t done = WritePrivateProfileStrings(kAppTable, writes, file);
  if (done < writes.size())
    return Failed(file, std::string("Could not write ") + writes[done].key + " of [" + kAppTable + "]");
  return {};
}

vmSaveResult FlushSettingsFile(const char* file) {
  if (file == nullptr) return NoFile();
  // With section, key and value all null, the call adds no write but flushes those pending for the
  // file.
  if (!WritePrivateProfileString(nullptr, nullptr, nullptr, file)) return Failed(file, "Could not save the file");
  return {};
}

vmSaveResult SaveAllSettings(const char* file, const vmSettingsRefs& settings, const vmGroupHook& beforeWrite,
                             const vmFlushHook& beforeFlush) {
  for (const vmSettingsGroup group : kSettingsGroups) {
    // The hook comes before the group is looked at, so values it puts into settings are the ones
    // compared and written. It is called for the application table even if that group is then
    // skipped.
    if (beforeWrite) beforeWrite(group);
    if (group == vmSettingsGroup::AppTable) {
      // A table as the file holds it leaves its section byte for byte,
      // whatever order and letter case the file gives it.
      if (!AppTableDiffersFromFile(file, settings.appTable)) continue;
      // SaveAppTable writes only the entries still in the table, so removing the old keys first is
      // what makes deleted or renamed entries vanish from the file.
      if (vmSaveResult removed = DeleteAppTableKeys(file); !removed) return removed;
    }
    if (vmSaveResult written = SaveGroup(file, group, settings); !written) return written;
  }
  // The last point at which the save can be called off. By now the groups' writes are pending,
  // which lets ReviewSave preview the flush from this hook and then return false to drop them.
  if (beforeFlush && !beforeFlush()) {
    DiscardPrivateProfileChanges(file);
    // The empty reason tells a save stopped by the hook from one that failed, since Failed and
    // NoFile always give a text.
    return {false, {}};
  }
  return FlushSettingsFile(file);
}

namespace {

void LoadGroup(const char* file, vmSettingsGroup group, const vmSettingsRefs& s, const vmHostTextSource& hostTexts) {
  // A new group needs a case here and in SaveGroup. Without them it would be passed over in
  // loading and still count as saved.
  switch (group) {
    case vmSettingsGroup::DialogBoxes: return LoadDialogBoxes(file, s.dialogBoxes);
    case vmSettingsGroup::TitleBars: return LoadTitleBars(file, s.titleBars);
    case vmSettingsGroup::General: return LoadGeneral(file, s.general);
    case vmSettingsGroup::Penwright6: return LoadPenwright6(file, s.penwright6);
    case vmSettingsGroup::Penwright5: return LoadPenwright5(file, s.penwright5, hostTexts);
    case vmSettingsGroup::Word: return LoadWord(file, s.word);
    case vmSettingsGroup::AppTable: return LoadAppTable(file, s.appTable);
  }
}

vmSaveResult SaveGroup(const char* file, vmSettingsGroup group, const vmSettingsRefs& s) {
  switch (group) {
    case vmSettingsGroup::DialogBoxes: return SaveDialogBoxes(file, s.dialogBoxes);
    case vmSettingsGroup::TitleBars: return SaveTitleBars(file, s.titleBars);
    case vmSettingsGroup::General: return SaveGeneral(file, s.general);
    case vmSettingsGroup::Penwright6: return SavePenwright6(file, s.penwright6);
    case vmSettingsGroup::Penwright5: return SavePenwright5(file, s.penwright5);
    case vmSettingsGroup::Word: return SaveWord(file, s.word);
    case vmSettingsGroup::AppTable: return SaveAppTable(file, s.appTable);
  }
  // Reached only for a group that no case names; the default result counts as success.
  return {};
}

}  // namespace

/*
 * Finds what another program changed in the settings file by comparing three states: the values
 * held now, those loaded before and those in the file after a save. A value counts as changed
 * outside when it is still as loaded but the file differs; the user's own edits are left alone.
 * GroupsChangedOutside() names the groups concerned, and TakeChangesFromOutside() brings one
 * group's changes in. The application table goes through the same test entry by entry.
 */
#include "settings/after_save.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include "settings/setting_fields.h"

namespace {

// The first line of each name.
std::map<std::string, const vmLoadedEntry*> LinesByName(const std::vector<vmLoadedEntry>& lines) {
  std::map<std::string, const vmLoadedEntry*> byName;
  // try_emplace leaves a present name alone, so the first of two equal names counts. The pointers
  // lead into the given vector, which must outlive the map unchanged.
  for (const vmLoadedEntry& line : lines) byName.try_emplace(line.Name(), &line);
  return byName;
}

bool ChangedOutside(const vmSettings& settings, const vmFixedSetting& setting, const vmLoadedSettings& before,
                    const vmLoadedSettings& after) {
  // Loaded 1, held 1 and 0 in the file gives true; had the user made it 2, the first test would
  // fail.
  const std::string now = SettingValue(settings, setting);
  return !before.Changed(setting, now) && after.Changed(setting, now);
}

// Of the table's entries that hold what was loaded, the ones the file holds
// otherwise after the save, or not at all; and the file's entries that came
// from elsewhere.
struct TableChanges {
  std::vector<std::pair<vmAppTableItem*, std::string>> changed;  // the entry and its stored form in the file
  std::set<const vmAppTableItem*> removed;
  std::vector<const vmLoadedEntry*> added;

  bool Empty() const { return changed.empty() && removed.empty() && added.empty(); }
};

TableChanges TableChangesOutside(const vmAppTableSettings& table, const vmLoadedSettings& before,
                                 const vmLoadedSettings& after) {
  const std::map<std::string, const vmLoadedEntry*> loaded = LinesByName(before.AppTable());
  const std::map<std::string, const vmLoadedEntry*> saved = LinesByName(after.AppTable());
  TableChanges changes;
  // With no lines read, going on would report the untouched entries as removed.
  if (after.TableUnread()) return changes;
  std::set<std::string> held;
  // An entry is told from a line as the saver tells it, so that one typed
  // in lower case and saved holds its line.
  for (const auto& entry : table.Entries()) {
    const std::string name = entry->name.Text();
    held.insert(name);
    const auto was = loaded.find(name);
    if (was == loaded.end() || !was->second->ReadsAs(*entry)) continue;  // the user's own
    const auto is = saved.find(name);
    if (is == saved.end())
      changes.removed.insert(entry.get());
    else if (!is->second->ReadsAs(*entry))
      changes.changed.emplace_back(entry.get(), is->second->Read());
  }
  for (const vmLoadedEntry& line : after.AppTable()) {
    const std::string name = line.Name();
    // A loaded name that the table no longer holds was removed by the user and is not brought
    // back. The insert fails for a name already taken, which drops later duplicates.
    if (!held.contains(name) && !loaded.contains(name) && held.insert(name).second) changes.added.push_back(&line);
  }
  return changes;
}

}  // namespace

std::vector<vmSettingsGroup> GroupsChangedOutside(const vmSettings& settings, const vmLoadedSettings& before,
                                                  const vmLoadedSettings& after) {
  std::set<vmSettingsGroup> changed;
  for (const vmFixedSetting& setting : SettingsCatalog())
    if (ChangedOutside(settings, setting, before, after)) changed.insert(GroupOf(setting));
  if (!TableChangesOutside(settings.appTable, before, after).Empty()) changed.insert(vmSettingsGroup::AppTable);
  std::vector<vmSettingsGroup> groups;
  // Walking kSettingsGroups gives the result that list's order, with no group twice.
  for (const vmSettingsGroup group : kSettingsGroups)
    if (changed.contains(group)) groups.push_back(group);
  return groups;
}

void TakeChangesFromOutside(vmSettingsGroup group, vmSettings& settings, const vmLoadedSettings& before,
                            const vmLoadedSettings& after) {
  for (const vmFixedSetting& setting : SettingsCatalog())
    if (GroupOf(setting) == group && ChangedOutside(settings, setting, before, after))
      SetSettingValue(settings, setting, after.Of(setting).read);
  if (group != vmSettingsGroup::AppTable) return;
  const TableChanges changes = TableChangesOutside(settings.appTable, before, after);
  // Changed entries are written through their pointers first, before Remove() and Add() alter the
  // table.
  for (const auto& [entry, stored] : changes.changed) {
    const vmAppTableItem read(entry->name, vmString(stored.c_str()));
    entry->appCode = read.appCode;
    entry->keystrokes = read.keystrokes;
    entry->openAction = read.openAction;
  }
  for (const vmAppTableItem* entry : changes.removed) settings.appTable.Remove(entry);
  for (const vmLoadedEntry* line : changes.added)
    settings.appTable.Add(vmAppTableItem(vmString(line->key.c_str()), vmString(line->Read().c_str())));
}

void NoteTableAsSaved(const vmAppTableSettings& table, vmLoadedSettings& after) {
  // A table that was read stays as it is. For an unread one the program's own entries become the
  // lines to compare with later, the first of each name.
  if (!after.TableUnread()) return;
  std::set<std::string> held;
  for (const auto& entry : table.Entries())
    if (held.insert(entry->name.Text()).second) after.AppTable().push_back({entry->name.Text(), entry->StoredForm().Text()});
}

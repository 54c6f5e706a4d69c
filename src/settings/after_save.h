#pragma once
// The settings once a save is made. The save's merge keeps what another
// program wrote meanwhile to a setting that the user left as loaded; the
// settings then take that value, so that the pages show what the file holds,
// while every setting the user changed, which the save wrote, stays as it
// is. So does the application table, entry by entry. Standard library only.
#include <vector>

#include "settings/loaded_settings.h"
#include "settings/settings_groups.h"

// The groups in which the file as saved (after) reads otherwise than
// settings hold it, in a setting or an entry that settings hold as loaded
// (before): another program's changes that the save kept. In the order of
// kSettingsGroups.
std::vector<vmSettingsGroup> GroupsChangedOutside(const vmSettings& settings, const vmLoadedSettings& before,
                                                  const vmLoadedSettings& after);

// Takes those values of group into settings; in the table, another
// program's entries come, the ones it removed go, and the entries it changed
// are changed where they stand, so that they keep their addresses.
void TakeChangesFromOutside(vmSettingsGroup group, vmSettings& settings, const vmLoadedSettings& before,
                            const vmLoadedSettings& after);

// The table as the file holds it after the save, in after. The loader reads
// no entries from a table that begins with BOGUS, yet the save wrote the
// user's there: they are noted with their lines, so that a later save that
// removes or changes one knows the line is there, and nothing of such a
// table is taken from outside.
void NoteTableAsSaved(const vmAppTableSettings& table, vmLoadedSettings& after);

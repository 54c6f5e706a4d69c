#pragma once
// Reading and writing the settings of a settings file through the profile
// operations (platform/profile/profile.h). LoadAllSettings and SaveAllSettings
// are the whole load and the whole save, in the order of kSettingsGroups; the
// application runs exactly these, with hooks for what its pages do between
// the steps. The functions per group are the save's steps. file names the
// file as the profile operations take it.
//
// Loading never fails: a missing file, section or key yields the default, a
// value is cut at 255 characters, and integers keep their low 16 bits. The
// load also gives what it read as the file held it (vmLoadedSettings).
//
// Saving writes only what changed against that (settings/loaded_settings.h):
// a setting whose value reads alike with the one loaded is not written, an
// absent key whose default the page still holds is not added, and of the
// application table only the entries added, changed or removed are
// (settings/app_table_changes.h). Every line the user left keeps its bytes,
// and a setting another program changed since the load keeps that change.
// Writes go into the profile's cached copy; only FlushSettingsFile puts them
// on disk. The first write that the profile refuses, or a failed flush,
// stops there: the function drops every unflushed change of file
// (DiscardPrivateProfileChanges), so the file stays as it was, and returns
// the reason. A caller stops its save at the first result that is not ok.
#include <functional>
#include <span>
#include <string>

#include "settings/loaded_settings.h"
#include "settings/settings.h"
#include "settings/settings_group.h"

struct vmSaveResult {
  bool ok = true;
  std::string reason;  // names the file and what failed; empty when ok

  explicit operator bool() const { return ok; }
};

// Fills buffer (size bytes) with host text number; may leave it empty.
using vmHostTextSource = std::function<void(int number, char* buffer, int size)>;

// Told of one group of settings during a whole load or save.
using vmGroupHook = std::function<void(vmSettingsGroup group)>;

// Asked once a save's writes are made, before they are flushed: false stops
// the save (nothing is written).
using vmFlushHook = std::function<bool()>;

// Event names come from hostTexts (texts 63 to 74, first '&' removed); an
// empty source leaves them empty. Reads DocCompare and the macro files, and
// sets eventCount to 12.
void LoadPenwright5(const char* file, vmPenwright5Settings& settings, const vmHostTextSource& hostTexts);
// Replaces the table by the keys of "AppTable", the last key at the front. A
// list whose first key is BOGUS (any letter case) gives an empty table. Keys
// the profile would refuse to write (IsWritableProfileKey) are left out: their
// lines stay in the file as they are, and saving goes on around them.
void LoadAppTable(const char* file, vmAppTableSettings& settings);

// Every group in the loader's order; loaded(group), when given, runs after
// each group is read (the pages mark themselves loaded). The pages' values
// come from what the load returns, read once; fields are kept in it for the
// save to read templates with. A null file changes nothing and returns the
// defaults.
vmLoadedSettings LoadAllSettings(const char* file, const vmSettingsRefs& settings, const vmHostTextSource& hostTexts,
                                 const vmGroupHook& loaded = {}, std::span<const vmTemplateField> fields = {});

// Each writes the group's settings whose values are not the ones loaded.
vmSaveResult SaveDialogBoxes(const char* file, const vmDialogBoxesSettings& settings, const vmLoadedSettings& loaded);
vmSaveResult SaveTitleBars(const char* file, const vmTitleBarsSettings& settings, const vmLoadedSettings& loaded);
vmSaveResult SaveGeneral(const char* file, const vmGeneralSettings& settings, const vmLoadedSettings& loaded);
vmSaveResult SavePenwright6(const char* file, const vmPenwright6Settings& settings, const vmLoadedSettings& loaded);
// DocCompare and the twelve macro files; event names are never written.
vmSaveResult SavePenwright5(const char* file, const vmPenwright5Settings& settings, const vmLoadedSettings& loaded);
vmSaveResult SaveWord(const char* file, const vmWordSettings& settings, const vmLoadedSettings& loaded);
// The entries added, changed or removed against the ones loaded, placed among
// the lines "AppTable" holds now (AppTableWrites); one profile call however
// long the table.
vmSaveResult SaveAppTable(const char* file, const vmAppTableSettings& settings, const vmLoadedSettings& loaded);
vmSaveResult FlushSettingsFile(const char* file);

// Every group in the saver's order, then the flush. loaded is what file held
// as the caller last loaded or saved it (for a file the settings were not
// loaded from, as with Save As over another file: what that file holds,
// vmLoadedSettings::Read). beforeWrite(group), when given, runs just before
// the group is written (the pages copy their controls back).
// Stops at the first step that fails; a hook is not called for the groups
// after it. beforeFlush, when given, runs before the flush; when it answers
// false the save's changes are dropped and the result is not ok, with an
// empty reason. A save that changes nothing writes nothing.
//
// A setting written with the value it had when the file was loaded is no
// change: when another program changed it meanwhile, the flush keeps that
// program's value (platform/profile/profile.h, several writers).
vmSaveResult SaveAllSettings(const char* file, const vmSettingsRefs& settings, const vmLoadedSettings& loaded,
                             const vmGroupHook& beforeWrite = {}, const vmFlushHook& beforeFlush = {});

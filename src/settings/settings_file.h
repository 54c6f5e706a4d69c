#pragma once
// Reading and writing the settings of a settings file through the profile
// operations (platform/profile/profile.h). LoadAllSettings and SaveAllSettings
// are the whole load and the whole save, in the order of kSettingsGroups; the
// application runs exactly these, with hooks for what its pages do between
// the steps. The functions per group are their steps. file names the file as
// the profile operations take it.
//
// Loading never fails: a missing file, section or key yields the default, a
// value is cut at 255 characters, and integers keep their low 16 bits.
//
// Saving writes into the profile's cached copy; only FlushSettingsFile puts
// it on disk. The first write that the profile refuses, or a failed flush,
// stops there: the function drops every unflushed change of file
// (DiscardPrivateProfileChanges), so the file stays as it was, and returns
// the reason. A caller stops its save at the first result that is not ok.
#include <functional>
#include <string>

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

void LoadDialogBoxes(const char* file, vmDialogBoxesSettings& settings);
void LoadTitleBars(const char* file, vmTitleBarsSettings& settings);
void LoadGeneral(const char* file, vmGeneralSettings& settings);
void LoadPenwright6(const char* file, vmPenwright6Settings& settings);
// Event names come from hostTexts (texts 63 to 74, first '&' removed); an
// empty source leaves them empty. Sets eventCount to 12.
void LoadPenwright5(const char* file, vmPenwright5Settings& settings, const vmHostTextSource& hostTexts);
void LoadWord(const char* file, vmWordSettings& settings);
// Replaces the table by the keys of "AppTable", the last key at the front. A
// list whose first key is BOGUS (any letter case) gives an empty table. Keys
// the profile would refuse to write (IsWritableProfileKey) are left out: their
// lines stay in the file as they are, and saving goes on around them.
void LoadAppTable(const char* file, vmAppTableSettings& settings);

// Every group in the loader's order; loaded(group), when given, runs after
// each group is read (the pages mark themselves loaded). Does nothing when
// file is null.
void LoadAllSettings(const char* file, const vmSettingsRefs& settings, const vmHostTextSource& hostTexts,
                     const vmGroupHook& loaded = {});

vmSaveResult SaveDialogBoxes(const char* file, const vmDialogBoxesSettings& settings);
vmSaveResult SaveTitleBars(const char* file, const vmTitleBarsSettings& settings);
vmSaveResult SaveGeneral(const char* file, const vmGeneralSettings& settings);
vmSaveResult SavePenwright6(const char* file, const vmPenwright6Settings& settings);
// DocCompare and the twelve macro files; event names are never written.
vmSaveResult SavePenwright5(const char* file, const vmPenwright5Settings& settings);
vmSaveResult SaveWord(const char* file, const vmWordSettings& settings);
// Whether saving settings must rewrite the table: its entries are not the
// ones LoadAppTable reads from file now (SameAppTableEntries). A table that
// came from the file and was not changed leaves the section byte for byte; one
// saved into another file (Save As over an existing one) is written there.
bool AppTableDiffersFromFile(const char* file, const vmAppTableSettings& settings);
// First step of saving the table: removes every key of "AppTable" that
// LoadAppTable would take, unless the first key is BOGUS, in which case the
// section is left alone. Other lines of the section stay where they are.
vmSaveResult DeleteAppTableKeys(const char* file);
// Second step: writes each entry from the front, key name, value its stored
// form. Each step is one profile call, however long the table.
vmSaveResult SaveAppTable(const char* file, const vmAppTableSettings& settings);
vmSaveResult FlushSettingsFile(const char* file);

// Every group in the saver's order, then the flush. beforeWrite(group), when
// given, runs just before the group is written (the pages copy their
// controls back). The application table is written only when its entries
// are not the ones the file holds (AppTableDiffersFromFile): then its old keys
// are removed and the table written front first; otherwise its section stays
// as it is.
// Stops at the first step that fails; a hook is not called for the groups
// after it. beforeFlush, when given, runs before the flush; when it answers
// false the save's changes are dropped and the result is not ok, with an
// empty reason.
//
// A setting written with the value it had when the file was loaded is no
// change: when another program changed it meanwhile, the flush keeps that
// program's value (platform/profile/profile.h, several writers).
vmSaveResult SaveAllSettings(const char* file, const vmSettingsRefs& settings, const vmGroupHook& beforeWrite = {},
                             const vmFlushHook& beforeFlush = {});

#pragma once
// The words of a command line made into what the settings file holds,
// checked as the pages check them: a setting's name and value, and a calling
// application's name, details and stored value. Each says why it refuses on
// standard error and returns the exit status (kExitDone when the word is
// taken). Standard library and the settings code.
#include <string>

#include "cli/other_key.h"
#include "cli/tool_run.h"
#include "settings/app_table_item.h"
#include "settings/settings_catalog.h"

// The setting "Section/Key"; refused with the list of settings when the
// editor knows no such setting.
int FindKey(vmToolRun& run, const std::string& name, const vmFixedSetting*& setting);

// What a KEY names: one of the editor's settings; a calling application
// (AppTable/NAME, appName as typed); or, with --any-key, any other key of the
// file.
struct vmKeyArg {
  const vmFixedSetting* setting = nullptr;
  bool appEntry = false;
  std::string appName;
  vmOtherKey other;
};

// KEY as Section/Key (the first / ends the section); a key the editor does
// not own is refused, with the list of settings, unless --any-key is given,
// and then only where the file could not hold its names as given.
int KeyArg(vmToolRun& run, const std::string& name, vmKeyArg& arg);
// The same for a section and a key given apart (a line of apply's fragment).
int KeyArg(vmToolRun& run, const std::string& section, const std::string& key, vmKeyArg& arg);
// The value for a key the editor does not own, in the file's code page:
// written as given, refused only where the file could not give it back (a
// line break, a NUL, blanks at either end).
int CheckOtherValue(vmToolRun& run, const vmOtherKey& key, const std::string& typed, std::string& stored);
// The sections and keys the editor knows, for a refused key.
std::string KnownSettings();
// Checks the typed value for setting; stored receives the file's form.
int CheckValue(vmToolRun& run, const vmFixedSetting& setting, const std::string& typed, std::string& stored);

// Whether name is AppTable/NAME (the section in any letter case); appName
// receives NAME as typed.
bool IsAppTableKey(std::string_view name, std::string& appName);
// A calling application's name as the table holds it: trimmed, upper-cased.
int AppNameArg(vmToolRun& run, const std::string& word, std::string& name);
// The details --code, --keys and --action given, into entry.
int SetDetails(vmToolRun& run, vmAppTableItem& entry);
// One calling application from the stored form of its value, as apply takes
// it: code, keystrokes and action word, the last two optional.
int EntryFromValue(vmToolRun& run, const std::string& name, const std::string& value, vmAppTableItem& entry);

#pragma once
// The JSON forms of quorvane-settings, one line each, as its manual page
// describes them: every form begins with the format number and the file's
// path, then the command's own members. Texts of the settings file are
// Windows-1252 here and UTF-8 in the form. Standard library and the
// settings code.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/other_key.h"
#include "settings/app_table_settings.h"
#include "settings/load_warnings.h"
#include "settings/settings_catalog.h"

// Of the JSON forms: changes only when a form changes incompatibly.
inline constexpr int kJsonFormat = 1;

// A fixed setting as show gives it: the value that applies, whether the
// file holds the key, and the text of its line there (the first copy).
struct vmShownSetting {
  const vmFixedSetting* setting = nullptr;
  std::string value;
  bool present = false;
  std::optional<std::string> stored;
};

// A key the editor does not own, with the value it reads as.
struct vmShownKey {
  vmOtherKey key;
  std::string value;
};

// show: the settings by page, in the catalog's order, and the table in its
// order, as its page lists it; with others (show --any-key), the other keys
// of the file.
std::string ShowJson(const std::string& path, std::span<const vmShownSetting> settings,
                     const vmAppTableSettings& table, const std::vector<vmShownKey>* others);
// get: key as Section/Key (UTF-8); value null when absent is set (get
// --stored, or a key the editor does not own, that the file lacks).
std::string GetJson(const std::string& path, const std::string& key, const std::string& value, bool present,
                    bool absent);
std::string AppListJson(const std::string& path, const vmAppTableSettings& table);
std::string CheckJson(const std::string& path, std::span<const vmLoadWarning> warnings);
// --version: the program and its version; no file.
std::string VersionJson(const std::string& program, const std::string& version);
// A writing command: whether the file changed (would change, in a dry run),
// the change as a unified diff (UTF-8 already), a dry run's text of the file
// after the change (UTF-8 already; none otherwise), and the warnings of the
// lines the change wrote.
std::string ChangeJson(const std::string& path, bool changed, bool dryRun, const std::string& diff,
                       const std::optional<std::string>& after, std::span<const vmLoadWarning> warnings);

#pragma once
// The JSON forms of quorvane-settings, one line each, as its manual page
// describes them: every form begins with the format number and the file's
// path, then the command's own members. Texts of the settings file are
// Windows-1252 here and UTF-8 in the form. Standard library and the
// settings code.
#include <span>
#include <string>
#include <vector>

#include "settings/app_table_settings.h"
#include "settings/load_warnings.h"
#include "settings/settings_catalog.h"

// Of the JSON forms: changes only when a form changes incompatibly.
inline constexpr int kJsonFormat = 1;

// A fixed setting as show gives it: the value that applies, and whether the
// file holds the key.
struct vmShownSetting {
  const vmFixedSetting* setting = nullptr;
  std::string value;
  bool present = false;
};

// show: the settings by page, in the catalog's order, and the table in its
// order, as its page lists it.
std::string ShowJson(const std::string& path, std::span<const vmShownSetting> settings,
                     const vmAppTableSettings& table);
// get: value null when absent is set (get --stored of a key the file lacks).
std::string GetJson(const std::string& path, const vmFixedSetting& setting, const std::string& value, bool present,
                    bool absent);
std::string AppListJson(const std::string& path, const vmAppTableSettings& table);
std::string CheckJson(const std::string& path, std::span<const vmLoadWarning> warnings);
// A writing command: whether the file changed (would change, in a dry run),
// the change as a unified diff (UTF-8 already), and the warnings of the
// lines the change wrote.
std::string ChangeJson(const std::string& path, bool changed, bool dryRun, const std::string& diff,
                       std::span<const vmLoadWarning> warnings);

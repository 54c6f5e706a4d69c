/*
 * Locates one user's INI file and passes reads and changes of it to the profile engine.
 * ForThisUser settles the path once, and an empty path stands for a store without a file, which
 * the readers and writers test for. Set goes through MakeFile first, then hands the change to the
 * engine, while Save asks the engine to write out what it holds. Number and Flag read through
 * Text, and SetNumber and SetFlag write through Set, so both directions share one set of checks.
 */
#include "shell/user_preferences.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/profile/profile.h"
#include "common/ascii_case.h"

namespace {

namespace fs = std::filesystem;

// A variable that names an absolute folder, else empty.
std::string AbsoluteFolderIn(const char* variable) {
  const char* value = std::getenv(variable);
  // An unset, empty or relative value all end here as an empty string.
  if (!value || !fs::path(value).is_absolute()) return {};
  return value;
}

// The folder and those above it that do not exist yet, made for the user
// alone, as the desktop's configuration folders are.
bool MakeFolder(const fs::path& folder, std::string& why) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  // Parents are made first, from the nearest existing folder downwards. The comparison with
  // parent_path ends the recursion at the root, which is its own parent.
  if (folder.has_parent_path() && folder.parent_path() != folder && !MakeFolder(folder.parent_path(), why))
    return false;
  // Permissions are narrowed only on a folder made by this call; one that stood already keeps its
  // own.
  if (fs::create_directory(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
  // Asked again because another process may have made the folder in the meantime, which is success
  // too.
  if (fs::is_directory(folder, error)) return true;
  why = "cannot make the folder " + folder.string() + (error ? ": " + error.message() : std::string());
  return false;
}

// A new file starts with a line that says whose it is; its line end (LF)
// is then every line's.
void StartFile(const std::string& file) {
  // The x makes fopen fail when the file exists, so a file that another editor has just made is
  // not emptied.
  if (std::FILE* f = std::fopen(file.c_str(), "wx")) {
    std::fputs("; Quorvane's preferences for this user, kept by the editor\n", f);
    std::fclose(f);
  }
}

bool ReadsBackAsWritten(std::string_view value) {
  return value.find_first_of("\r\n") == std::string_view::npos &&
         (value.empty() || (value.front() != ' ' && value.front() != '\t' && value.back() != ' ' && value.back() != '\t'));
}

}  // namespace

vmUserPreferences vmUserPreferences::ForThisUser() {
  std::string base = AbsoluteFolderIn("XDG_CONFIG_HOME");
  if (base.empty()) {
    const std::string home = AbsoluteFolderIn("HOME");
    if (!home.empty()) base = (fs::path(home) / ".config").string();
  }
  if (base.empty()) return vmUserPreferences(std::string());
  return vmUserPreferences((fs::path(base) / kFolder / kFileName).string());
}

vmUserPreferences::vmUserPreferences(std::string file) : file_(std::move(file)) {}

std::string vmUserPreferences::Text(const char* section, const char* key, const std::string& fallback) const {
  if (file_.empty()) return fallback;
  for (const TProfileEntry& entry : GetPrivateProfileEntries(section, file_.c_str()))
    if (EqualIgnoringAsciiCase(entry.key, key)) return entry.value;
  return fallback;
}

int vmUserPreferences::Number(const char* section, const char* key, int fallback) const {
  const std::string text = Text(section, key);
  // Turns away values such as "12px" or "+5" before the engine parses them.
  if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) return fallback;
  return file_.empty() ? fallback : GetPrivateProfileInt(section, key, fallback, file_.c_str());
}

bool vmUserPreferences::Flag(const char* section, const char* key, bool fallback) const {
  const std::string text = Text(section, key);
  // Only these exact texts count: "yes", "01" and an absent key all give the fallback.
  return text == "1" ? true : text == "0" ? false : fallback;
}

bool vmUserPreferences::Set(const char* section, const char* key, const std::string& value) {
  // Tested before MakeFile, so a refused value leaves no new file behind.
  if (file_.empty() || !ReadsBackAsWritten(value)) return false;
  MakeFile();
  return WritePrivateProfileString(section, key, value.c_str(), file_.c_str());
}

void vmUserPreferences::MakeFile() {
  // Made before the first change: the changes then go to the file the
  // engine reads, as to any other.
  std::error_code error;
  if (fs::exists(file_, error)) return;
  std::string why;
  // The reason is dropped here; Save tries the folder again and reports it.
  if (MakeFolder(fs::path(file_).parent_path(), why)) StartFile(file_);
}

bool vmUserPreferences::SetNumber(const char* section, const char* key, int value) {
  return Set(section, key, std::to_string(value));
}

bool vmUserPreferences::SetFlag(const char* section, const char* key, bool value) {
  return Set(section, key, value ? "1" : "0");
}

void vmUserPreferences::Remove(const char* section, const char* key) {
  // A null value asks the engine to delete the key.
  if (!file_.empty()) WritePrivateProfileString(section, key, nullptr, file_.c_str());
}

bool vmUserPreferences::Save(std::string& why) {
  if (file_.empty()) {
    why = "there is no folder for the user's preferences (neither XDG_CONFIG_HOME nor HOME is set)";
    return false;
  }
  if (!MakeFolder(fs::path(file_).parent_path(), why)) return false;
  // With section, key and value all null, the call changes no key and asks the engine to write its
  // pending changes.
  if (WritePrivateProfileString(nullptr, nullptr, nullptr, file_.c_str())) return true;
  why = GetProfileErrorText();
  return false;
}

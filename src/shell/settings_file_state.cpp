#include "shell/settings_file_state.h"

#include <memory>

#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/profile_path.h"

namespace {

// The absolute path that name names, as the profile operations resolve it;
// empty when it names none.
std::string PathOf(const char* name) {
  std::string path, error;
  if (!name || !ResolveProfilePath(name, path, error)) path.clear();
  return path;
}

// A file that cannot be read counts as absent.
std::shared_ptr<const std::string> ReadNow(const std::string& path) {
  std::string bytes, error;
  TProfileFileStamp stamp;
  if (!ReadProfileFile(path, bytes, stamp, error) || !stamp.exists) return nullptr;
  return std::make_shared<const std::string>(std::move(bytes));
}

}  // namespace

void vmSettingsFileState::StartLoad(const char* name) {
  path_ = PathOf(name);
  if (name) ReloadPrivateProfile(name);
}

bool vmSettingsFileState::ChangedOnDisk(const char* name) const {
  const std::string path = PathOf(name);
  return !path.empty() && path == path_ && PrivateProfileChangedOnDisk(name);
}

std::vector<std::string> vmSettingsFileState::KeysBothChanged(const char* name) {
  std::vector<std::string> keys;
  if (!name) return keys;
  for (const TProfileKey& key : GetPrivateProfileConflicts(name)) keys.push_back("[" + key.section + "] " + key.key);
  return keys;
}

void vmSettingsFileState::NoteSaved(const char* name) {
  if (std::string path = PathOf(name); !path.empty()) path_ = std::move(path);
}

void vmSettingsFileState::NoteCreated(const std::string& path) { backedUp_.insert(path); }

bool vmSettingsFileState::KeepBackup(const char* name, std::string& why) {
  const std::string path = PathOf(name);
  if (path.empty() || backedUp_.count(path)) return true;
  // The file loaded is kept as the user saw it; any other as it is now.
  const std::shared_ptr<const std::string> bytes = path == path_ ? GetPrivateProfileLoadedBytes(name) : ReadNow(path);
  const std::string backup = BackupPathOf(path);
  if (bytes && backup != path) {
    TProfileFileStamp stamp;
    std::string error;
    // No more readable than the file it keeps.
    if (!ReplaceProfileFileLike(backup, *bytes, path, stamp, error)) {
      why = error;
      return false;
    }
  }
  backedUp_.insert(path);
  return true;
}

std::string vmSettingsFileState::BackupPathOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // The dot must follow at least one character of the file name: "/a/x.ini" gives "/a/x.BAK",
  // while "/a/.ini" gives "/a/.ini.BAK" and "/a.d/x" gives "/a.d/x.BAK".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? path.substr(0, dot) : path) + ".BAK";
}

#include "shell/settings_file_state.h"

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

struct TOnDisk {
  std::string bytes;
  bool exists = false;
};

// A file that cannot be read counts as absent.
TOnDisk Read(const std::string& path) {
  TOnDisk file;
  std::string error;
  TProfileFileStamp stamp;
  file.exists = ReadProfileFile(path, file.bytes, stamp, error) && stamp.exists;
  return file;
}

}  // namespace

void vmSettingsFileState::Remember(const char* name) {
  path_ = PathOf(name);
  TOnDisk file = path_.empty() ? TOnDisk{} : Read(path_);
  bytes_ = std::move(file.bytes);
  exists_ = file.exists;
}

bool vmSettingsFileState::ChangedOnDisk(const char* name) const {
  const std::string path = PathOf(name);
  if (path.empty() || path != path_) return false;
  const TOnDisk now = Read(path);
  return now.exists != exists_ || now.bytes != bytes_;
}

void vmSettingsFileState::NoteCreated(const std::string& path) { backedUp_.insert(path); }

bool vmSettingsFileState::KeepBackup(const char* name, std::string& why) {
  const std::string path = PathOf(name);
  if (path.empty() || backedUp_.count(path)) return true;
  // The file loaded is kept as the user saw it; any other as it is now.
  const TOnDisk file = path == path_ ? TOnDisk{bytes_, exists_} : Read(path);
  const std::string backup = BackupPathOf(path);
  if (file.exists && backup != path) {
    TProfileFileStamp stamp;
    std::string error;
    if (!ReplaceProfileFile(backup, file.bytes, stamp, error)) {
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
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? path.substr(0, dot) : path) + ".BAK";
}

#include "shell/settings_file_state.h"

#include "platform/profile/profile_file.h"
#include "platform/profile/profile_path.h"

namespace {

struct TOnDisk {
  std::string path;
  std::string bytes;
  bool exists = false;
  bool readable = false;
};

TOnDisk Read(const char* name) {
  TOnDisk file;
  std::string error;
  TProfileFileStamp stamp;
  if (!name || !ResolveProfilePath(name, file.path, error)) return file;
  file.readable = ReadProfileFile(file.path, file.bytes, stamp, error);
  file.exists = file.readable && stamp.exists;
  return file;
}

}  // namespace

void vmSettingsFileState::Remember(const char* name) {
  TOnDisk file = Read(name);
  path_ = std::move(file.path);
  bytes_ = std::move(file.bytes);
  exists_ = file.exists;
}

bool vmSettingsFileState::ChangedOnDisk(const char* name) const {
  const TOnDisk now = Read(name);
  if (now.path.empty() || now.path != path_) return false;
  return now.exists != exists_ || now.bytes != bytes_;
}

void vmSettingsFileState::NoteCreated(const std::string& path) { backedUp_.insert(path); }

bool vmSettingsFileState::KeepBackup(const char* name, std::string& why) {
  TOnDisk now = Read(name);
  if (now.path.empty() || backedUp_.count(now.path)) return true;
  const bool loaded = now.path == path_;
  const bool exists = loaded ? exists_ : now.exists;
  const std::string& bytes = loaded ? bytes_ : now.bytes;
  const std::string backup = BackupPathOf(now.path);
  if (exists && backup != now.path) {
    TProfileFileStamp stamp;
    std::string error;
    if (!ReplaceProfileFile(backup, bytes, stamp, error)) {
      why = error;
      return false;
    }
  }
  backedUp_.insert(now.path);
  return true;
}

std::string vmSettingsFileState::BackupPathOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? path.substr(0, dot) : path) + ".BAK";
}

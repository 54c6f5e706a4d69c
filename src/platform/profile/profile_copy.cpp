#include "platform/profile/profile_copy.h"

#include <unistd.h>

#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/profile_path.h"

bool CreateProfileCopy(const char* sourceName, const char* targetName, std::string& createdPath,
                       std::string& error) {
  createdPath.clear();
  std::string target;
  TProfileFileStamp stamp;
  if (!ResolveProfilePath(targetName, target, error) || !StatProfileFile(target, stamp, error)) return false;
  if (stamp.exists) return true;
  std::string bytes, source;
  if (sourceName) {
    // A source that cannot be named has nothing to copy; one that exists but
    // cannot be read would lose its lines, so that stops the copy.
    if (ResolveProfilePath(sourceName, source, error) && !ReadProfileFile(source, bytes, stamp, error)) return false;
    if (!stamp.exists) source.clear();
    error.clear();
  }
  // A copy is no more readable than the file it copies.
  if (!(source.empty() ? ReplaceProfileFile(target, bytes, stamp, error)
                       : ReplaceProfileFileLike(target, bytes, source, stamp, error)))
    return false;
  createdPath = target;
  return true;
}

void RemoveProfileCopy(const std::string& createdPath) {
  if (createdPath.empty()) return;
  ReloadPrivateProfile(createdPath.c_str());
  ::unlink(createdPath.c_str());
}

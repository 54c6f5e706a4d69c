/*
 * Wraps the system calls used to write a profile file. Creating, writing, syncing and renaming go
 * through one replaceable table of function pointers, so swapping an entry changes every helper
 * that uses that step. Those helpers leave the reason for a failure in errno, which ProfileFailure
 * can turn into text if its value is taken before another call overwrites it.
 */
#include "platform/profile/profile_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/profile/profile.h"
#include "platform/profile/profile_test_hooks.h"

namespace {

int CreateExclusive(const char* path, mode_t mode) {
  // O_EXCL makes an existing name fail with EEXIST, even a dangling symbolic link, so no existing
  // file is opened or truncated.
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
}

constexpr TProfileFlushSteps kSystemSteps{CreateExclusive, ::write, ::fsync, ::rename};
TProfileFlushSteps steps = kSystemSteps;

}  // namespace

TProfileFlushSteps& ProfileFlushSteps() { return steps; }
void ResetProfileFlushSteps() { steps = kSystemSteps; }

TProfileFileStamp ProfileStampOf(const struct stat& info) {
  // Widened to 64 bits before multiplying, so a narrower time_t cannot overflow: 2 s and 5 ns give
  // 2000000005.
  return {true, info.st_size, std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
          info.st_dev, info.st_ino};
}

std::string ProfileFailure(std::string_view doing, const std::string& path, int code) {
  return std::string(doing) + " " + path + ": " + std::generic_category().message(code);
}

std::string ProfileReadOnlyFailure(const std::string& path) { return "cannot write " + path + ": the file is read-only"; }

std::string ProfileOddFileFailure(const std::string& path, std::string_view kind) {
  return path + " is " + std::string(kind) + ", not a settings file";
}

std::string ProfileTooLargeFailure(const std::string& path) {
  return path + " is larger than a settings file may be (" + std::to_string(kProfileFileSizeLimit >> 20) + " MiB)";
}

std::string ProfileDirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/v.ini" gives "/", where the plain substr would give an empty string; "/x/v.ini" gives "/x".
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash, npos + 1 wraps to 0 and the whole path is returned.
std::string ProfileBaseNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

int CreateProfileSideFile(const std::string& path, mode_t mode) { return steps.createTemporary(path.c_str(), mode); }

bool WriteProfileBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = steps.write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      // A write of zero bytes sets no errno and retrying could loop forever, so it becomes an
      // error.
      errno = EIO;
      return false;
    }
    // A write may be partial: after 4 of 10 bytes, the next round offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SyncProfileFile(int fd) { return steps.sync(fd) == 0; }

bool RenameProfileFile(const std::string& from, const std::string& to) {
  return steps.rename(from.c_str(), to.c_str()) == 0;
}

void SyncProfileDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)steps.sync(fd);
  ::close(fd);
}

bool ProfileFdIsNamed(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  // lstat does not follow a symbolic link at path, so a link to the opened file gives false.
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

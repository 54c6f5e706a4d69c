#include "platform/profile/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <thread>

#include "platform/profile/profile_disk.h"

namespace {

constexpr std::chrono::milliseconds kDefaultWait{10'000};

// The file's own descriptor, or its directory's while it does not exist.
int OpenLockable(const std::string& path, bool& isDirectory) {
  isDirectory = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0 || errno != ENOENT) return fd;
  isDirectory = true;
  return ::open(ProfileDirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The name still leads to what was locked: the same file, or still no file.
bool StillNamed(int fd, bool isDirectory, const std::string& path) {
  if (!isDirectory) return ProfileFdIsNamed(fd, path);
  struct stat info {};
  return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// Writers that wait wake at scattered moments, so that they do not meet again.
std::chrono::milliseconds Pause() {
  thread_local std::minstd_rand random{std::random_device{}()};
  return std::chrono::milliseconds(2 + random() % 9);
}

}  // namespace

std::chrono::milliseconds& ProfileLockWait() {
  static std::chrono::milliseconds wait = kDefaultWait;
  return wait;
}

std::string ProfileLockFailure(const std::string& path) { return "another program is writing " + path; }

TProfileWriteLock::~TProfileWriteLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool TProfileWriteLock::Acquire(const std::string& path, std::chrono::milliseconds wait, std::string& error) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    bool isDirectory = false;
    const int fd = OpenLockable(path, isDirectory);
    if (fd < 0) {
      error = ProfileFailure("cannot lock", path, errno);
      return false;
    }
    int locked = -1;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && (errno == EWOULDBLOCK || errno == EINTR) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(Pause());
    if (locked != 0) {
      const int code = errno;
      ::close(fd);
      error = code == EWOULDBLOCK ? ProfileLockFailure(path) : ProfileFailure("cannot lock", path, code);
      return false;
    }
    if (StillNamed(fd, isDirectory, path)) {
      fd_ = fd;
      return true;
    }
    // Another writer replaced or created the file meanwhile: lock that one.
    ::close(fd);
  }
}

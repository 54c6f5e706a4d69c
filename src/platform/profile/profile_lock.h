#pragma once
// The lock every flush of the profile operations holds from reading the file
// as it is on disk to having written it, so that writers of one file take
// turns and none writes over bytes it has not seen. Standard library and
// POSIX.
//
// The lock is the kernel's flock on the settings file itself, exclusive; the
// kernel drops it with the process that held it, so a killed writer never
// blocks the next. Replacing the file by a rename puts a new file under the
// name, so a writer that got the lock checks that the name still leads to the
// file it locked, and locks the new one if not. A file that does not exist
// yet is locked through its directory until it does, so that no new lock file
// is ever needed (a folder the user may not write could not hold one).
#include <chrono>
#include <string>

class TProfileWriteLock {
 public:
  TProfileWriteLock() = default;
  ~TProfileWriteLock();
  TProfileWriteLock(const TProfileWriteLock&) = delete;
  TProfileWriteLock& operator=(const TProfileWriteLock&) = delete;

  // Waits for the lock of the file at path (absolute, no symbolic link) for
  // at most wait; false with the reason ("another program is writing <path>"
  // when it stayed taken) otherwise.
  bool Acquire(const std::string& path, std::chrono::milliseconds wait, std::string& error);

 private:
  int fd_ = -1;
};

// What a flush waits for the lock before it gives up; tests shorten it.
std::chrono::milliseconds& ProfileLockWait();

// "another program is writing /x/VELMORAW.INI"
std::string ProfileLockFailure(const std::string& path);

#pragma once
// The lock every flush of the profile operations holds from reading the file
// as it is on disk to having written it, so that writers of one file take
// turns and none writes over bytes it has not seen. Standard library and
// POSIX.
//
// The lock is the kernel's flock on the settings file itself, exclusive, and
// with it a POSIX record lock of the kind other tools take on a file they
// rewrite (Python's fcntl.lockf, crudini): an open file description lock, so
// that no other descriptor of the program's can drop it, on the bytes from
// kProfileWriterBytes on, which the whole-file locks of those tools cover and
// the byte locks of the program's readers (up to kProfileWriterBytes) do not.
// The kernel drops both with the process that held them, so a killed writer
// never blocks the next. Replacing the file by a rename puts a new file under
// the name, so a writer that got the lock checks that the name still leads to
// the file it locked, and locks the new one if not. A file that does not
// exist yet is locked through its directory until it does, so that no new
// lock file is ever needed (a folder the user may not write could not hold
// one).
//
// A writer waits blocked in the kernel, so that it takes the lock the moment
// the holder lets go rather than when it next looks. Every kProfileWaitStep
// or so a timer interrupts the wait (with a real-time signal of the thread
// that waits), to tell the thread's wait hook (profile.h) and to keep to the
// deadline.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/profile/profile_file.h"

// Where the writers' record lock begins: far beyond the end of any file.
inline constexpr off_t kProfileWriterBytes = off_t{1} << 62;

// How often a waiting flush tells the thread's wait hook.
inline constexpr std::chrono::milliseconds kProfileWaitStep{50};

class TProfileWriteLock {
 public:
  using TDeadline = std::chrono::steady_clock::time_point;

  TProfileWriteLock() = default;
  ~TProfileWriteLock();
  TProfileWriteLock(const TProfileWriteLock&) = delete;
  TProfileWriteLock& operator=(const TProfileWriteLock&) = delete;

  // Waits for the lock of the file at path (absolute, no symbolic link) until
  // deadline; false with the reason ("another program is writing <path>"
  // when it stayed taken, or ProfileWaitGivenUpFailure when the wait hook
  // gave up) otherwise. Lets go of a lock held before.
  bool Acquire(const std::string& path, TDeadline deadline, std::string& error);
  bool Acquire(const std::string& path, std::chrono::milliseconds wait, std::string& error) {
    return Acquire(path, std::chrono::steady_clock::now() + wait, error);
  }

  // True when what was locked is what stamp describes: the file it was read
  // from, or no file while the directory is locked.
  bool Holds(const TProfileFileStamp& stamp) const;
  // True when the name still leads to what was locked.
  bool StillNamed() const;

 private:
  void Release();

  std::string path_;
  int fd_ = -1;
  bool isDirectory_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// What a flush waits for the lock before it gives up; tests shorten it.
std::chrono::milliseconds& ProfileLockWait();

// "another program is writing /x/VELMORAW.INI"
std::string ProfileLockFailure(const std::string& path);
// "the wait for another program to finish writing /x/VELMORAW.INI was given
// up; nothing was written"
std::string ProfileWaitGivenUpFailure(const std::string& path);

// Asks the thread's wait hook whether to go on waiting for path; true when
// it has none.
bool ProfileWaitGoesOn(const std::string& path);

// Runs blockingCall, a call that blocks until it gets a lock, until it
// succeeds (0), fails other than by being interrupted (-1 with errno), the
// deadline comes (-1, errno EWOULDBLOCK) or the wait hook gives up (-1, errno
// ECANCELED). nonBlocking, tried first, spares the timer where nobody holds
// the lock. The call is interrupted every kProfileWaitStep to ask the hook.
int ProfileWaitBlocked(const std::string& path, TProfileWriteLock::TDeadline deadline,
                       const std::function<int()>& nonBlocking, const std::function<int()>& blockingCall);

#include "platform/profile/profile_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "platform/profile/profile.h"
#include "platform/profile/profile_disk.h"

namespace {

constexpr std::chrono::milliseconds kDefaultWait{10'000};

thread_local TProfileWaitHook waitHook;

// The signal that interrupts a blocked wait: a real-time one, which nothing
// else of the program uses, caught by a handler that does nothing, without
// SA_RESTART, so that the call it lands in returns EINTR.
int InterruptSignal() { return SIGRTMIN + 4; }

void IgnoreInterrupt(int) {}

void InstallInterruptHandler() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    struct sigaction action {};
    action.sa_handler = IgnoreInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(InterruptSignal(), &action, nullptr);
  });
}

// A one-shot timer that sends the interrupt to the calling thread alone, and
// lets it through while the object lives.
class TInterruptTimer {
 public:
  TInterruptTimer() {
    InstallInterruptHandler();
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, InterruptSignal());
    ::pthread_sigmask(SIG_UNBLOCK, &set, &saved_);
    struct sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = InterruptSignal();
    event._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
    made_ = ::timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
  }
  ~TInterruptTimer() {
    if (made_) ::timer_delete(timer_);
    ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  TInterruptTimer(const TInterruptTimer&) = delete;
  TInterruptTimer& operator=(const TInterruptTimer&) = delete;

  bool Made() const { return made_; }
  // Once the timer is disarmed, a signal it sent has been handled: it is
  // taken on the way back from the call that disarms it.
  void Arm(std::chrono::nanoseconds after) { Set(std::max(after, std::chrono::nanoseconds(1'000'000))); }
  void Disarm() { Set(std::chrono::nanoseconds(0)); }

 private:
  void Set(std::chrono::nanoseconds after) {
    struct itimerspec expiry {};
    expiry.it_value.tv_sec = static_cast<time_t>(after.count() / 1'000'000'000);
    expiry.it_value.tv_nsec = static_cast<long>(after.count() % 1'000'000'000);
    ::timer_settime(timer_, 0, &expiry, nullptr);
  }

  timer_t timer_{};
  bool made_ = false;
  sigset_t saved_{};
};

// The file's own descriptor (for writing when it may be written, which the
// record lock needs), or its directory's while it does not exist.
int OpenLockable(const std::string& path, bool& isDirectory, bool& writable) {
  isDirectory = false;
  writable = true;
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR)) {
    writable = false;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  }
  if (fd >= 0 || errno != ENOENT) return fd;
  isDirectory = true;
  writable = false;
  return ::open(ProfileDirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The name still leads to what was locked: the same file, or still no file.
bool NameLeadsTo(int fd, bool isDirectory, const std::string& path) {
  if (!isDirectory) return ProfileFdIsNamed(fd, path);
  struct stat info {};
  return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

int RecordLock(int fd, int command) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = kProfileWriterBytes;
  range.l_len = 0;  // to the end, however far
  return ::fcntl(fd, command, &range);
}

}  // namespace

TProfileWaitHook SetPrivateProfileWaitHook(TProfileWaitHook hook) {
  TProfileWaitHook previous = std::move(waitHook);
  waitHook = std::move(hook);
  return previous;
}

bool ProfileWaitGoesOn(const std::string& path) { return !waitHook || waitHook(path.c_str()); }

int ProfileWaitBlocked(const std::string& path, TProfileWriteLock::TDeadline deadline,
                       const std::function<int()>& nonBlocking, const std::function<int()>& blockingCall) {
  if (nonBlocking() == 0) return 0;
  if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES && errno != EINTR) return -1;
  TInterruptTimer timer;
  for (;;) {
    if (!ProfileWaitGoesOn(path)) {
      errno = ECANCELED;
      return -1;
    }
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds(0)) {
      errno = EWOULDBLOCK;
      return -1;
    }
    int result = -1;
    if (timer.Made()) {
      timer.Arm(std::min<std::chrono::nanoseconds>(left, kProfileWaitStep));
      result = blockingCall();
      const int code = errno;
      timer.Disarm();
      errno = code;
    } else {
      // Without a timer the wait cannot be interrupted: it is looked at in
      // steps instead.
      result = nonBlocking();
      if (result != 0 && (errno == EWOULDBLOCK || errno == EAGAIN || errno == EACCES)) {
        ::usleep(5'000);
        errno = EINTR;
      }
    }
    if (result == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

std::chrono::milliseconds& ProfileLockWait() {
  static std::chrono::milliseconds wait = kDefaultWait;
  return wait;
}

std::string ProfileLockFailure(const std::string& path) { return "another program is writing " + path; }

std::string ProfileWaitGivenUpFailure(const std::string& path) {
  return "the wait for another program to finish writing " + path + " was given up; nothing was written";
}

TProfileWriteLock::~TProfileWriteLock() { Release(); }

void TProfileWriteLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TProfileWriteLock::Acquire(const std::string& path, TDeadline deadline, std::string& error) {
  Release();
  path_ = path;
  const auto failed = [&](int fd, int code) {
    ::close(fd);
    if (code == EWOULDBLOCK || code == EAGAIN || code == EACCES) error = ProfileLockFailure(path);
    else if (code == ECANCELED) error = ProfileWaitGivenUpFailure(path);
    else error = ProfileFailure("cannot lock", path, code);
    return false;
  };
  for (;;) {
    bool isDirectory = false, writable = false;
    const int fd = OpenLockable(path, isDirectory, writable);
    if (fd < 0) {
      error = ProfileFailure("cannot lock", path, errno);
      return false;
    }
    // The program's writers first, then the tools that take record locks.
    if (ProfileWaitBlocked(path, deadline, [fd] { return ::flock(fd, LOCK_EX | LOCK_NB); },
                           [fd] { return ::flock(fd, LOCK_EX); }) != 0)
      return failed(fd, errno);
    if (writable && ProfileWaitBlocked(path, deadline, [fd] { return RecordLock(fd, F_OFD_SETLK); },
                                       [fd] { return RecordLock(fd, F_OFD_SETLKW); }) != 0 &&
        errno != EINVAL && errno != ENOLCK)  // a file system without record locks
      return failed(fd, errno);
    struct stat info {};
    if (NameLeadsTo(fd, isDirectory, path) && ::fstat(fd, &info) == 0) {
      fd_ = fd;
      isDirectory_ = isDirectory;
      device_ = info.st_dev;
      inode_ = info.st_ino;
      return true;
    }
    // Another writer replaced or created the file meanwhile: lock that one.
    ::close(fd);
  }
}

bool TProfileWriteLock::Holds(const TProfileFileStamp& stamp) const {
  if (fd_ < 0) return false;
  if (isDirectory_) return !stamp.exists;
  return stamp.exists && stamp.device == device_ && stamp.inode == inode_;
}

bool TProfileWriteLock::StillNamed() const { return fd_ >= 0 && NameLeadsTo(fd_, isDirectory_, path_); }

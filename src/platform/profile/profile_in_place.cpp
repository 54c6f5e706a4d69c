#include "platform/profile/profile_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/profile/profile.h"
#include "platform/profile/profile_disk.h"
#include "platform/profile/profile_lock.h"
#include "platform/profile/profile_side_file.h"

namespace {

std::string TemporaryDirectory() {
  const char* directory = std::getenv("TMPDIR");
  return directory && *directory ? directory : "/tmp";
}

bool ReadAll(int fd, std::string& bytes) {
  char chunk[65536];
  for (off_t offset = 0;;) {
    const ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(chunk, static_cast<std::size_t>(got));
    offset += got;
  }
}

bool Rewrite(int fd, std::string_view bytes) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && WriteProfileBytes(fd, bytes) &&
         ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && SyncProfileFile(fd);
}

bool RefusesNewFiles(int code) { return code == EACCES || code == EPERM || code == EROFS; }

// The copy is on disk, its name included, before the file is touched.
bool SaveCopy(TProfileSideFile& copy, const std::string& path, std::string_view old, std::string& error) {
  std::string directory = ProfileDirectoryOf(path);
  const std::string baseName = ProfileBaseNameOf(path);
  bool created = copy.Create(TProfileSideFile::Kind::Copy, directory, baseName, S_IRUSR | S_IWUSR);
  if (!created && RefusesNewFiles(errno)) {
    directory = TemporaryDirectory();
    created = copy.Create(TProfileSideFile::Kind::Copy, directory, baseName, S_IRUSR | S_IWUSR);
  }
  if (!created) {
    error = ProfileFailure("cannot save a copy of " + path + " in", directory, errno);
    return false;
  }
  if (!WriteProfileBytes(copy.Fd(), old) || !SyncProfileFile(copy.Fd()) || !copy.Close()) {
    error = ProfileFailure("cannot save a copy of " + path + " as", copy.Path(), errno);
    return false;
  }
  SyncProfileDirectory(directory);
  return true;
}

// Where the space can be reserved first, a full disk fails the write before
// the file is touched.
bool ReserveSpace(int fd, std::size_t size) {
  return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0 ||
         (errno != ENOSPC && errno != EDQUOT);
}

bool WriteOver(int fd, const std::string& path, std::string_view bytes, TProfileFileStamp& written,
               std::string& error) {
  if (!LockProfileBytes(fd, F_WRLCK, path)) {
    error = errno == ECANCELED ? ProfileWaitGivenUpFailure(path)
            : errno == EWOULDBLOCK ? ProfileLockFailure(path)
                                   : ProfileFailure("cannot lock", path, errno);
    return false;
  }
  std::string old;
  if (!ReadAll(fd, old)) {
    error = ProfileFailure("cannot read", path, errno);
    return false;
  }
  TProfileSideFile copy;
  if (!SaveCopy(copy, path, old, error)) return false;
  if (!ReserveSpace(fd, bytes.size())) {
    error = ProfileFailure("cannot write", path, errno);
    return false;
  }
  struct stat info {};
  const bool ok = Rewrite(fd, bytes);
  if (!ok) {
    error = ProfileFailure("cannot write", path, errno);
    if (Rewrite(fd, old)) {
      MarkProfileFileWritten(fd);
    } else {
      copy.Keep();
      error.append("; ").append(kProfileFileMayBeIncomplete).append(", its old contents are in ").append(copy.Path());
    }
  }
  if (ok) MarkProfileFileWritten(fd);
  // Also after a failure: what is on disk now is no other program's writing.
  if (::fstat(fd, &info) == 0) written = ProfileStampOf(info);
  return ok;
}

}  // namespace

bool LockProfileBytes(int fd, short type, const std::string& path) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = kProfileWriterBytes;  // the writers' own lock lies beyond
  const auto deadline = std::chrono::steady_clock::now() + ProfileLockWait();
  if (type == F_WRLCK)
    return ProfileWaitBlocked(path, deadline, [&] { return ::fcntl(fd, F_OFD_SETLK, &range); },
                              [&] { return ::fcntl(fd, F_OFD_SETLKW, &range); }) == 0;
  while (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool WriteProfileFileInPlace(const std::string& path, std::string_view bytes, TProfileFileStamp& written,
                             std::string& error, const TProfileFileStamp* expected, bool* changed) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error = ProfileFailure("cannot write", path, errno);
    return false;
  }
  if (expected) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || ProfileStampOf(info) != *expected) {
      ::close(fd);
      if (changed) *changed = true;
      return false;
    }
  }
  const bool ok = WriteOver(fd, path, bytes, written, error);
  // The new contents are synced by now, so an error closing the file loses
  // nothing.
  ::close(fd);
  return ok;
}

/*
 * Rewrites a profile file through its own inode and can undo a rewrite that was cut short. A write
 * runs in a fixed order: byte lock, read of the old contents, synced copy of them, space
 * reservation, then the overwrite, so a failure at any step up to the reservation leaves the
 * file's bytes as they were. The copy carries a tag naming the file and fingerprinting the new
 * contents, and the repair half later matches leftover copies to a file by that tag. Repairs are
 * noted in a list per thread until the caller takes them.
 */
#include "platform/profile/profile_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/profile/profile.h"
#include "platform/profile/profile_disk.h"
#include "platform/profile/profile_lock.h"
#include "platform/profile/profile_side_file.h"

namespace {

std::string TemporaryDirectory() {
  const char* directory = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty counts as unset.
  return directory && *directory ? directory : "/tmp";
}

bool ReadAll(int fd, std::string& bytes) {
  char chunk[65536];
  // pread with its own offset leaves the descriptor's position alone, and a short read just moves
  // the offset on until a read of 0 marks the end.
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
  // The seek matters for the second call in WriteOver, which starts wherever the failed first one
  // stopped. Cutting comes after writing: 4 new bytes over 10 old ones leave 10 until ftruncate
  // drops the last 6.
  return ::lseek(fd, 0, SEEK_SET) == 0 && WriteProfileBytes(fd, bytes) &&
         ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && SyncProfileFile(fd);
}

bool RefusesNewFiles(int code) { return code == EACCES || code == EPERM || code == EROFS; }

// The copy is on disk, its name included, before the file is touched.
bool SaveCopy(TProfileSideFile& copy, int fd, const std::string& path, std::string_view old, std::string_view bytes,
              std::string& error) {
  std::string directory = ProfileDirectoryOf(path);
  const std::string baseName = ProfileBaseNameOf(path);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = ProfileFailure("cannot read", path, errno);
    return false;
  }
  // The tag identifies the file by device and inode but holds size and hash of the new bytes, not
  // of the old ones stored in the copy. That is how Repair can tell a finished write from a broken
  // one without having the new contents.
  const TProfileSideFile::TCopyTag tag{info.st_dev, info.st_ino, bytes.size(), ProfileBytesHash(bytes)};
  bool created = copy.Create(TProfileSideFile::Kind::Copy, directory, baseName, S_IRUSR | S_IWUSR, tag);
  // Only a directory that refuses new files sends the copy to the temporary directory; another
  // error, such as a full disk, ends the write here with the file untouched.
  if (!created && RefusesNewFiles(errno)) {
    directory = TemporaryDirectory();
    created = copy.Create(TProfileSideFile::Kind::Copy, directory, baseName, S_IRUSR | S_IWUSR, tag);
  }
  if (!created) {
    error = ProfileFailure("cannot save a copy of " + path + " in", directory, errno);
    return false;
  }
  // Nobody may read the old contents who may not read the file, and whoever
  // may read the file may read what a crash leaves of it.
  GiveProfileAccessOf(copy.Fd(), path);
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
  // True means go on, not that space was reserved: only a full disk or quota stops the write.
  // Empty contents make fallocate fail with EINVAL, which passes too. KEEP_SIZE leaves the file's
  // length as it is until the bytes are written.
  return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0 ||
         (errno != ENOSPC && errno != EDQUOT);
}

bool WriteOver(int fd, const std::string& path, std::string_view bytes, TProfileFileStamp& written,
               std::string& error) {
  // Taken before the old contents are read, so that the copy matches what is overwritten; the lock
  // lasts until the caller closes fd.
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
  if (!SaveCopy(copy, fd, path, old, bytes, error)) return false;
  if (!ReserveSpace(fd, bytes.size())) {
    error = ProfileFailure("cannot write", path, errno);
    return false;
  }
  struct stat info {};
  const bool ok = Rewrite(fd, bytes);
  if (!ok) {
    error = ProfileFailure("cannot write", path, errno);
    // The message is built before this second rewrite, so it gives the reason of the first
    // failure. Only when the old contents cannot be put back either is the copy kept.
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
  // Zeroed as a whole because open file description locks require l_pid to be 0.
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = kProfileWriterBytes;  // the writers' own lock lies beyond
  const auto deadline = std::chrono::steady_clock::now() + ProfileLockWait();
  if (type == F_WRLCK)
    return ProfileWaitBlocked(path, deadline, [&] { return ::fcntl(fd, F_OFD_SETLK, &range); },
                              [&] { return ::fcntl(fd, F_OFD_SETLKW, &range); }) == 0;
  // Readers poll each millisecond and do not call the wait hook; an error other than a conflicting
  // lock or an interruption ends the wait at once.
  while (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool WriteProfileFileInPlace(const std::string& path, std::string_view bytes, TProfileFileStamp& written,
                             std::string& error, const TProfileFileStamp* expected, bool* changed) {
  // Without O_CREAT a missing file is an error, and O_NOFOLLOW refuses a symbolic link as the last
  // part of the path.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error = ProfileFailure("cannot write", path, errno);
    return false;
  }
  if (expected) {
    struct stat info {};
    // A file that cannot be examined counts as changed. This return leaves error alone, so the
    // caller has to look at changed to tell it from other failures.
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

namespace {

std::string RepairedNotice(const std::string& path) {
  return path + " had been left half written by a save that was interrupted; its old contents were put back";
}

// Under the writers' lock: the file as copy's write left it, put right.
thread_local std::vector<std::string> repairs;

bool Repair(const std::string& path, const struct stat& file, const TProfileSideFile::TStaleCopy& copy,
            std::string& error) {
  std::string old, now;
  TProfileFileStamp stamp;
  if (!ReadProfileFile(copy.path, old, stamp, error)) return false;
  if (!stamp.exists) return true;  // put right by another meanwhile
  if (!ReadProfileFile(path, now, stamp, error)) return false;
  // Suppose the new contents were 120 bytes: a file of 80 is unfinished by size alone, and one of
  // 120 with mixed old and new bytes is caught by the hash.
  const bool finished = now.size() == copy.tag.size && ProfileBytesHash(now) == copy.tag.hash;
  // A file equal to old was not altered before the interruption, so only the copy has to go.
  if (!finished && now != old) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    int code = errno;
    struct stat opened {};
    // The path is opened anew, so it must still lead to the file whose copies were looked up;
    // otherwise old contents would land in a different file. That case is reported as EBUSY.
    const bool same = fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_ino == file.st_ino && opened.st_dev == file.st_dev;
    if (fd >= 0) code = same ? 0 : EBUSY;
    const bool ok = same && LockProfileBytes(fd, F_WRLCK, path) && Rewrite(fd, old);
    if (same && !ok) code = errno;
    if (ok) MarkProfileFileWritten(fd);
    if (fd >= 0) ::close(fd);
    if (!ok) {
      error = path + " was left half written by a save that was interrupted, and its old contents, in " + copy.path +
              ", cannot be put back: " + std::generic_category().message(code);
      return false;
    }
    repairs.push_back(RepairedNotice(path));
  }
  ::unlink(copy.path.c_str());
  return true;
}

}  // namespace

bool RepairInterruptedProfileWrite(const std::string& path, bool locked, std::string& error) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return true;
  // Matching on device and inode passes over copies made for an earlier file that a rename has
  // since replaced under this name.
  std::vector<TProfileSideFile::TStaleCopy> copies =
      TProfileSideFile::StaleCopiesOf(ProfileDirectoryOf(path), file.st_dev, file.st_ino);
  // Normalizing lets "/var/../tmp" match "/tmp", which spares a second search of the same
  // directory. Should a copy still be listed twice, Repair finds it gone the second time and
  // returns true.
  if (std::filesystem::path(TemporaryDirectory()).lexically_normal() !=
      std::filesystem::path(ProfileDirectoryOf(path)).lexically_normal())
    for (TProfileSideFile::TStaleCopy& copy : TProfileSideFile::StaleCopiesOf(TemporaryDirectory(), file.st_dev, file.st_ino))
      copies.push_back(std::move(copy));
  if (copies.empty()) return true;
  if (!locked) {
    // A writer that holds the lock now puts it right itself.
    TProfileWriteLock lock;
    std::string busy;
    if (!lock.Acquire(path, std::chrono::steady_clock::now() + ProfileLockWait(), busy)) return true;
    // Starts over under the lock, because the file and its copies may have changed during the
    // wait.
    return RepairInterruptedProfileWrite(path, true, error);
  }
  // Oldest first would not matter: each write put its own file whole, and
  // the one left unfinished is the one whose contents the file does not hold.
  for (const TProfileSideFile::TStaleCopy& copy : copies)
    if (!Repair(path, file, copy, error)) return false;
  return true;
}

// The exchange empties the list, so a notice is handed out once.
std::vector<std::string> TakeProfileRepairs() { return std::exchange(repairs, {}); }

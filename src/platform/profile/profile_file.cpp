#include "platform/profile/profile_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "platform/profile/profile.h"
#include "platform/profile/profile_disk.h"
#include "platform/profile/profile_in_place.h"
#include "platform/profile/profile_lock.h"
#include "platform/profile/profile_path.h"
#include "platform/profile/profile_side_file.h"

namespace {

bool InGroup(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// The permission bits of the class the user falls in: owner, else group, else
// others, as the system checks them.
bool BitsAllowWriting(const TProfileFileStatus& status) {
  if (status.owner == ::geteuid()) return status.mode & S_IWUSR;
  if (InGroup(status.group)) return status.mode & S_IWGRP;
  return status.mode & S_IWOTH;
}

bool DirectoryWritable(const std::string& directory) {
  return ::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The file attributes (chattr) that a user or an administrator sets, which
// a new file would not have: no backups (d), no access times (A),
// synchronous writes (S), no copy on write (C), compression (c) and the like.
constexpr unsigned kAttributeFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_IMMUTABLE_FL |
                                     FS_APPEND_FL | FS_NODUMP_FL | FS_NOATIME_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL |
                                     FS_DIRSYNC_FL | FS_TOPDIR_FL | FS_NOCOW_FL | FS_PROJINHERIT_FL | FS_NOCOMP_FL;

bool HasAttributeFlags(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  int flags = 0;
  const bool has = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (static_cast<unsigned>(flags) & kAttributeFlags) != 0;
  ::close(fd);
  return has;
}

// Renaming a new file into place would give the file the flusher as owner
// (only root may give files away), leave a hard link with the old contents,
// and needs a directory it may write.
bool RenameWouldChangeIt(const TProfileFileStatus& original, const std::string& path, const std::string& directory) {
  const uid_t user = ::geteuid();
  return original.links > 1 || (user != 0 && user != original.owner) || !DirectoryWritable(directory) ||
         HasAttributeFlags(path);
}

// True when the temporary now has the original's owner and group.
bool TakeOwnerAndGroup(int fd, const TProfileFileStatus& original) {
  if (::fchown(fd, original.owner, original.group) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), original.group);
  struct stat info {};
  return ::fstat(fd, &info) == 0 && info.st_uid == original.owner && info.st_gid == original.group;
}

// What a settings file is not: "a FIFO", "a device"...; null for a regular file.
const char* OddKind(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a special file";
}

bool Fail(std::string& error, std::string_view doing, const std::string& path) {
  error = ProfileFailure(doing, path, errno);
  return false;
}

// A regular file no larger than a settings file may be; else false and why.
bool IsReadableKind(const std::string& path, const struct stat& info, std::string& error) {
  if (const char* kind = OddKind(info.st_mode)) {
    error = ProfileOddFileFailure(path, kind);
    return false;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kProfileFileSizeLimit) {
    error = ProfileTooLargeFailure(path);
    return false;
  }
  return true;
}

// Text in an encoding of units of width bytes, as ASCII gives it: every
// byte but the low one of each unit is NUL (either byte order), in a run of at
// least two units.
bool EveryOtherByteNul(std::string_view text, std::size_t width) {
  if (text.size() < 2 * width) return false;
  for (const std::size_t low : {std::size_t{0}, width - 1}) {
    bool matches = true;
    for (std::size_t i = 0; matches && i < text.size(); ++i) matches = (i % width == low) != (text[i] == '\0');
    if (matches) return true;
  }
  return false;
}

// Control bytes that 8-bit text does not hold (a NUL among them), more than
// one in sixteen and at least eight of them: a program, an image, an
// archive. A stray NUL or two in a value, a tab, a form feed or the end-of-
// file mark of old editors leave a file text.
bool LooksBinary(std::string_view start) {
  std::size_t controls = 0;
  for (const char c : start) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A) ++controls;
  }
  return controls >= 8 && controls * 16 > start.size();
}

enum class Outcome { Done, Failed, InPlace, Changed };

// The names of path's extended attributes, the access lists among them
// (system.posix_acl_access); false when they cannot be listed.
bool ListAttributes(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  for (;;) {
    const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    if (size < 0) return errno == ENOTSUP;  // a file system without any has none to keep
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::listxattr(path.c_str(), list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // they grew meanwhile
    if (got < 0) return false;
    list.resize(static_cast<std::size_t>(got));
    for (std::size_t at = 0; at < list.size();) {
      const std::size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end + 1;
    }
    return true;
  }
}

// Gives the temporary every extended attribute of path, the access list
// among them, so that the rename keeps who may read and write the file.
// False when one cannot be copied (a security label only the system may set,
// say): the file is then written in place, which keeps them all.
bool CopyAttributes(const std::string& path, int fd) {
  std::vector<std::string> names;
  if (!ListAttributes(path, names)) return false;
  for (const std::string& name : names) {
    std::string value;
    ssize_t size = 0;
    do {
      size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
      if (size < 0) return false;
      value.resize(static_cast<std::size_t>(size));
      size = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    } while (size < 0 && errno == ERANGE);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

// True when the temporary's mode is the original's: copying an access list
// sets the group bits from its mask, which must not let anyone in more.
bool KeepsTheMode(int fd, const TProfileFileStatus& original) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && (info.st_mode & 07777) == (original.mode & 07777);
}

Outcome Failed(std::string& error, std::string_view doing, const std::string& path) {
  Fail(error, doing, path);
  return Outcome::Failed;
}

// A file whose status is not the one its bytes were read with was written
// by someone else meanwhile.
bool ChangedSince(const std::string& path, const TProfileFileStatus& original) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return original.stamp.exists || errno != ENOENT;
  return ProfileStampOf(info) != original.stamp;
}

Outcome ReplaceByRename(const std::string& path, const std::string& directory, std::string_view bytes,
                        const TProfileFileStatus& original, const std::string* model, bool checkUnchanged,
                        TProfileFileStamp& written, std::string& error) {
  // A replacement starts private and takes the original's bits (or the
  // model's) before any byte is written; a new file gets the usual bits the
  // umask allows.
  const bool replacing = original.stamp.exists && !model;
  TProfileSideFile temporary;
  if (!temporary.Create(TProfileSideFile::Kind::Temporary, directory, ProfileBaseNameOf(path),
                        replacing || model ? S_IRUSR | S_IWUSR : 0666))
    return Failed(error, "cannot create a temporary file in", directory);
  if (model) GiveProfileAccessOf(temporary.Fd(), *model);
  if (replacing && !TakeOwnerAndGroup(temporary.Fd(), original)) return Outcome::InPlace;
  if (replacing && ::fchmod(temporary.Fd(), original.mode & 07777) != 0)
    return Failed(error, "cannot set the permissions of", path);
  if (replacing && !(CopyAttributes(path, temporary.Fd()) && KeepsTheMode(temporary.Fd(), original)))
    return Outcome::InPlace;
  if (!WriteProfileBytes(temporary.Fd(), bytes) || !SyncProfileFile(temporary.Fd()))
    return Failed(error, "cannot write", path);
  struct stat info {};
  MarkProfileFileWritten(temporary.Fd());
  if (::fstat(temporary.Fd(), &info) != 0 || !temporary.Close()) return Failed(error, "cannot write", path);
  if (checkUnchanged && ChangedSince(path, original)) return Outcome::Changed;
  if (!RenameProfileFile(temporary.Path(), path)) return Failed(error, "cannot replace", path);
  temporary.Keep();
  // The rename is only durable once the directory is on disk too.
  SyncProfileDirectory(directory);
  written = ProfileStampOf(info);
  return Outcome::Done;
}

}  // namespace

bool StatProfileFile(const std::string& path, TProfileFileStatus& status, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    status = {ProfileStampOf(info), info.st_mode, info.st_uid, info.st_gid, info.st_nlink};
    return true;
  }
  if (errno == ENOENT) {
    status = {};
    return true;
  }
  return Fail(error, "cannot read", path);
}

bool StatProfileFile(const std::string& path, TProfileFileStamp& stamp, std::string& error) {
  TProfileFileStatus status;
  if (!StatProfileFile(path, status, error)) return false;
  stamp = status.stamp;
  return true;
}

namespace {

// How much of a file's start decides whether it is text.
constexpr std::size_t kSniffedBytes = 4096;

// The file's bytes, or with head > 0 no more than its first head bytes; a
// file over the size limit is refused either way.
bool ReadProfileBytes(const std::string& path, std::size_t head, std::string& bytes, TProfileFileStamp& stamp,
                      std::string& error) {
  bytes.clear();
  // Looked at before it is opened: opening a FIFO waits for a writer, and
  // opening a device may act on it.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return Fail(error, "cannot read", path);
    stamp = {};
    return true;
  }
  if (!IsReadableKind(path, info, error)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0 && errno == ENOENT) {
    stamp = {};
    return true;
  }
  if (fd < 0) return Fail(error, "cannot read", path);
  // Not taken (a file system without such locks, a writer that took too
  // long): the file is read as it is.
  (void)LockProfileBytes(fd, F_RDLCK, path);
  // What was opened may have been put there since it was looked at.
  bool ok = ::fstat(fd, &info) == 0;
  if (ok && !IsReadableKind(path, info, error)) {
    ::close(fd);
    return false;
  }
  // Sized to the file, so that a read usually takes it whole; a file growing
  // meanwhile is still read to its end, up to the limit.
  const std::size_t wanted = head > 0 ? head : kProfileFileSizeLimit + 1;
  if (ok) bytes.resize(std::min(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1, wanted));
  std::size_t used = 0;
  while (ok && used < wanted) {
    if (used == bytes.size()) bytes.resize(std::min(bytes.size() * 2, wanted));
    const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    used += static_cast<std::size_t>(got);
  }
  const int code = errno;
  ::close(fd);
  if (used > kProfileFileSizeLimit) {
    bytes.clear();
    bytes.shrink_to_fit();
    error = ProfileTooLargeFailure(path);
    return false;
  }
  bytes.resize(used);
  if (!ok) {
    error = ProfileFailure("cannot read", path, code);
    return false;
  }
  stamp = ProfileStampOf(info);
  return true;
}

}  // namespace

bool ReadProfileFile(const std::string& path, std::string& bytes, TProfileFileStamp& stamp, std::string& error) {
  return ReadProfileBytes(path, 0, bytes, stamp, error);
}

bool ProfileFileIsReadOnly(const std::string& path, const TProfileFileStatus& status) {
  if (!status.stamp.exists) return false;
  if (::geteuid() == 0) return (status.mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  if (BitsAllowWriting(status)) return false;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
         (errno == EACCES || errno == EPERM || errno == EROFS);
}

namespace {

// model, when given, is the file whose access the written one gets in place
// of its own.
TProfileWriteResult Write(const std::string& path, std::string_view bytes, const TProfileFileStatus& original,
                          const std::string* model, bool checkUnchanged, TProfileFileStamp& written, std::string& error) {
  const std::string directory = ProfileDirectoryOf(path);
  TProfileSideFile::RemoveStaleTemporaries(directory);
  Outcome outcome = Outcome::InPlace;
  if (!original.stamp.exists || !RenameWouldChangeIt(original, path, directory))
    outcome = ReplaceByRename(path, directory, bytes, original, model, checkUnchanged, written, error);
  if (outcome == Outcome::InPlace) {
    bool changed = false;
    const bool ok = WriteProfileFileInPlace(path, bytes, written, error, checkUnchanged ? &original.stamp : nullptr,
                                            &changed);
    outcome = ok ? Outcome::Done : changed ? Outcome::Changed : Outcome::Failed;
    if (ok && model) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (fd >= 0) {
        GiveProfileAccessOf(fd, *model);
        struct stat info {};
        if (::fstat(fd, &info) == 0) written = ProfileStampOf(info);
        ::close(fd);
      }
    }
  }
  switch (outcome) {
    case Outcome::Done: return TProfileWriteResult::Written;
    case Outcome::Changed: return TProfileWriteResult::ChangedMeanwhile;
    default: return TProfileWriteResult::Failed;
  }
}

}  // namespace

bool WriteProfileFile(const std::string& path, std::string_view bytes, const TProfileFileStatus& original,
                      TProfileFileStamp& written, std::string& error) {
  return Write(path, bytes, original, nullptr, false, written, error) == TProfileWriteResult::Written;
}

TProfileWriteResult WriteProfileFileIfUnchanged(const std::string& path, std::string_view bytes,
                                                const TProfileFileStatus& original, TProfileFileStamp& written,
                                                std::string& error) {
  return Write(path, bytes, original, nullptr, true, written, error);
}

bool ReplaceProfileFile(const std::string& path, std::string_view bytes, TProfileFileStamp& written,
                        std::string& error) {
  TProfileFileStatus original;
  if (!StatProfileFile(path, original, error)) return false;
  if (ProfileFileIsReadOnly(path, original)) {
    error = ProfileReadOnlyFailure(path);
    return false;
  }
  return WriteProfileFile(path, bytes, original, written, error);
}

bool ReplaceProfileFileLike(const std::string& path, std::string_view bytes, const std::string& model,
                            TProfileFileStamp& written, std::string& error) {
  TProfileFileStatus original;
  if (!StatProfileFile(path, original, error)) return false;
  if (ProfileFileIsReadOnly(path, original)) {
    error = ProfileReadOnlyFailure(path);
    return false;
  }
  return Write(path, bytes, original, &model, false, written, error) == TProfileWriteResult::Written;
}

void GiveProfileAccessOf(int fd, const std::string& model) {
  struct stat of {};
  if (::stat(model.c_str(), &of) != 0) return;
  (void)::fchown(fd, ::geteuid() == 0 ? of.st_uid : static_cast<uid_t>(-1), of.st_gid);
  struct stat now {};
  if (::fstat(fd, &now) != 0) return;
  const bool sameGroup = now.st_gid == of.st_gid;
  // The group's bits would let another group in.
  (void)::fchmod(fd, of.st_mode & (sameGroup ? 0666 : 0606));
  if (!sameGroup) return;
  // The access list names the owner's group through the file's own group.
  char acl[4096];
  const ssize_t size = ::getxattr(model.c_str(), "system.posix_acl_access", acl, sizeof acl);
  if (size > 0) (void)::fsetxattr(fd, "system.posix_acl_access", acl, static_cast<std::size_t>(size), 0);
}

namespace {

bool ReadExisting(const char* name, std::size_t head, std::string& path, std::string& bytes, std::string& error) {
  if (!ResolveProfilePath(name, path, error) || !RepairInterruptedProfileWrite(path, false, error)) return false;
  // The file read is the one that held still, not one that another program
  // began to rewrite right after.
  const auto deadline = std::chrono::steady_clock::now() + ProfileStillWait();
  TProfileFileStamp still, stamp;
  do {
    if (!WaitUntilProfileFileStill(path, deadline, still, error) || !ReadProfileBytes(path, head, bytes, stamp, error))
      return false;
  } while (stamp != still && std::chrono::steady_clock::now() < deadline);
  if (stamp != still) {
    error = ProfileStillWritingFailure(path);
    return false;
  }
  if (!stamp.exists) {
    error = path + ": no such file";
    return false;
  }
  error = ProfileEncodingProblem(path, bytes);
  return error.empty();
}

}  // namespace

bool ReadExistingProfileFile(const char* name, std::string& path, std::string& bytes, std::string& error) {
  return ReadExisting(name, 0, path, bytes, error);
}

bool CheckExistingProfileFile(const char* name, std::string& path, std::string& error) {
  std::string start;
  return ReadExisting(name, kSniffedBytes, path, start, error);
}

std::string ProfileEncodingProblem(const std::string& path, std::string_view bytes) {
  const auto refused = [&](std::string_view encoding) {
    return path + " is " + std::string(encoding) + " text; this editor reads 8-bit settings files";
  };
  if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
    return refused("UTF-32");
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return refused("UTF-16");
  // Without a mark: the first line (or its first bytes) has a NUL in three
  // bytes of every four, or in every other byte, as ASCII text in UTF-32 or
  // UTF-16 has; no settings line looks so.
  const std::string_view first = bytes.substr(0, std::min<std::size_t>(bytes.find('\n'), 256));
  if (EveryOtherByteNul(first, 4)) return refused("UTF-32");
  if (EveryOtherByteNul(first, 2)) return refused("UTF-16");
  if (LooksBinary(bytes.substr(0, kSniffedBytes)))
    return path + " is not a settings file: it holds binary data, not 8-bit text";
  return {};
}

namespace {

// The fraction of a second that marks a modification time in second: one of
// a billion, which no clock gives a write but by chance.
long MarkOf(time_t second) {
  return static_cast<long>((static_cast<unsigned long long>(second) * 2654435761ull) % 999'999'999ull);
}

}  // namespace

void MarkProfileFileWritten(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return;
  // Never later than the write: in its second when the mark falls before it,
  // else in the second before.
  struct timespec times[2] = {{0, UTIME_OMIT}, {info.st_mtim.tv_sec, MarkOf(info.st_mtim.tv_sec)}};
  if (times[1].tv_nsec > info.st_mtim.tv_nsec) {
    --times[1].tv_sec;
    times[1].tv_nsec = MarkOf(times[1].tv_sec);
  }
  // Only its owner may set a file's times: another user's file written in
  // place goes unmarked, and the next reader waits for it to hold still.
  (void)::futimens(fd, times);
}

bool ProfileFileMarkedFinished(const struct stat& info) { return info.st_mtim.tv_nsec == MarkOf(info.st_mtim.tv_sec); }

std::chrono::milliseconds& ProfileStillWait() {
  static std::chrono::milliseconds wait{5'000};
  return wait;
}

namespace {

std::chrono::nanoseconds Age(const struct stat& info) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return std::chrono::seconds(now.tv_sec - info.st_mtim.tv_sec) + std::chrono::nanoseconds(now.tv_nsec - info.st_mtim.tv_nsec);
}

bool StillEnough(const struct stat& info) { return ProfileFileMarkedFinished(info) || Age(info) >= kProfileSettleTime; }

}  // namespace

bool WaitUntilProfileFileStill(const std::string& path, std::chrono::steady_clock::time_point deadline,
                               TProfileFileStamp& still, std::string& error) {
  struct stat info {};
  still = {};
  if (::stat(path.c_str(), &info) != 0) return true;
  still = ProfileStampOf(info);
  if (!S_ISREG(info.st_mode) || StillEnough(info)) return true;
  // Watched: still for the settle time by the program's own clock, should
  // the file's times come from a clock of their own (a file server's).
  TProfileFileStamp seen = ProfileStampOf(info);
  auto stillSince = std::chrono::steady_clock::now();
  for (;;) {
    if (!ProfileWaitGoesOn(path)) {
      error = ProfileWaitGivenUpFailure(path);
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      error = ProfileStillWritingFailure(path);
      return false;
    }
    std::this_thread::sleep_for(kProfileStillLook);
    if (::stat(path.c_str(), &info) != 0) {
      still = {};
      return true;
    }
    still = ProfileStampOf(info);
    if (!S_ISREG(info.st_mode) || StillEnough(info)) return true;
    const auto now = std::chrono::steady_clock::now();
    if (still != seen) {
      seen = still;
      stillSince = now;
    } else if (now - stillSince >= kProfileSettleTime) {
      return true;
    }
  }
}

std::string ProfileStillWritingFailure(const std::string& path) {
  return "another program kept writing " + path + " without a pause of " +
         std::to_string(kProfileSettleTime.count()) + " ms; nothing was written";
}

#include "platform/profile/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <random>
#include <system_error>

#include "platform/profile/profile_test_hooks.h"

namespace {

int CreateTemporary(const char* path, mode_t mode) {
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
}

constexpr TProfileFlushSteps kSystemSteps{CreateTemporary, ::write, ::fsync, ::rename};
TProfileFlushSteps steps = kSystemSteps;

std::string Failure(std::string_view doing, const std::string& path, int code) {
  return std::string(doing) + " " + path + ": " + std::generic_category().message(code);
}

TProfileFileStamp StampOf(const struct stat& info) {
  return {true, info.st_size, std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
          info.st_dev, info.st_ino};
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A name nobody can guess ahead, so no one can plant a file or link there
// first; O_EXCL makes a collision an error rather than an overwrite.
std::string TemporaryName(const std::string& path) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::size_t slash = path.rfind('/');
  // Keep the name within NAME_MAX even for a long base name.
  std::string name = path.substr(0, slash + 1) + "." + path.substr(slash + 1, 200) + ".";
  for (int i = 0; i < 12; ++i) name += kLetters[pick(source)];
  return name + ".tmp";
}

class TTemporaryFile {
 public:
  explicit TTemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TTemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  const std::string& Path() const { return path_; }
  int Fd() const { return fd_; }
  void Adopt(int fd) { fd_ = fd; }
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result;
  }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool kept_ = false;
};

bool OpenTemporary(const std::string& path, const struct stat* original, std::unique_ptr<TTemporaryFile>& temporary,
                   std::string& error) {
  // A replacement starts private and takes the original's bits before any
  // byte is written; a new file gets the usual bits the umask allows.
  mode_t mode = original ? S_IRUSR | S_IWUSR : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::make_unique<TTemporaryFile>(TemporaryName(path));
    int fd = steps.createTemporary(candidate->Path().c_str(), mode);
    if (fd >= 0) {
      candidate->Adopt(fd);
      temporary = std::move(candidate);
      return true;
    }
    candidate->Keep();  // nothing of ours to remove
    if (errno != EEXIST) {
      error = Failure("cannot create a temporary file in", DirectoryOf(path), errno);
      return false;
    }
  }
  error = Failure("cannot create a temporary file in", DirectoryOf(path), EEXIST);
  return false;
}

bool TakeOverAttributes(TTemporaryFile& temporary, const struct stat& original, const std::string& path,
                        std::string& error) {
  // Only root may give a file away; anyone else keeps the file as their own.
  if (::fchown(temporary.Fd(), original.st_uid, original.st_gid) != 0)
    (void)::fchown(temporary.Fd(), static_cast<uid_t>(-1), original.st_gid);
  if (::fchmod(temporary.Fd(), original.st_mode & 07777) != 0) {
    error = Failure("cannot set the permissions of", path, errno);
    return false;
  }
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = steps.write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The rename is only durable once the directory is on disk too. The file is
// already replaced by then, so a directory that cannot be synced (some file
// systems refuse) is no reason to report the flush as failed.
void SyncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)steps.sync(fd);
  ::close(fd);
}

}  // namespace

TProfileFlushSteps& ProfileFlushSteps() { return steps; }
void ResetProfileFlushSteps() { steps = kSystemSteps; }

bool StatProfileFile(const std::string& path, TProfileFileStamp& stamp, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    stamp = StampOf(info);
    return true;
  }
  if (errno == ENOENT) {
    stamp = {};
    return true;
  }
  error = Failure("cannot read", path, errno);
  return false;
}

bool ReadProfileFile(const std::string& path, std::string& bytes, TProfileFileStamp& stamp, std::string& error) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    stamp = {};
    return true;
  }
  if (fd < 0) {
    error = Failure("cannot read", path, errno);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  char chunk[65536];
  while (ok) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  int code = errno;
  ::close(fd);
  if (!ok) {
    error = Failure("cannot read", path, code);
    return false;
  }
  stamp = StampOf(info);
  return true;
}

bool ReplaceProfileFile(const std::string& path, std::string_view bytes, TProfileFileStamp& stamp,
                        std::string& error) {
  struct stat original {};
  bool replacing = ::stat(path.c_str(), &original) == 0;
  std::unique_ptr<TTemporaryFile> temporary;
  if (!OpenTemporary(path, replacing ? &original : nullptr, temporary, error)) return false;
  if (replacing && !TakeOverAttributes(*temporary, original, path, error)) return false;
  if (!WriteAll(temporary->Fd(), bytes)) {
    error = Failure("cannot write", path, errno);
    return false;
  }
  if (steps.sync(temporary->Fd()) != 0) {
    error = Failure("cannot write", path, errno);
    return false;
  }
  struct stat written {};
  if (::fstat(temporary->Fd(), &written) != 0 || temporary->Close() != 0) {
    error = Failure("cannot write", path, errno);
    return false;
  }
  if (steps.rename(temporary->Path().c_str(), path.c_str()) != 0) {
    error = Failure("cannot replace", path, errno);
    return false;
  }
  temporary->Keep();
  SyncDirectory(DirectoryOf(path));
  stamp = StampOf(written);
  return true;
}

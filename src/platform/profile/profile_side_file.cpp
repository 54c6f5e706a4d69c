/*
 * Builds, parses and locks the files a flush puts beside the settings file. Create makes a random
 * name, creates the file exclusively and takes its lock, and from then on the object owns the file
 * until Keep or the destructor. The two static searches read a directory, pick out names that
 * SideName could have made and probe each file's lock to tell abandoned ones from those in use.
 * Names are therefore a format shared by SideName, CopyTagOf and IsTemporaryName, which must
 * change together.
 */
#include "platform/profile/profile_side_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/profile/profile_disk.h"

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 12;
constexpr std::string_view kTemporarySuffix = ".profile-tmp";
constexpr std::string_view kCopySuffix = ".profile-old";
// Keeps the name within NAME_MAX even for a long base name.
constexpr std::size_t kBaseNameKept = 200;

// The letters include no '~', '.' or '-', so the marks around them stay recognisable when a name
// is parsed.
std::string RandomLetters() {
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string letters;
  for (std::size_t i = 0; i < kRandomLetters; ++i) letters += kLetters[pick(source)];
  return letters;
}

std::string Hex(std::uint64_t value) {
  // Sixteen hexadecimal digits hold any 64-bit value; the seventeenth byte is the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
  return text;
}

std::string SideName(TProfileSideFile::Kind kind, const std::string& baseName, const TProfileSideFile::TCopyTag& tag) {
  const bool temporary = kind == TProfileSideFile::Kind::Temporary;
  // Appended piece by piece: a literal joined in front of a string trips
  // GCC 12's false -Wrestrict alarm at -O3.
  std::string name = temporary ? "." : "";
  name.append(baseName, 0, kBaseNameKept).append("~").append(RandomLetters());
  if (!temporary)
    name.append(".").append(Hex(tag.inode)).append("-").append(Hex(tag.device)).append("-").append(Hex(tag.size))
        .append("-").append(Hex(tag.hash));
  return name.append(temporary ? kTemporarySuffix : kCopySuffix);
}

// The tag of a copy's name; false for any other name.
bool CopyTagOf(std::string_view name, TProfileSideFile::TCopyTag& tag) {
  if (!name.ends_with(kCopySuffix)) return false;
  name.remove_suffix(kCopySuffix.size());
  const std::size_t dot = name.rfind('.');
  // The fields hold no dot, so the last dot precedes them. In "a.ini~", twelve letters,
  // ".1f-803-20-ab", it is at index 18 and '~' must be at 18 - 12 - 1 = 5. The length test comes
  // first to keep that subtraction from wrapping.
  if (dot == std::string_view::npos || dot < kRandomLetters + 1 || name[dot - kRandomLetters - 1] != '~') return false;
  std::uint64_t fields[4] = {};
  std::string_view rest = name.substr(dot + 1);
  for (std::uint64_t& field : fields) {
    const std::size_t dash = std::min(rest.find('-'), rest.size());
    const std::string part(rest.substr(0, dash));
    char* end = nullptr;
    // Sixteen digits at most, so the conversion cannot overflow.
    if (part.empty() || part.size() > 16) return false;
    field = std::strtoull(part.c_str(), &end, 16);
    if (*end != '\0') return false;
    // The last field has no dash after it, so the step is capped at what is left; a fifth field
    // would leave text over and fail the final test.
    rest.remove_prefix(std::min(dash + 1, rest.size()));
  }
  // The name gives the inode first, the structure the device first, hence the crossed indices.
  tag = {static_cast<dev_t>(fields[1]), static_cast<ino_t>(fields[0]), fields[2], fields[3]};
  return rest.empty();
}

std::string Join(const std::string& directory, std::string_view name) {
  return (directory == "/" ? "" : directory) + "/" + std::string(name);
}

// Holding the lock shows that no flush is writing the file; the name is
// checked again under the lock, so that only the file that was locked goes.
void RemoveIfStale(const std::string& path) {
  // O_NOFOLLOW refuses a symbolic link in the last component, and O_NONBLOCK keeps a FIFO of that
  // name from stalling the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ProfileFdIsNamed(fd, path))
    ::unlink(path.c_str());
  ::close(fd);
}

}  // namespace

TProfileSideFile::~TProfileSideFile() {
  if (fd_ >= 0) ::close(fd_);
  // Removed while lockFd_ still holds the lock, so the name is gone before another flush can lock
  // the file.
  if (!kept_) ::unlink(path_.c_str());
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool TProfileSideFile::Create(Kind kind, const std::string& directory, const std::string& baseName, mode_t mode,
                              const TCopyTag& tag) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = Join(directory, SideName(kind, baseName, tag));
    const int fd = CreateProfileSideFile(path, mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    if (!(::flock(fd, LOCK_EX | LOCK_NB) == 0 && ProfileFdIsNamed(fd, path))) {
      // Another flush clearing stale temporaries took this one in the moment
      // between its creation and the lock, and removes it.
      ::close(fd);
      continue;
    }
    // A duplicate shares the lock, which lasts until both are closed.
    lockFd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    path_ = std::move(path);
    fd_ = fd;
    kept_ = false;
    return true;
  }
  // The last attempt may have failed at the lock rather than at creation, so errno is set
  // explicitly for the caller.
  errno = EEXIST;
  return false;
}

bool TProfileSideFile::Close() {
  const int result = ::close(fd_);
  // Cleared even when close fails, so that the destructor does not close a number that may since
  // belong to another file.
  fd_ = -1;
  return result == 0;
}

void TProfileSideFile::RemoveStaleTemporaries(const std::string& directory) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(dir))
    if (IsTemporaryName(entry->d_name)) found.push_back(Join(directory, entry->d_name));
  ::closedir(dir);
  // Removal waits until the listing is finished, so the directory is not changed by this loop
  // while it is being read.
  for (const std::string& path : found) RemoveIfStale(path);
}

bool TProfileSideFile::IsTemporaryName(std::string_view name) {
  if (!name.starts_with('.') || !name.ends_with(kTemporarySuffix)) return false;
  name.remove_suffix(kTemporarySuffix.size());
  // The shortest accepted rest is 15 characters, such as ".a~" and twelve letters; this also keeps
  // the subtractions below from wrapping.
  if (name.size() < 3 + kRandomLetters) return false;  // ".", a base name, "~" and the letters
  const std::string_view letters = name.substr(name.size() - kRandomLetters);
  return name[name.size() - kRandomLetters - 1] == '~' &&
         std::all_of(letters.begin(), letters.end(), [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

std::vector<TProfileSideFile::TStaleCopy> TProfileSideFile::StaleCopiesOf(const std::string& directory, dev_t device,
                                                                          ino_t inode) {
  std::vector<TStaleCopy> stale;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return stale;
  while (const dirent* entry = ::readdir(dir)) {
    TCopyTag tag;
    if (CopyTagOf(entry->d_name, tag) && tag.device == device && tag.inode == inode)
      stale.push_back({Join(directory, entry->d_name), tag});
  }
  ::closedir(dir);
  // Drops copies that cannot be opened or locked. Closing the descriptor gives the probe's lock up
  // again, so the result is a snapshot and the caller holds no lock on the copies returned.
  std::erase_if(stale, [](const TStaleCopy& copy) {
    const int fd = ::open(copy.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    struct stat info {};
    const bool held = !(::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0);
    ::close(fd);
    return held;
  });
  return stale;
}

std::uint64_t ProfileBytesHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037u;
  // Without the cast, a byte such as 0xE9 would be negative where char is signed and would flip
  // the upper bits too, so the hash would differ between platforms. The product wraps modulo 2^64.
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return hash;
}

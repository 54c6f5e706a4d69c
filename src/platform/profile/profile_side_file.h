#pragma once
// A file that a flush creates beside the settings file: the temporary file
// that takes the settings file's place, or the copy of its old contents kept
// while it is written in place. Standard library and POSIX.
//
// Both are named after the settings file with twelve random letters, so that
// nobody can plant a file or a link under the name ahead, and are created
// exclusively. Both are locked (flock) from their creation until they are
// closed, so that a later flush can tell one that a killed flush left behind
// from one that a running flush is still writing. A temporary is
// ".<name>~<letters>.profile-tmp". A copy is visible,
// "<name>~<letters>.<inode>-<device>-<size>-<hash>.profile-old", the fields
// (hexadecimal) naming the file it is of and the contents being written over
// it, so that a later writer or reader finds a write in place that a killed
// process left unfinished, and tells whether it got to its end. It is
// removed by the flush that made it, or by the one that finds it so: after a
// crash it may hold the only complete old contents.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TProfileSideFile {
 public:
  enum class Kind { Temporary, Copy };

  TProfileSideFile() = default;
  // Closes the file, and removes it unless it was kept.
  ~TProfileSideFile();
  TProfileSideFile(const TProfileSideFile&) = delete;
  TProfileSideFile& operator=(const TProfileSideFile&) = delete;

  // What a copy's name carries: the file it is of, and the size and hash
  // (ProfileBytesHash) of the contents being written over it.
  struct TCopyTag {
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
  };

  // Creates a new file of kind in directory for the settings file named
  // baseName (a copy with its tag); false with errno set when it cannot.
  bool Create(Kind kind, const std::string& directory, const std::string& baseName, mode_t mode,
              const TCopyTag& tag);
  bool Create(Kind kind, const std::string& directory, const std::string& baseName, mode_t mode) {
    return Create(kind, directory, baseName, mode, TCopyTag{});
  }
  const std::string& Path() const { return path_; }
  int Fd() const { return fd_; }
  // Closes the file, false with errno set when close reports an error. The
  // file stays locked until it is destroyed, through a second descriptor, so
  // that it can be closed (and its errors heard) before it is renamed.
  bool Close();
  // Leaves the file where it is: renamed into place, or left for the user.
  void Keep() { kept_ = true; }

  // Removes the temporaries in directory that no running flush holds.
  static void RemoveStaleTemporaries(const std::string& directory);
  static bool IsTemporaryName(std::string_view name);

  // The copies in directory of the file that device and inode name that no
  // running flush holds: left by a write in place that never finished.
  struct TStaleCopy {
    std::string path;
    TCopyTag tag;
  };
  static std::vector<TStaleCopy> StaleCopiesOf(const std::string& directory, dev_t device, ino_t inode);

 private:
  std::string path_;
  int fd_ = -1;
  int lockFd_ = -1;
  bool kept_ = true;  // nothing of ours to remove before Create succeeds
};

// The hash a copy's name gives of the contents written over its file: 64-bit
// FNV-1a.
std::uint64_t ProfileBytesHash(std::string_view bytes);

#pragma once
// A file that a flush creates beside the settings file: the temporary file
// that takes the settings file's place, or the copy of its old contents kept
// while it is written in place. Standard library and POSIX.
//
// Both are named after the settings file with twelve random letters, so that
// nobody can plant a file or a link under the name ahead, and are created
// exclusively. A temporary is ".<name>~<letters>.profile-tmp" and is locked
// (flock) from its creation until it is closed, so that a later flush can tell
// one that a killed flush left behind from one that a running flush is still
// writing. A copy is "<name>~<letters>.profile-old", visible, and removed only
// by the flush that made it: after a crash it may hold the only complete old
// contents.
#include <sys/types.h>

#include <string>
#include <string_view>

class TProfileSideFile {
 public:
  enum class Kind { Temporary, Copy };

  TProfileSideFile() = default;
  // Closes the file, and removes it unless it was kept.
  ~TProfileSideFile();
  TProfileSideFile(const TProfileSideFile&) = delete;
  TProfileSideFile& operator=(const TProfileSideFile&) = delete;

  // Creates a new file of kind in directory for the settings file named
  // baseName; false with errno set when it cannot.
  bool Create(Kind kind, const std::string& directory, const std::string& baseName, mode_t mode);
  const std::string& Path() const { return path_; }
  int Fd() const { return fd_; }
  // Closes the file, false with errno set when close reports an error. A
  // temporary stays locked until it is destroyed, through a second descriptor,
  // so that it can be closed (and its errors heard) before it is renamed.
  bool Close();
  // Leaves the file where it is: renamed into place, or left for the user.
  void Keep() { kept_ = true; }

  // Removes the temporaries in directory that no running flush holds.
  static void RemoveStaleTemporaries(const std::string& directory);
  static bool IsTemporaryName(std::string_view name);

 private:
  std::string path_;
  int fd_ = -1;
  int lockFd_ = -1;
  bool kept_ = true;  // nothing of ours to remove before Create succeeds
};

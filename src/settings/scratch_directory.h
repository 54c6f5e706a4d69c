#pragma once
// A temporary directory that goes, with everything in it, when its owner
// does: where the command line makes a change first, and a dry run shows it.
// Standard library and POSIX.
#include <string>

class vmScratchDirectory {
 public:
  vmScratchDirectory();
  ~vmScratchDirectory();
  vmScratchDirectory(const vmScratchDirectory&) = delete;
  vmScratchDirectory& operator=(const vmScratchDirectory&) = delete;

  // Empty when the directory could not be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

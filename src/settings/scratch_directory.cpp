/*
 * Makes a uniquely named directory on construction and removes its whole tree on destruction.
 */
#include "settings/scratch_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

vmScratchDirectory::vmScratchDirectory() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "quorvane-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself, so path_ gets the real name.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

vmScratchDirectory::~vmScratchDirectory() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

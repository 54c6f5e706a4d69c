#pragma once
// Disk side of the profile operations: what a file looks like now, reading it
// whole, and replacing it atomically. Errors come back as texts naming what was
// being done and why ("cannot write /x/VELMORAW.INI: No space left on device").
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

// Enough of a file's identity to tell that it changed since it was read.
struct TProfileFileStamp {
  bool exists = false;
  off_t size = 0;
  std::int64_t modifiedNs = 0;
  dev_t device = 0;
  ino_t inode = 0;

  bool operator==(const TProfileFileStamp&) const = default;
};

// The stamp of path; an absent file gives a stamp with exists false.
bool StatProfileFile(const std::string& path, TProfileFileStamp& stamp, std::string& error);

// The whole content of path and the stamp of what was read; an absent file
// reads as empty.
bool ReadProfileFile(const std::string& path, std::string& bytes, TProfileFileStamp& stamp, std::string& error);

// Replaces path (which names no symbolic link) with bytes through a temporary
// file in its directory, keeping the permission bits and, where allowed, the
// owner of the file it replaces. On failure nothing on disk has changed.
bool ReplaceProfileFile(const std::string& path, std::string_view bytes, TProfileFileStamp& stamp,
                        std::string& error);

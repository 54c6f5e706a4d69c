#pragma once
// What the ways of writing a profile file share: the steps of
// profile_test_hooks.h behind small helpers, and the texts of failures.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/profile/profile_file.h"

TProfileFileStamp ProfileStampOf(const struct stat& info);

// "cannot write /x/v.ini: No space left on device"
std::string ProfileFailure(std::string_view doing, const std::string& path, int code);
// "cannot write /x/v.ini: the file is read-only"
std::string ProfileReadOnlyFailure(const std::string& path);
// "/x/v.ini is a FIFO, not a settings file"; kind says what it is.
std::string ProfileOddFileFailure(const std::string& path, std::string_view kind);
// "/x/v.ini is larger than a settings file may be (64 MiB)"
std::string ProfileTooLargeFailure(const std::string& path);

std::string ProfileDirectoryOf(const std::string& path);
std::string ProfileBaseNameOf(const std::string& path);

// Creates path, which must not exist yet, through the create step; -1 and
// errno on failure.
int CreateProfileSideFile(const std::string& path, mode_t mode);
// All of bytes at the file's offset, through the write step; false and errno
// on failure.
bool WriteProfileBytes(int fd, std::string_view bytes);
// Through the sync step; false and errno on failure.
bool SyncProfileFile(int fd);
bool RenameProfileFile(const std::string& from, const std::string& to);
// Makes the directory's entries durable. A directory that cannot be synced
// (some file systems refuse) is no reason to fail: the file is written by then.
void SyncProfileDirectory(const std::string& directory);

// True when fd is the file that path names now.
bool ProfileFdIsNamed(int fd, const std::string& path);

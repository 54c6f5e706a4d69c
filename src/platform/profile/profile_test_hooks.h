#pragma once
// Private seam of the profile operations: the system calls by which a flush
// creates its files (the temporary file, or the copy of the old contents when
// it writes in place), writes and syncs them and renames the temporary file.
// Tests replace entries to make a flush fail part way (as a full disk or a
// read-only directory would, which a test running as root cannot arrange) and
// restore them with ResetProfileFlushSteps(). Each step reports failure as its
// system call does: -1 and errno.
#include <sys/types.h>

#include <cstddef>

struct TProfileFlushSteps {
  int (*createTemporary)(const char* path, mode_t mode);  // open(O_CREAT | O_EXCL ...)
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*sync)(int fd);
  int (*rename)(const char* from, const char* to);
};

TProfileFlushSteps& ProfileFlushSteps();
void ResetProfileFlushSteps();

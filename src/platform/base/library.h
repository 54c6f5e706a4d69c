#pragma once
// Run-time loading of shared libraries with the classic names and meanings.
// Standard library only.
//
// A module handle is the address of the loaded library as an unsigned integer.
// As on the classic system, LoadLibrary reports failure with a small number
// below 32 in place of a handle, so "handle < 32" is the failure test, and 0
// is never a valid handle either.
//
// Libraries are looked up only in known directories, never through the
// current directory or the loader's search path (LD_LIBRARY_PATH, rpath,
// ld.so.cache): the directory named by QUORVANE_HOST_DIR alone when that
// variable is set and not empty; else beside the running executable, then in
// the install prefix's lib/quorvane (see program_directories.h). The file name
// must be a plain name: one with a directory part ('/' or '\\') or "..", or an
// empty one, is refused.
#include <cstdint>
#include <string>
#include <vector>

using HINSTANCE = std::uintptr_t;
using FARPROC = void (*)();

// Failure codes that LoadLibrary returns instead of a handle.
constexpr HINSTANCE kLibraryNotFound = 2;    // no such file in any library directory
constexpr HINSTANCE kLibraryBadPath = 3;     // refused name, or no usable library directory
constexpr HINSTANCE kLibraryNotLoadable = 11;  // the file exists but does not load

// The handle of fileName loaded from the first library directory that holds
// it, or a failure code below 32. A file that is there but does not load is a
// failure; the directories after it are not tried. Loading a library that is already loaded returns the same handle
// and counts one more reference.
HINSTANCE LoadLibrary(const char* fileName);

// The address of the exported entry name, or null when the handle is a failure
// code, the name is null, or the library does not export it.
FARPROC GetProcAddress(HINSTANCE library, const char* name);

// Drops one reference to the library; the library is unloaded with the last.
// A failure code is ignored.
void FreeLibrary(HINSTANCE library);

// The directories LoadLibrary looks in, in order, without trailing slashes;
// empty when there is none: QUORVANE_HOST_DIR is set to a relative path
// (which would depend on the current directory), or the executable's path
// cannot be read.
std::vector<std::string> GetLibraryDirectories();

// Why the last LoadLibrary of this thread failed with kLibraryNotLoadable:
// the path and the loader's own reason. Empty after any other outcome.
std::string GetLibraryLoadError();

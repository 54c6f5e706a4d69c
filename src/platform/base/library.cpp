#include "platform/base/library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>

#include "platform/base/program_directories.h"

#ifndef QV_INSTALL_HOSTDIR
#define QV_INSTALL_HOSTDIR "lib/quorvane"
#endif

namespace {

thread_local std::string lastLoadError;

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> GetLibraryDirectories() {
  const char* override = std::getenv("QUORVANE_HOST_DIR");
  if (override && *override) {
    // A relative directory would be resolved against the current directory,
    // which is exactly the lookup this layer promises never to make.
    if (*override != '/') return {};
    std::string directory = override;
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    return {directory};
  }
  std::vector<std::string> directories;
  if (std::string beside = ExecutableDirectory(); !beside.empty()) directories.push_back(beside);
  if (std::string prefix = InstallPrefix(); !prefix.empty())
    directories.push_back(JoinPath(prefix, QV_INSTALL_HOSTDIR));
  return directories;
}

std::string GetLibraryLoadError() { return lastLoadError; }

HINSTANCE LoadLibrary(const char* fileName) {
  lastLoadError.clear();
  if (!fileName || !IsPlainFileName(fileName)) return kLibraryBadPath;
  const std::vector<std::string> directories = GetLibraryDirectories();
  if (directories.empty()) return kLibraryBadPath;

  for (const std::string& directory : directories) {
    // The loader only skips its search path for names that contain a slash,
    // so it is always handed the full path.
    const std::string path = JoinPath(directory, fileName);
    if (!IsRegularFile(path)) continue;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) return reinterpret_cast<HINSTANCE>(handle);
    const char* reason = dlerror();
    lastLoadError = reason ? reason : path + ": cannot be loaded";
    return kLibraryNotLoadable;
  }
  return kLibraryNotFound;
}

FARPROC GetProcAddress(HINSTANCE library, const char* name) {
  if (library < 32 || !name) return nullptr;
  void* address = dlsym(reinterpret_cast<void*>(library), name);
  return reinterpret_cast<FARPROC>(address);
}

void FreeLibrary(HINSTANCE library) {
  if (library < 32) return;
  dlclose(reinterpret_cast<void*>(library));
}

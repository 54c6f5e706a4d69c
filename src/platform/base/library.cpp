#include "platform/base/library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>

namespace {

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string ExecutableDirectory() {
  std::array<char, 4096> path{};
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  const std::string_view exe(path.data(), std::size_t(n));
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string_view::npos || exe.front() != '/') return {};
  return std::string(exe.substr(0, slash == 0 ? 1 : slash));
}

std::string JoinPath(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace

std::string GetLibraryDirectory() {
  const char* override = std::getenv("QUORVANE_HOST_DIR");
  if (override && *override) {
    // A relative directory would be resolved against the current directory,
    // which is exactly the lookup this layer promises never to make.
    if (*override != '/') return {};
    std::string directory = override;
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    return directory;
  }
  return ExecutableDirectory();
}

HINSTANCE LoadLibrary(const char* fileName) {
  if (!fileName || !IsPlainFileName(fileName)) return kLibraryBadPath;
  const std::string directory = GetLibraryDirectory();
  if (directory.empty()) return kLibraryBadPath;

  // The loader only skips its search path for names that contain a slash, so
  // it is always handed the full path.
  const std::string path = JoinPath(directory, fileName);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return kLibraryNotFound;

  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return kLibraryNotLoadable;
  return reinterpret_cast<HINSTANCE>(handle);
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

/*
 * Finds the program's data files from the path of the running executable. Each lookup reads that
 * path afresh, builds the candidate directories from it and tests them in order; an empty string
 * stands for failure at every step, so a directory that can't be determined is simply left out.
 */
#include "platform/base/program_directories.h"

#include <unistd.h>

#include <array>
#include <sys/stat.h>

// The install layout comes from the build (GNUInstallDirs), so that what the
// program looks for is where the install rules put it.
#ifndef QV_INSTALL_BINDIR
#define QV_INSTALL_BINDIR "bin"
#endif
#ifndef QV_INSTALL_DATADIR
#define QV_INSTALL_DATADIR "share/quorvane"
#endif

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string ExecutableDirectory() {
  std::array<char, 4096> path{};
  // readlink writes no NUL, so the length must come from n.
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  const std::string_view exe(path.data(), std::size_t(n));
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string_view::npos || exe.front() != '/') return {};
  // An executable directly in the root keeps "/" as its directory, since cutting at slash 0 would
  // leave nothing.
  return std::string(exe.substr(0, slash == 0 ? 1 : slash));
}

std::string InstallPrefix() {
  const std::string directory = ExecutableDirectory();
  const std::string bin = std::string("/") + QV_INSTALL_BINDIR;
  // "/usr/bin" less "/bin" gives "/usr"; a directory that is just "/bin" would leave an empty
  // prefix and counts as none.
  if (directory.size() <= bin.size() || !directory.ends_with(bin)) return {};
  return directory.substr(0, directory.size() - bin.size());
}

std::vector<std::string> DataFileDirectories() {
  std::vector<std::string> directories;
  if (std::string beside = ExecutableDirectory(); !beside.empty()) directories.push_back(beside);
  if (std::string prefix = InstallPrefix(); !prefix.empty())
    directories.push_back(JoinPath(prefix, QV_INSTALL_DATADIR));
  return directories;
}

std::string FindDataFile(std::string_view name) {
  if (!IsPlainFileName(name)) return {};
  for (const std::string& directory : DataFileDirectories()) {
    const std::string path = JoinPath(directory, name);
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return path;
  }
  return {};
}

#include "platform/profile/profile_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr int kMaxLinks = 40;

std::string Failure(std::string_view doing, const std::string& path, int code) {
  return std::string(doing) + " " + path + ": " + std::generic_category().message(code);
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return fold(x) == fold(y);
         });
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string SettingsDirectory() {
  const char* windir = std::getenv("WINDIR");
  return windir && *windir ? windir : CurrentDirectory();
}

// The entry of directory named name, or failing that the first whose name
// differs only in letter case; name itself when there is neither.
std::string MatchLetterCase(const std::string& directory, const std::string& name) {
  if (Exists(directory + "/" + name)) return name;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return name;
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(dir))
    if (SameNameIgnoringCase(entry->d_name, name)) matches.emplace_back(entry->d_name);
  ::closedir(dir);
  return matches.empty() ? name : *std::min_element(matches.begin(), matches.end());
}

std::string DirectoryPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Follows links on the last component by hand, because the target of a
// dangling link is the file a flush should create.
bool FollowLinks(std::string& path, std::string& error) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::vector<char> target(static_cast<std::size_t>(info.st_size) + PATH_MAX);
    ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) {
      error = Failure("cannot read", path, errno);
      return false;
    }
    std::string link(target.data(), static_cast<std::size_t>(length));
    path = link.starts_with('/') ? link : DirectoryPart(path) + "/" + link;
  }
  error = Failure("cannot read", path, ELOOP);
  return false;
}

}  // namespace

bool ResolveProfilePath(const char* fileName, std::string& path, std::string& error) {
  if (!fileName || !*fileName) {
    error = "no file name was given";
    return false;
  }
  std::string name = fileName;
  if (name.find('/') == std::string::npos) {
    std::string directory = SettingsDirectory();
    path = directory + "/" + MatchLetterCase(directory, name);
  } else {
    path = name.starts_with('/') ? name : CurrentDirectory() + "/" + name;
  }
  if (!FollowLinks(path, error)) return false;
  std::string directory = DirectoryPart(path);
  char* real = ::realpath(directory.c_str(), nullptr);
  if (!real) {
    error = Failure("cannot open the folder", directory, errno);
    return false;
  }
  std::string canonical = real;
  std::free(real);
  path = (canonical == "/" ? "" : canonical) + "/" + LastPart(path);
  return true;
}

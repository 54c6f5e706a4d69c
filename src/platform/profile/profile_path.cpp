/*
 * Turns a caller's file name into the absolute path of the file behind it and keeps the answer per
 * name. Find and Refresh first have BaseOf put the name's base directory in base_; Resolve then
 * reads base_, so that order matters. Resolve matches letter case for bare names, follows links on
 * the last component, canonicalises the directory and stores the result in kept_. Find returns a
 * kept result while the base is unchanged, whereas Refresh works it out again regardless.
 */
#include "platform/profile/profile_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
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

// Uses lstat, so a dangling link counts as existing and its name is kept for FollowLinks.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Into into, whose capacity is kept from call to call.
void ReadCurrentDirectory(std::string& into) {
  // Starting from the full capacity means a buffer that once grew for a deep directory is not
  // grown again.
  into.resize(std::max<std::size_t>(into.capacity(), PATH_MAX));
  while (!::getcwd(into.data(), into.size())) {
    if (errno != ERANGE) {
      // Emptied and appended to rather than assigned over: GCC 12 at -O3
      // warns of an overlap that cannot happen (-Wrestrict) for the latter.
      into.clear();
      // With "." as base, "x.ini" becomes "./x.ini", and realpath in Resolve still gets to try the
      // directory.
      into.push_back('.');
      return;
    }
    into.resize(into.size() * 2);
  }
  into.resize(std::strlen(into.data()));
}

bool IsBare(std::string_view name) { return name.find('/') == std::string_view::npos; }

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
  // readdir promises no order, so the smallest name is taken to get the same file each time: of
  // "Foo.ini" and "foo.ini", "Foo.ini" wins because 'F' sorts before 'f'.
  return matches.empty() ? name : *std::min_element(matches.begin(), matches.end());
}

std::string DirectoryPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Follows links on the last component by hand, because the target of a
// dangling link is the file a flush should create.
bool FollowLinks(std::string& path, std::string& error) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    // A failed lstat also ends the walk with success, since the file need not exist yet; a bad
    // directory is reported by realpath in Resolve.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::vector<char> target(static_cast<std::size_t>(info.st_size) + PATH_MAX);
    ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) {
      error = Failure("cannot read", path, errno);
      return false;
    }
    std::string link(target.data(), static_cast<std::size_t>(length));
    // A relative target counts from the link's own directory: "/a/x.ini" linking to "../b/y.ini"
    // gives "/a/../b/y.ini", whose ".." realpath later removes.
    path = link.starts_with('/') ? link : DirectoryPart(path) + "/" + link;
  }
  // Links that form a loop end here after 40 hops.
  error = Failure("cannot read", path, ELOOP);
  return false;
}

}  // namespace

bool ResolveProfilePath(const char* fileName, std::string& path, std::string& error) {
  TProfilePaths paths;
  const TProfileLocation* where = paths.Refresh(fileName, error);
  if (where) path = where->path;
  return where != nullptr;
}

// The pointer leads into kept_, whose map nodes do not move, so it stays valid until Resolve fails
// for the same name and erases the entry.
TProfileLocation* TProfilePaths::Find(const char* fileName, bool& fresh, std::string& error) {
  fresh = false;
  if (!fileName || !*fileName) {
    error = "no file name was given";
    return nullptr;
  }
  const std::string& base = BaseOf(fileName);
  auto found = kept_.find(std::string_view(fileName));
  if (found != kept_.end() && found->second.base == base) return &found->second.location;
  fresh = true;
  return Resolve(fileName, error);
}

TProfileLocation* TProfilePaths::Refresh(const char* fileName, std::string& error) {
  if (!fileName || !*fileName) {
    error = "no file name was given";
    return nullptr;
  }
  // Called only to set base_ for Resolve.
  BaseOf(fileName);
  return Resolve(fileName, error);
}

const std::string& TProfilePaths::BaseOf(std::string_view name) {
  const char* windir = std::getenv("WINDIR");
  if (IsBare(name) && windir && *windir) {
    base_.clear();
    base_.append(windir);  // not assigned over: see ReadCurrentDirectory
  } else if (name.starts_with('/')) {
    base_.clear();
  } else {
    ReadCurrentDirectory(base_);
  }
  return base_;
}

// base_ holds the name's base directory.
TProfileLocation* TProfilePaths::Resolve(const std::string& name, std::string& error) {
  std::string named = IsBare(name) ? base_ + "/" + MatchLetterCase(base_, name)
                                   : (base_.empty() ? name : base_ + "/" + name);
  std::string path = named;
  std::string canonical;
  bool resolved = FollowLinks(path, error);
  if (resolved) {
    std::string directory = DirectoryPart(path);
    char* real = ::realpath(directory.c_str(), nullptr);
    if (real) {
      canonical = real;
      std::free(real);
    } else {
      error = Failure("cannot open the folder", directory, errno);
      resolved = false;
    }
  }
  if (!resolved) {
    // Without this, a later Find with the same base would return the outdated location as if it
    // still held.
    kept_.erase(name);
    return nullptr;
  }
  Kept& kept = kept_[name];
  kept.base = base_;
  // A root directory is dropped to "" so that the path becomes "/x.ini" and not "//x.ini"; seen
  // starts empty again.
  kept.location = {std::move(named), (canonical == "/" ? "" : canonical) + "/" + LastPart(path), {}};
  return &kept.location;
}

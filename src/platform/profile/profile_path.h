#pragma once
// Which file a profile operation's file name names, worked out once and kept.
// Standard library and POSIX.
//
// A name without a directory lies in $WINDIR when set and not empty, else in
// the current directory; when no entry of exactly that name is there, an
// existing one whose name differs only in ASCII letter case is used (the first
// in byte order when there are several), because the files come from a system
// that ignores case. A name with a directory part is taken as given: it comes
// from a file dialog, whose overwrite question is asked about the exact name.
#include <functional>
#include <map>
#include <string_view>
#include <string>

#include "platform/profile/profile_file.h"

struct TProfileLocation {
  // The name as the caller's name leads to it, links not followed: checking
  // it notices a change of the file and of the links on the way alike.
  std::string named;
  // Absolute, with symbolic links followed, so that every spelling of one
  // file shares one cached copy and a flush replaces a link's target rather
  // than the link.
  std::string path;
  // What named showed when last checked; a location whose file shows
  // anything else is worked out again.
  TProfileFileStamp seen;
};

// The absolute path of the file that fileName names, with symbolic links
// followed, worked out anew. Returns false and a reason when the name is empty
// or its directory cannot be resolved.
bool ResolveProfilePath(const char* fileName, std::string& path, std::string& error);

class TProfilePaths {
 public:
  // The location of fileName. One worked out before is kept while fileName,
  // $WINDIR (for a bare name) and the current directory (for a name relative
  // to it) are what they were then, so that finding it costs no system call
  // but reading the current directory where the name depends on it. fresh
  // tells whether this call worked it out. Null and a reason when the name is
  // empty or its directory cannot be resolved.
  TProfileLocation* Find(const char* fileName, bool& fresh, std::string& error);
  // Works fileName's location out anew: its file changed, so a link may lead
  // elsewhere or the file of another letter case may be gone.
  TProfileLocation* Refresh(const char* fileName, std::string& error);

 private:
  struct Kept {
    std::string base;  // the directory the name was taken relative to; empty for an absolute name
    TProfileLocation location;
  };

  const std::string& BaseOf(std::string_view name);
  TProfileLocation* Resolve(const std::string& name, std::string& error);

  std::map<std::string, Kept, std::less<>> kept_;
  std::string base_;  // reused, so that reading the current directory allocates nothing
};

#pragma once
// The one parsed copy of each profile file, keyed by its resolved path, with
// the program's writes that have not reached the disk yet. Standard library
// only; the profile operations hold Mutex() around every use.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_file.h"

// One write of the program, kept so that it can be made again on a newer
// parse of the file.
struct TProfileEdit {
  enum class Kind { SetValue, DeleteKey, DeleteSection };
  Kind kind = Kind::SetValue;
  std::string section;
  std::string key;
  std::string value;

  bool ApplyTo(TProfileDocument& document) const;  // true when it changed
};

class TProfileCache {
 public:
  static TProfileCache& Instance();

  std::mutex& Mutex() { return mutex_; }

  // The current content of the file at path, or null and a reason when the
  // file exists but cannot be read.
  const TProfileDocument* Read(const std::string& path, std::string& error);
  // Applies edit to the cached copy. Refused when the file cannot be read, so
  // that a flush never replaces content it has not seen.
  bool Apply(const std::string& path, const TProfileEdit& edit, std::string& error);
  // Writes the cached copy when it holds unwritten edits.
  bool Flush(const std::string& path, std::string& error);
  // Forgets the cached copy and its unwritten edits.
  void Discard(const std::string& path);

 private:
  struct Entry {
    TProfileDocument document;
    TProfileFileStamp stamp;
    std::vector<TProfileEdit> pending;
  };

  Entry* Current(const std::string& path, std::string& error);

  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

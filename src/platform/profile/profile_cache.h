#pragma once
// The one parsed copy of each profile file, keyed by its resolved path, with
// the program's writes that have not reached the disk yet. Standard library
// only; the profile operations hold Mutex() around every use.
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/profile_path.h"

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

  // Each call checks the status of the file fileName names once, and reads
  // the file only when that shows a change since it was last read or written.

  // The current content of that file, or null and a reason when the name
  // cannot be resolved or the file exists but cannot be read. Reads parse
  // the sections they look into, so the document is not const.
  TProfileDocument* Read(const char* fileName, std::string& error);
  // Applies edits to the cached copy, in order, and keeps (moves) those that
  // changed it until the next flush. Refused when the file cannot be read, so
  // that a flush never replaces content it has not seen, and when it is
  // read-only.
  bool Apply(const char* fileName, std::span<TProfileEdit> edits, std::string& error);
  // Writes the cached copy when it holds unwritten edits; refused when the
  // file is read-only.
  bool Flush(const char* fileName, std::string& error);
  // Forgets the cached copy and its unwritten edits.
  void Discard(const char* fileName);

 private:
  struct Entry {
    TProfileDocument document;
    TProfileFileStamp stamp;    // of the content the document was made from
    TProfileFileStatus status;  // of the file as the latest call found it
    std::vector<TProfileEdit> pending;
  };

  Entry* Current(const char* fileName, TProfileLocation*& where, std::string& error);
  bool RefuseReadOnly(const TProfileLocation& where, const Entry& entry, std::string& error) const;

  std::mutex mutex_;
  TProfilePaths paths_;
  std::map<std::string, Entry> entries_;  // by resolved path
};

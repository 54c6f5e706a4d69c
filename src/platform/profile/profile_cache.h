#pragma once
// The one parsed copy of each profile file, keyed by its resolved path, with
// the program's writes that have not reached the disk yet and the file as the
// program last loaded or flushed it. Standard library only; the profile
// operations hold Mutex() around every use.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile/profile.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/profile_path.h"

// One write of the program, kept so that it can be made again on a newer
// parse of the file.
struct TProfileEdit {
  // CreateFile: the flush makes the file when it does not exist.
  enum class Kind { SetValue, DeleteKey, DeleteSection, CreateFile };
  Kind kind = Kind::SetValue;
  std::string section;
  std::string key;
  std::string value;
  // SetValue of a key the section lacks: the key it goes next to
  // (TProfileWrite::near), and on which side.
  std::string near{};
  bool before = false;

  bool ApplyTo(TProfileDocument& document) const;  // true when it changed (CreateFile never changes it)
};

class TProfileCache {
 public:
  static TProfileCache& Instance();

  std::mutex& Mutex() { return mutex_; }

  // Each call checks the status of the file fileName names once, and reads
  // the file only when that shows a change since it was last read or written.

  // The current content of that file, or null and a reason when the name
  // cannot be resolved or the file exists but cannot be read (or is not
  // 8-bit text). Reads parse the sections they look into, so the document is
  // not const.
  TProfileDocument* Read(const char* fileName, std::string& error);
  // Applies edits to the cached copy, in order, and keeps (moves) those that
  // changed it until the next flush. Refused when the file cannot be read, so
  // that a flush never replaces content it has not seen, when it is
  // read-only, and when a value would end a line of it.
  // made tells how many were taken (those before a refused one).
  bool Apply(const char* fileName, std::span<TProfileEdit> edits, std::size_t& made, std::string& error);
  // Writes the cached copy when it holds unwritten edits, under the write
  // lock and merged into the file as it is on disk then; refused when the
  // file is read-only. The edits stay pending when it fails.
  bool Flush(const char* fileName, std::string& error);
  // What Flush would do now, without writing: before, the file as the flush
  // reads it under the lock; after, the bytes it would write there (before
  // itself when nothing is pending). Fails where the flush would fail before
  // writing. The edits stay pending, merged as the next call would merge them.
  bool Preview(const char* fileName, std::string& before, std::string& after, std::string& error);
  // Drops the unwritten edits; the next call reads the file again. What the
  // program loaded stays known.
  void Discard(const char* fileName);
  // Forgets everything of the file: the next call reads it, and that is what
  // the program has loaded.
  void Forget(const char* fileName);
  // Drops the sections parsed so far, keeping the bytes they came from, when
  // no edit is pending; later reads parse what they look into again.
  void Unparse(const char* fileName);

  // Whether the file on disk is other than the program last loaded or
  // flushed it; false when it cannot be told.
  bool ChangedSinceLoaded(const char* fileName);
  // The file's bytes as the program last loaded or flushed it; null when it
  // did not exist then or cannot be named.
  std::shared_ptr<const std::string> LoadedBytes(const char* fileName);
  // The keys that the unwritten edits change and that another program
  // changed too since the program loaded the file.
  std::vector<TProfileKey> Conflicts(const char* fileName);

 private:
  // What the merge knows of one key the program wrote: its value as the
  // program loaded it, as the program's writes leave it, and as the file on
  // disk has it (nullopt: absent).
  struct Touched {
    TProfileKey name;
    std::optional<std::string> loaded;
    std::optional<std::string> ours;
    std::optional<std::string> theirs;
  };

  struct Entry {
    TProfileDocument document;
    TProfileFileStamp stamp;    // of content the document was made from
    TProfileFileStatus status;  // of the file as the latest call found it
    std::vector<TProfileEdit> pending;
    // The file as the program loaded or last flushed it. Usually the very
    // bytes the document was parsed from; a second copy only once another
    // program changed the file.
    std::shared_ptr<const std::string> loaded;
    bool loadedExists = false;
    std::unique_ptr<TProfileDocument> loadedView;  // parsed from loaded when the document is not
    std::map<std::pair<std::string, std::string>, Touched> touched;  // by folded names
    TProfileFileStamp leftIncomplete;  // a failed write in place of ours, not another program's
    bool stale = false;  // the document must be read again
  };

  Entry* Current(const char* fileName, TProfileLocation*& where, std::string& error);
  // The entry cached for fileName as it is, without looking at the disk.
  Entry* Cached(const char* fileName);
  bool RefuseReadOnly(const TProfileLocation& where, const Entry& entry, std::string& error) const;
  static bool Diverged(const Entry& entry);
  static TProfileDocument& LoadedView(Entry& entry);
  static void NoteTouch(Entry& entry, const TProfileEdit& edit, bool before);
  // Empty, or why one of the program's values could not be placed in the
  // file of the other program (it was left out).
  static std::string Merge(Entry& entry, std::shared_ptr<const std::string> bytes, const std::string& path);
  static void Loaded(Entry& entry, std::shared_ptr<const std::string> bytes, bool exists);
  // Given the file's bytes as read under the lock and its status then.
  using TLockedStep = std::function<TProfileWriteResult(const std::string& disk, const TProfileFileStatus& read)>;
  bool Locked(TProfileLocation& where, Entry& entry, std::string& error, const TLockedStep& step);
  static TProfileWriteResult WriteMerged(TProfileLocation& where, Entry& entry, const TProfileFileStatus& read,
                                         std::string& error);

  std::mutex mutex_;
  TProfilePaths paths_;
  std::map<std::string, Entry> entries_;  // by resolved path
};

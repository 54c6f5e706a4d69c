#pragma once
// What the editor knows of a settings file on disk, so that a save never
// silently undoes another program's writes and never loses the file as it
// was. The profile engine holds the file as loaded or last saved (one copy of
// it in memory); this class asks it, and keeps the files whose backup this
// run already made.
#include <set>
#include <string>
#include <vector>

class vmSettingsFileState {
 public:
  // Before a load: what the profile engine reads of the file (named as the
  // profile operations name it) from now on is what the editor loaded.
  void StartLoad(const char* name);

  // True when the file's bytes on disk are no longer the ones loaded or last
  // saved: another program wrote it. False for any other file.
  bool ChangedOnDisk(const char* name) const;
  // After a save into name (Save As into another file among them): that
  // file is the one whose outside changes a save asks about from now on.
  void NoteSaved(const char* name);

  // During a save, before the flush: the keys that the save changes and that
  // another program changed too, as "[Section] Key".
  static std::vector<std::string> KeysBothChanged(const char* name);

  // Before the first save of a file in this run: keeps the file as it was
  // when loaded (any other file: as it is now) beside it, its extension
  // replaced by .BAK, replacing an older backup atomically. Nothing to keep
  // (no such file yet, or one this run made) is no failure. False with the
  // reason when the backup could not be written.
  bool KeepBackup(const char* name, std::string& why);

  // A file that this run made (Save As to a new name) needs no backup.
  void NoteCreated(const std::string& path);

  // The backup's path for a settings file's path.
  static std::string BackupPathOf(const std::string& path);

 private:
  std::string path_;  // of the file loaded or saved last: absolute, as the profile operations resolve it
  std::set<std::string> backedUp_;
};

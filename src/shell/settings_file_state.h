#pragma once
// What the editor knows of a settings file on disk, so that a save never
// silently undoes another program's writes and never loses the file as it
// was: its bytes as last loaded or saved, and the files whose backup this
// run already made.
#include <set>
#include <string>

class vmSettingsFileState {
 public:
  // Notes the file (named as the profile operations name it) as it is on
  // disk now: after a load and after every save. A file that cannot be read
  // counts as absent.
  void Remember(const char* name);

  // True when the remembered file's bytes on disk are no longer the ones
  // remembered: another program wrote it. False for any other file.
  bool ChangedOnDisk(const char* name) const;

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
  std::string path_;  // absolute, as the profile operations resolve it
  std::string bytes_;
  bool exists_ = false;
  std::set<std::string> backedUp_;
};

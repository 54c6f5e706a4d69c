#pragma once
// Writing a profile file over its own bytes, for where replacing it by a
// rename would change it otherwise (profile_file.h says where). Standard
// library and POSIX.
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile_file.h"

// Syncs a complete copy of the file's old contents beside it (or in the
// temporary directory when its directory refuses new files), writes bytes
// over the file, syncs it and removes the copy; returns the stamp of what was
// written. Failing before the file is touched, or having put the old contents
// back, it says only why; failing with the file perhaps incomplete, it keeps
// the copy and its text names it. Once it has touched the file, written is
// the stamp of the file as it left it, also after a failure.
// When expected is given and the file opened is not that any more (another
// program wrote it), nothing is written and changed is set.
//
// While it rewrites the file it holds a write lock on the file's bytes (an
// open file description lock), which ReadProfileFile waits for: a reader of
// ours never sees the file half rewritten. Any other reader may, for the
// moments of the rewrite: the new contents from the start over the old, then
// the file cut to their length.
bool WriteProfileFileInPlace(const std::string& path, std::string_view bytes, TProfileFileStamp& written,
                             std::string& error, const TProfileFileStamp* expected = nullptr,
                             bool* changed = nullptr);

// The byte lock above, on fd, the file at path: its bytes up to
// kProfileWriterBytes (profile_lock.h), type F_RDLCK or F_WRLCK. A reader
// waits at most ProfileLockWait() and reads anyway after that; the writer
// waits as long for the readers, which hold it only while they read, and
// for a tool's lock on part of the file, telling the wait hook meanwhile.
// Closing fd releases it.
bool LockProfileBytes(int fd, short type, const std::string& path);

// A write in place of the file at path that a killed process left
// unfinished, found by the copy of the old contents that no running flush
// holds, is put right: where the file holds neither those contents nor the
// new ones whole, the old ones are written back, which TakeProfileRepairs
// tells ("<path> had been left half written by a save that was interrupted;
// its old contents were put back"); the copy goes. The writers' lock is taken for it
// unless locked says the caller holds it; a writer holding it now is left to
// do it. False with the reason, the copy kept, when the old contents cannot
// be put back (a user who may not write the file).
bool RepairInterruptedProfileWrite(const std::string& path, bool locked, std::string& error);
// What RepairInterruptedProfileWrite put right on this thread since the last
// call.
std::vector<std::string> TakeProfileRepairs();

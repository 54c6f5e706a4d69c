#pragma once
// Disk side of the profile operations: what a file looks like now, reading it
// whole, and writing it so that the disk always holds its old or its new
// contents. Errors come back as texts naming what was being done and why
// ("cannot write /x/VELMORAW.INI: No space left on device").
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// Enough of a file's identity to tell that it changed since it was read.
struct TProfileFileStamp {
  bool exists = false;
  off_t size = 0;
  std::int64_t modifiedNs = 0;
  dev_t device = 0;
  ino_t inode = 0;

  bool operator==(const TProfileFileStamp&) const = default;
};

// A file's stamp with what decides how it may be written.
struct TProfileFileStatus {
  TProfileFileStamp stamp;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  nlink_t links = 0;
};

// The status of path, with symbolic links followed; an absent file gives a
// stamp with exists false. One system call.
bool StatProfileFile(const std::string& path, TProfileFileStatus& status, std::string& error);
bool StatProfileFile(const std::string& path, TProfileFileStamp& stamp, std::string& error);

// The whole content of path and the stamp of what was read; an absent file
// reads as empty. While a flush rewrites the file in place (and only then) the
// read waits for it, at most ProfileLockWait(), so that it never sees half of
// the new contents; a read never waits for a flush that replaces the file.
bool ReadProfileFile(const std::string& path, std::string& bytes, TProfileFileStamp& stamp, std::string& error);

// Empty when bytes may be the content of a settings file; else why not:
// "<path> is UTF-16 text; this editor reads 8-bit settings files" for a file
// that begins with a UTF-16 or UTF-32 byte-order mark, or whose first line has
// a NUL in every other byte (UTF-16 without a mark).
std::string ProfileEncodingProblem(const std::string& path, std::string_view bytes);

// For a caller that needs the file to be there: the absolute path that name
// names (resolved as the profile operations resolve it) and its whole
// content; false with a reason naming the file ("<path>: no such file") when
// it is absent or cannot be read, or ProfileEncodingProblem's when it is not
// 8-bit text.
bool ReadExistingProfileFile(const char* name, std::string& path, std::string& bytes, std::string& error);
// The same answer without the content: reads no more of the file than tells
// whether it is 8-bit text, so that asking costs the same however large it is.
bool CheckExistingProfileFile(const char* name, std::string& path, std::string& error);

// True when the file that status describes exists and its user may not write
// it: for root, when it has no write bit at all (the classic read-only
// attribute); for anyone else, when the permission bits of the user's class
// refuse writing and the system agrees (an access list may allow it).
bool ProfileFileIsReadOnly(const std::string& path, const TProfileFileStatus& status);

// Writes bytes as the file at path (which names no symbolic link); original is
// the status of path taken just before. Returns the stamp of what was written.
//
// Normally through a temporary file in the same directory, synced and renamed
// over path, with path's permission bits, owner, group, access list and other
// extended attributes. Where that rename would give the file another owner or
// group, break a hard link, or the directory may not be written while the
// file may, where the file has attribute flags (chattr +d, +A...) that a new
// file would not, or where an attribute cannot be copied or the copy would
// gain a permission bit, the file is written in place instead, after a complete copy of its old contents has been synced
// beside it (in the temporary directory when its own refuses new files); the
// copy is removed once the new contents are synced. On failure the old
// contents are in the file, or, where the text says so, in the copy; written
// is then the stamp of the file as the failure left it when the flush had
// touched it, and has exists false otherwise.
//
// Before writing, temporary files of earlier flushes in that directory that no
// running flush holds are removed, so a flush killed part way leaves nothing
// behind for longer than until the next.
bool WriteProfileFile(const std::string& path, std::string_view bytes, const TProfileFileStatus& original,
                      TProfileFileStamp& written, std::string& error);

// WriteProfileFile that first checks, just before the file is replaced or
// touched, that it is still as original describes it; when another program
// changed it meanwhile, nothing is written and the result says so.
enum class TProfileWriteResult { Written, Failed, ChangedMeanwhile };
TProfileWriteResult WriteProfileFileIfUnchanged(const std::string& path, std::string_view bytes,
                                                const TProfileFileStatus& original, TProfileFileStamp& written,
                                                std::string& error);

// ReplaceProfileFile for a file that holds another file's contents (a backup,
// a copy for Save As): it gets the access of the file at model
// (GiveProfileAccessOf), whatever it had.
bool ReplaceProfileFileLike(const std::string& path, std::string_view bytes, const std::string& model,
                            TProfileFileStamp& written, std::string& error);

// Gives the file at fd no wider access than the file at model has: model's
// read and write bits, its group where the user may give it (else no group
// bits), its owner where the user is root, and its access list with the
// group. Any that cannot be given leave the file narrower, never wider.
void GiveProfileAccessOf(int fd, const std::string& model);

// WriteProfileFile for a path whose status the caller has not taken, refused
// ("cannot write <path>: the file is read-only") when ProfileFileIsReadOnly.
bool ReplaceProfileFile(const std::string& path, std::string_view bytes, TProfileFileStamp& written,
                        std::string& error);

// A writer that takes no lock may be in the middle of rewriting a file in
// place, a few bytes at a time. A file whose last change is a write made
// less than kProfileSettleTime ago is read once it has held still that long,
// looked at every kProfileStillLook; a flush of the program's leaves its
// file marked as finished (the fraction of a second of its modification time
// set to one the engine derives from its seconds, which a write leaves only
// by a chance of one in a billion, the time never later than the write), so
// that the next writer reads it at once. True when the file may be read, with
// still the stamp it held still at: a read whose stamp differs read a file
// that another program began to write again meanwhile (it may have cut it
// short a moment before), and waits again. False, with the reason
// (ProfileStillWritingFailure, or ProfileWaitGivenUpFailure when the wait
// hook gave up), when it was still being written at deadline. The wait hook
// (profile.h) is told meanwhile. A file that is absent or not regular is left
// to the reader (still: an absent file's stamp, or the file's).
inline constexpr std::chrono::milliseconds kProfileSettleTime{200};
inline constexpr std::chrono::milliseconds kProfileStillLook{20};
bool WaitUntilProfileFileStill(const std::string& path, std::chrono::steady_clock::time_point deadline,
                               TProfileFileStamp& still, std::string& error);
// How long a read for a write waits for a file to hold still; tests shorten it.
std::chrono::milliseconds& ProfileStillWait();
// "another program kept writing /x/v.ini without a pause of 200 ms; nothing was written"
std::string ProfileStillWritingFailure(const std::string& path);
// Marks the file at fd as a flush of the program's leaves it, and tells a
// file so marked, whose last write was a flush of the program's.
void MarkProfileFileWritten(int fd);
bool ProfileFileMarkedFinished(const struct stat& info);

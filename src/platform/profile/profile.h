#pragma once
// Initialization-file ("profile") operations with their classic names, order
// of parameters and meanings. Standard library only.
//
// A file name without a directory names a file in the settings directory:
// $WINDIR when set, else the current directory; when no file of exactly that
// name exists there, an existing file whose name differs only in letter case
// is used (the first in byte order when several do). A name with a directory
// part is used exactly as given. Section and key names match without regard
// to ASCII letter case; where a file holds a section or a key twice, the first
// is the one read and written.
//
// The format: a line "[name]" begins a section; a line "key=value" in it is an
// entry, key and value without the blanks around them; a line whose first
// non-blank is ';' is a comment. Lines before the first section, comments,
// blank lines and any other lines belong to nobody and are never changed. A
// UTF-8 byte-order mark is not part of the first line and stays in the file.
//
// Line ends: a line ends at LF, and a CR just before the LF is part of its
// line end (CRLF). A CR anywhere else is a byte of the line, and of a value
// that holds it; at either end of a name or a value, and before a line's
// first non-blank, it counts as a blank. A file without any LF whose lines
// end in CR alone is read with CR as its line end. A file's line-end mode is
// decided when it is read, and no edit decides it again: lines added get the
// line end of the file's first line (CR where CR alone ends lines), a value
// holding a CR is refused as a line break where CR ends lines (by a flush too,
// when another program rewrote the file so meanwhile), and a file read with
// LF line ends is never written without an LF. Untouched lines keep their
// bytes, their line ends included. A last line without LF (or with the lone
// CR it had) keeps that end while lines are added after it, the last of them
// ending the file in its place; deleting the file's last line leaves the line
// before it as it was.
//
// What is read: a regular file of at most kProfileFileSizeLimit bytes, of
// 8-bit text. A FIFO, a socket, a device or a directory under the name (also
// at the end of a symbolic link) is refused without being opened for long
// ("<path> is a FIFO, not a settings file"), and so is a larger file ("<path>
// is larger than a settings file may be (64 MiB)"): reads give the defaults,
// and every write and flush fails with that reason. So is a file that is not
// 8-bit text: one that begins with a UTF-16 or UTF-32 byte-order mark, or
// whose first line has a NUL in every other byte or in three of every four
// ("<path> is UTF-16 text; this editor reads 8-bit settings files", UTF-32
// for those), and one whose first 4 KiB hold control bytes that text does not
// (a NUL, an escape...) at least eight times and more than once in sixteen
// bytes: a program or an image ("<path> is not a settings file: it holds
// binary data, not 8-bit text"). A NUL inside a value is a byte of it: a
// reader of C strings gets its part before the NUL, and writing that part
// back leaves the line as it is, NUL and all. Nor is a file written that a
// read would refuse: a flush that would make the file larger than the limit
// fails ("<path> would be larger than a settings file may be (64 MiB);
// nothing was written") and keeps its writes pending.
//
// Each file is parsed once and cached, keyed by its absolute path with symbolic
// links followed. What a file name names is worked out once and kept while the
// name, $WINDIR and the current directory are unchanged (a bare name's letter
// case scan included). Every call then checks the status of the file once,
// comparing its size, modification time and identity with the cached copy's,
// so reads never read the file twice, but a file changed on disk (or a link
// moved to another file) is read again. Writes change the cached copy only;
// WritePrivateProfileString(nullptr, nullptr, nullptr, file) flushes it.
//
// A flush writes a temporary file in the file's directory, syncs it and renames
// it over the file (the target of a symbolic link, not the link), keeping its
// permission bits, owner, group, access list and extended attributes: the disk
// holds either the old file or the new one. Where the rename would give the
// file another owner or group, break a hard link, needs a directory the user
// may not write while the file may be written, where the file has attribute
// flags that a new file would not (chattr +d, +A, ...), or where an attribute
// cannot be copied, the flush writes the file in place instead, after syncing
// a complete copy of the old contents beside it, no more readable than the
// file (its mode, group and access list), removed once the new contents are
// synced; a failure then leaves the old contents in the file or, as the
// reason says, in the copy. A flush never gives the file a permission bit it
// did not have. Each flush first removes the temporary files that killed
// flushes left in that directory (ones that a running flush holds are locked
// and stay). A flush with no unflushed writes leaves the file alone. A new
// file gets CRLF line ends; lines added to a file get its first line's line
// end. After a flush the cached copy is what a fresh read of the file gives.
//
// Several writers at once. The engine is in the editor, in quorvane-settings
// and in the tests, and any number of them may write one file at the same
// time, beside the host product and other programs that know nothing of it.
// - Every flush takes an exclusive lock of the file: the kernel's flock on the
//   settings file itself (on its directory while the file does not exist),
//   and a POSIX record lock of the kind that other tools take on a file they
//   rewrite (Python's fcntl.lockf, crudini), an open file description lock
//   that no other descriptor of the program's can drop, on the bytes beyond
//   2^62, which the whole-file locks of those tools cover and the program's
//   readers do not lock: those tools and the program's writers exclude each
//   other. The kernel drops both with their process, so a killed writer never
//   blocks anyone, and no lock file is needed beside the settings file.
// - A writer waits for the lock blocked in the kernel, so that waiting
//   writers take it in turn as soon as it is let go, about ten seconds at
//   most, telling the thread's wait hook (SetPrivateProfileWaitHook) about
//   every 50 ms. If it stays taken, the flush fails with "another program is
//   writing <path>", writes nothing, and keeps its writes pending.
// - Once granted, and again right before it replaces or rewrites the file,
//   the flush checks that the file it locked is still the file the name
//   leads to: a flush by rename, or another program renaming a file over the
//   name, puts a new file there, which it then locks in its turn.
// - Under the lock the flush reads the file as it is on disk now and merges
//   the program's writes into it: a key the program's writes leave as the
//   program loaded it (the value it last read, or the key absent as it was)
//   keeps what the other program made of it; a key both changed gets the
//   program's value; every line the program did not write is the other
//   program's. So writers that take the lock never lose each other's changes,
//   on the rename path and in place alike.
// - A file whose last change is a write less than 200 ms ago (another
//   program may be in the middle of rewriting it) is read for a flush, or by
//   a caller that needs the whole file (ReadExistingProfileFile) or asks
//   whether it can be loaded (CheckExistingProfileFile), only once
//   it has held still that long; after 5 s the flush fails with "another
//   program kept writing <path> without a pause of 200 ms; nothing was
//   written". A flush of the program's leaves its file marked as finished
//   (the fraction of a second of its modification time is one the engine
//   derives from its seconds), so that the next writer reads it at once.
// - A flush rewriting a file in place that is killed part way leaves the
//   copy of the old contents beside it (profile_side_file.h); the next read
//   or flush of the file puts them back (TakePrivateProfileRepairs).
// - Reading never waits for the lock. Only while a flush rewrites a file in
//   place does a read of ours wait for it (a few milliseconds), so it never
//   sees half a file, and for a tool's record lock of the whole file; a
//   program that does not take part in the locking may see the new contents
//   written over the start of the old ones, the file cut to their length at
//   the end.
// - What a writer that takes no lock (the host product, a text editor) can
//   still lose. The flush reads the file once it has held still (and the
//   file that held still: one written again since it was looked at is
//   waited for again, however short the writer's pause), merges into
//   what it read, and checks the file again just before it replaces or
//   rewrites it, reading and merging again when it changed (a few times, then
//   "another program kept changing <path> while it was being written;
//   nothing was written"). Such a writer loses a change only when it makes
//   it in the moment between that last check and the rename or the rewrite
//   (its bytes go to the file the rename replaces, or are written over);
//   when it rewrites the file in place while a flush rewrites it in place too
//   (a hard link, another owner's file, a folder the user may not write,
//   attribute flags), where the two writes mix; and when it pauses for longer
//   than 200 ms in the middle of rewriting the file, which the flush may then
//   take for whole: the lines it had not written again yet are lost, and the
//   rest of its writing goes to the replaced file. A writer that reads the
//   file and writes it back whole without the lock loses nothing of its own
//   so, but undoes what a flush of ours wrote between its read and its write.
// - The program's view: the file as it was when the program first read it
//   (after ReloadPrivateProfile, when it last loaded it) or last flushed it.
//   PrivateProfileChangedOnDisk tells whether the file is other than that
//   view, GetPrivateProfileLoadedBytes hands the view's bytes out (the engine
//   holds one copy of the file while nobody else changes it), and
//   GetPrivateProfileConflicts names the keys that both the pending writes and
//   another program changed.
//
// A file that its user may not write (for root, one without any write bit, the
// classic read-only attribute) is never written: writes and flushes fail with
// the reason "cannot write <path>: the file is read-only".

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The largest file the profile operations read, and so write: far more than
// any settings file holds, little enough that a large file costs a few times
// its size in memory.
inline constexpr std::size_t kProfileFileSizeLimit = std::size_t{64} << 20;

// The value of key in section as a signed decimal integer (optional minus
// sign, then digits; reading stops at the first other character, so an empty
// or non-numeric value gives 0; values beyond the range of int give its
// nearest limit), or defaultValue when the file, the section or the key is
// absent.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* fileName);

// With a key: copies the key's value (blanks around it removed) into buffer,
// at most size - 1 characters and a NUL, or defaultValue when absent (a null
// default is empty); returns the number of characters copied.
// With key null: copies the names of all keys of the section, each followed by
// a NUL, the list ended by one more NUL; a list that does not fit is cut (the
// last name that fits only in part is truncated) and still ends with two NULs,
// and size - 2 is returned. A name holding a NUL cannot be told apart in such
// a list and is left out. When the section is absent, defaultValue is copied
// instead. With section null: the names of all sections, in the same form.
// A null buffer or a size below 1 copies nothing and returns 0.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName);

// With section, key and value: creates or replaces the entry (in place when the
// key exists, changing only the value's bytes; otherwise after the section's
// last line that is neither blank nor a comment, the section at the end of the
// file, the file created by the next flush). The value is written as given;
// reads remove the blanks around it, so one with blanks at either end reads
// back without them, and a value that differs from the key's current one only
// in such blanks leaves the entry as it is. With value null: deletes the key.
// With key null: deletes the section's header and lines up to its last line
// that is neither blank nor a comment. With section, key and value all null:
// flushes the cached copy of fileName to disk.
// Returns false, and leaves the cached copy unchanged, when a name or value
// would change the file's structure or a name would not read back as written
// (an LF or NUL anywhere; a CR in a section or key; an empty section or key;
// blanks at either end of a section or key; ']' in a section name; '=' in a
// key or a key beginning with '[' or ';'), when the file exists but cannot be
// read or is not 8-bit text (writing to it would lose what it holds), when it
// is read-only, when the flush fails, and when the flush cannot get the lock.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

// Whole sections at the cost of one call, for a caller that reads or rewrites
// all keys of a section: each call checks the file once however many keys it
// handles.

struct TProfileEntry {
  std::string key;
  std::string value;
};

// The keys of section as GetPrivateProfileString with key null lists them (in
// file order, none cut, a key that is there twice listed twice), each with the
// value GetPrivateProfileString would read for it, whole (so a key listed
// twice gets the first one's value both times). Empty when the file or the
// section is absent or the section has no keys. The caller owns the entries.
std::vector<TProfileEntry> GetPrivateProfileEntries(const char* section, const char* fileName);

// Every line of section that pairs a key with a value, in file order, each
// with its own key and value (blanks around them removed): the entries,
// later copies of a key, and lines that no call can name (an empty key, a
// key holding a NUL), which every write leaves alone. For checking a section
// line by line; the settings themselves are read through the calls above.
std::vector<TProfileEntry> GetPrivateProfileSectionLines(const char* section, const char* fileName);

struct TProfileWrite {
  const char* key;
  const char* value;  // null deletes the key
  // Where a key the section does not hold yet goes: right after the line of
  // the key near names (its first line), or right before that line when
  // before is set; where WritePrivateProfileString puts it when near is null
  // or the section lacks it. A key the section holds is replaced in place.
  // A flush that merges the writes into a file another program changed
  // places the key the same way there.
  const char* near = nullptr;
  bool before = false;
};

// The same as WritePrivateProfileString(section, write.key, write.value,
// fileName) for each of writes in turn, stopping at the first refused; the
// strings are only read during the call. Returns how many were made: fewer
// than writes.size() means writes[result] was refused, for the reason
// GetProfileErrorText gives.
std::size_t WritePrivateProfileStrings(const char* section, std::span<const TProfileWrite> writes,
                                       const char* fileName);

// True when WritePrivateProfileString takes key as a key's name (by the rules
// above); false for null. A caller that deletes and rewrites the keys it has
// listed leaves those it could not write back alone.
bool IsWritableProfileKey(const char* key);

// Empty when WritePrivateProfileString takes section with key and value (key
// or value may be null, as there) by the rules above; otherwise the reason it
// would give ("the key contains '='"). For a caller that checks names and
// values it is given before it writes any of them.
std::string ProfileWriteRefusal(const char* section, const char* key, const char* value);

// Makes the next flush of fileName create the file, empty but for the writes
// pending then, when it does not exist; nothing when it exists (or another
// program makes it first). A flush with nothing else pending then writes the
// empty file. False, with the reason, where a write to fileName is refused.
bool CreatePrivateProfile(const char* fileName);

// What flushing fileName would do now, with nothing written: before, the file
// as the flush reads it (under its lock, empty when the file is not there);
// after, the bytes the flush would put there, the writes merged into before
// as the flush merges them (before itself when no write is pending). False,
// with the reason GetProfileErrorText gives, where the flush would fail
// before writing. The pending writes and the program's view stay; a caller
// that only wanted to see drops the writes then.
bool PreviewPrivateProfileFlush(const char* fileName, std::string& before, std::string& after);

// Drops the writes to fileName not yet flushed, so that nothing of them
// reaches the file later; the next call reads the file again. The program's
// view of the file stays. The saver calls it after a failed save.
void DiscardPrivateProfileChanges(const char* fileName);

// Forgets all that is cached of fileName, its pending writes and the program's
// view included: the file as the next call reads it is what the program has
// loaded. For a program that (re)loads its settings from the file.
void ReloadPrivateProfile(const char* fileName);

// Lets the engine drop what it parsed of fileName to answer the reads so far,
// and hands the memory freed back to the system. Nothing else changes: the
// bytes and the program's view stay, and later calls parse the sections they
// need again. Does nothing while writes to the file are pending. For a program
// that has read all it keeps of a large file.
void ReleasePrivateProfileParse(const char* fileName);

// False with the reason when fileName exists but cannot be read, or is not
// 8-bit text (then every write to it fails with that reason); true when it
// can be read or does not exist.
bool CheckPrivateProfileFile(const char* fileName, std::string& why);

// True when the file on disk is other than the program's view of it: another
// program changed, created or removed it since the program loaded or last
// flushed it. False when it cannot be read.
bool PrivateProfileChangedOnDisk(const char* fileName);

// The bytes of the program's view of fileName, shared, never changed; null
// when the file did not exist then.
std::shared_ptr<const std::string> GetPrivateProfileLoadedBytes(const char* fileName);

// The keys that the pending writes to fileName change and that another
// program changed differently since the program's view: on a flush they get
// the program's values.
struct TProfileKey {
  std::string section;
  std::string key;
};
std::vector<TProfileKey> GetPrivateProfileConflicts(const char* fileName);

// What the profile operations put right on the calling thread since the last
// call: a save of another process, killed while it rewrote a file in place,
// had left the file half written beside the copy of its old contents it
// kept; the next operation that reads the file from disk (or its flush) puts
// those contents back under the writers' lock, removes the copy, and tells it
// here ("<path> had been left half written by a save that was interrupted;
// its old contents were put back"). Where they cannot be put back (a user
// who may not write the file), the file is refused with the reason, which
// names the copy: reads give the defaults, writes fail.
std::vector<std::string> TakePrivateProfileRepairs();

// Told while a flush on the calling thread waits: for the lock that another
// writer holds, or for a file that another program is writing to hold still.
// Called about every 50 ms (kProfileWaitStep) with the file's absolute path,
// the first time as soon as the flush finds it must wait; answering false
// gives up, and the flush fails with "the wait for another program to finish
// writing <path> was given up; nothing was written", its writes kept
// pending. The hook may let windows paint and timers run, but must not call
// the profile operations. Set for the calling thread; returns the hook it
// replaces; an empty one removes it.
using TProfileWaitHook = std::function<bool(const char* path)>;
TProfileWaitHook SetPrivateProfileWaitHook(TProfileWaitHook hook);

// The reason of the last failed WritePrivateProfileString on this thread, in
// words fit for a message box ("cannot write /x/VELMORAW.INI: No space left on
// device", "the value contains a line break"); empty after a call that
// succeeded. A failed flush leaves the file as it was, but for one case: a
// write in place that failed and could not put the old contents back; the
// reason then holds kProfileFileMayBeIncomplete and names where they are.
const char* GetProfileErrorText();
inline constexpr const char* kProfileFileMayBeIncomplete = "the file may be incomplete";

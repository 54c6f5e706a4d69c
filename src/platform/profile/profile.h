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
// Each file is parsed once and cached, keyed by its absolute path with symbolic
// links followed. Every call compares the file's size, modification time and
// identity with the cached copy's, so reads never read the file twice, but a
// file changed on disk is read again. Writes change the cached copy only;
// WritePrivateProfileString(nullptr, nullptr, nullptr, file) flushes it. When
// the file changes on disk while the cache holds unflushed writes, the file is
// read again and those writes are made once more on its new content: lines the
// other writer changed survive, and a key both wrote gets the program's value.
//
// A flush writes a temporary file in the file's directory, syncs it and renames
// it over the file (the target of a symbolic link, not the link), keeping its
// permission bits and, where allowed, its owner: the disk holds either the old
// file or the new one. A flush with no unflushed writes leaves the file alone.
// A new file gets CRLF line ends; lines added to a file get its first line's
// line end; a file without a final newline still ends without one.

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
// and size - 2 is returned. When the section is absent, defaultValue is copied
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
// (a line break or NUL anywhere; an empty section or key; blanks at either end
// of a section or key; ']' in a section name; '=' in a key or a key beginning
// with '[' or ';'), when the file exists but cannot be read (writing to it
// would lose what it holds), or when the flush fails.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

// Drops the cached copy of fileName with any writes not yet flushed, so that
// nothing of them reaches the file later; the next call reads the file again.
// The saver calls it after a failed save.
void DiscardPrivateProfileChanges(const char* fileName);

// The reason of the last failed WritePrivateProfileString on this thread, in
// words fit for a message box ("cannot write /x/VELMORAW.INI: No space left on
// device", "the value contains a line break"); empty after a call that
// succeeded.
const char* GetProfileErrorText();

#pragma once
// Initialization-file ("profile") operations with their classic names, order
// of parameters and meanings. Standard library only.
//
// A file name without a directory names a file in the settings directory:
// $WINDIR when set, else the current directory; when no file of exactly that
// name exists there, an existing file whose name differs only in letter case
// is used. Section and key names match without regard to letter case.
//
// Each file is parsed once and cached; the cache is checked against the file's
// size and modification time, so reads never touch the disk twice. Writes
// change the cached copy only; WritePrivateProfileString(nullptr, nullptr,
// nullptr, file) flushes it to disk atomically. Every line the program does
// not own survives a flush byte for byte.

// The value of key in section as a signed decimal integer (optional minus
// sign, then digits; reading stops at the first other character), or
// defaultValue when the file, the section or the key is absent.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* fileName);

// With a key: copies the key's value (blanks around it removed) into buffer,
// at most size - 1 characters and a NUL, or defaultValue when absent; returns
// the number of characters copied.
// With key null: copies the names of all keys of the section, each followed by
// a NUL, the list ended by one more NUL; a list that does not fit is cut (the
// last name that fits only in part is truncated) and still ends with two NULs,
// and size - 2 is returned. When the section is absent, defaultValue is copied
// instead.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName);

// With section, key and value: creates or replaces the entry (in place when the
// key exists; otherwise at the end of the section, the section at the end of
// the file, the file created when absent). With value null: deletes the key.
// With key null: deletes the whole section. With section, key and value all
// null: flushes the cached copy of fileName to disk. Returns false, and leaves
// the cached copy unchanged, when a name or value would change the file's
// structure (a line break or NUL anywhere, '=' in a key, ']' in a section
// name, blanks around a key) or when the flush fails.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

// The reason of the last failed WritePrivateProfileString on this thread, in
// words fit for a message box ("Permission denied", "No space left on device",
// "the value contains a line break"); empty after a call that succeeded.
const char* GetProfileErrorText();

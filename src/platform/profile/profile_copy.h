#pragma once
// A new settings file made from the one being edited, for saving under
// another name: every line of the old file comes along, not only the keys
// the program writes. Standard library and POSIX.
#include <string>

// When targetName names no file yet, creates it holding the bytes of
// sourceName as they are on disk (an empty file when sourceName is null or
// names no file), durably, and sets createdPath to the absolute path made.
// When targetName names a file already, leaves it alone and createdPath
// empty: the save writes into it. Both names are resolved as the profile
// operations resolve them. Returns false with a reason fit for a message box
// ("cannot read /x/VELMORAW.INI: Is a directory") when the source cannot be
// read or the target cannot be made; nothing is left behind then.
bool CreateProfileCopy(const char* sourceName, const char* targetName, std::string& createdPath,
                       std::string& error);

// Removes a file that CreateProfileCopy made, with anything the profile
// operations cached of it, after the save into it failed.
void RemoveProfileCopy(const std::string& createdPath);

#pragma once
// Which file a profile operation's file name names. Standard library and POSIX.
#include <string>

// The absolute path of the file that fileName names, with symbolic links
// followed, so that every spelling of one file shares one cached copy and a
// flush replaces a link's target rather than the link.
//
// A name without a directory lies in $WINDIR when set and not empty, else in
// the current directory; when no entry of exactly that name is there, an
// existing one whose name differs only in ASCII letter case is used (the first
// in byte order when there are several), because the files come from a system
// that ignores case. A name with a directory part is taken as given: it comes
// from a file dialog, whose overwrite question is asked about the exact name.
// Returns false and a reason when the name is empty or its directory cannot be
// resolved.
bool ResolveProfilePath(const char* fileName, std::string& path, std::string& error);

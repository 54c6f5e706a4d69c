#pragma once
// Where the program's own files lie: beside the executable (a build tree, or
// a copy of the program with its files next to it) or in an install prefix,
// the directory above the executable's bin directory. Standard library only.
//
// Only these directories are ever looked in; never the current directory or
// a search path, so a file planted there is never taken for the program's.
#include <string>
#include <string_view>
#include <vector>

// The directory of the running executable, without a trailing slash; empty
// when its path cannot be read.
std::string ExecutableDirectory();

// The install prefix the executable runs from: its directory less the
// install layout's bin directory. Empty when the executable does not lie in
// such a directory.
std::string InstallPrefix();

// Where a data file of the program (the help file) is looked for, in order:
// beside the executable, then the prefix's share/quorvane.
std::vector<std::string> DataFileDirectories();

// The full path of the first regular file called name in those directories;
// empty when none holds one or name is not a plain file name.
std::string FindDataFile(std::string_view name);

// directory + '/' + name, without doubling a slash.
std::string JoinPath(std::string_view directory, std::string_view name);

// True for a non-empty name without a directory part ('/', '\\') or "..".
bool IsPlainFileName(std::string_view name);

#pragma once
// The classic file dialog filter list and the name rules of the Open and Save
// As dialogs. Standard library only.
//
// A filter list is "Description|patterns|Description|patterns|...": pairs of
// fields split on '|', the last '|' optional. Patterns are separated by ';'
// and match file names without regard to letter case.
#include <string>
#include <string_view>
#include <vector>

struct TFileFilter {
  std::string description;
  std::vector<std::string> patterns;
};

// The filters of a list, in order; a description without patterns (an odd
// field count) is dropped, as are pairs whose description and patterns are
// both empty.
std::vector<TFileFilter> ParseFilterList(std::string_view filter);

// '*' matches any run of characters, '?' any one character; ASCII letters
// match in either case.
bool MatchesPattern(std::string_view pattern, std::string_view fileName);

// The last component of a path (after the last '/').
std::string_view FileTitleOf(std::string_view path);

// path with "." and defaultExt appended when its last component has no
// extension (no '.'); otherwise, or when defaultExt is empty, path unchanged.
// A leading '.' of defaultExt is ignored.
std::string WithDefaultExtension(std::string_view path, std::string_view defaultExt);

// True when the text holds a wildcard, so that the dialog takes it as a
// filter rather than as a file name.
bool HasWildcard(std::string_view text);

#pragma once
// Whether the file a path setting names is on this machine, for a warning
// beside the path while it is edited. Only what can be told here is told:
// a path in the host's own notation (a drive letter, a backslash) names a
// file on a machine of the host's kind, and a relative path depends on the
// directory the host runs in, so neither is looked at. Never a reason to
// refuse a value. Standard library only.
#include <string_view>

enum class vmPathState {
  NotChecked,  // empty, in the host's notation, relative, or not to be looked at
  Present,     // something is there
  Missing,     // nothing is there
};

// The path is taken as the settings file will read it back: without the
// blanks around it, and in the file's Windows-1252, which is converted to the
// UTF-8 of this system's file names before it is looked for (the 8-bit form
// as it stands is looked for too, for names made in it).
vmPathState CheckPathHere(std::string_view path);

#pragma once
// The help engine of the window system.
#include <cstdint>

class TWindow;

// Asks the help engine for help from helpFile on behalf of owner:
//   HELP_CONTEXT     the topic whose context number is data;
//   HELP_INDEX       the file's index topic;
//   HELP_HELPONHELP  the file's topic on using help;
//   HELP_QUIT        close the help window (helpFile and data are not used).
// The help window is one per process and not modal; each request reuses it.
// A help file named without a directory is looked for next to the executable
// only, never in the current directory. A context number that no topic has
// shows the index topic, saying so.
//
// Returns true when the request was carried out (the help window shows a
// topic, or is closed); false, leaving the window as it was, when the file is
// missing, cannot be read or is not a valid help file (a message box owned by
// owner says why), the command is unknown, or no application object exists.
bool WinHelp(TWindow* owner, const char* helpFile, unsigned command, std::uintptr_t data);

#pragma once
// The commands that only read the settings file: show, get and check, each
// as text or, with --json, in its JSON form. Standard library, the settings
// code and the profile part.
#include "cli/tool_run.h"

// Every setting by page with its value, "(default)" where the file lacks the
// key, and the application table.
int ShowCommand(vmToolRun& run);
// The value that applies; with --stored what the file holds, status
// kExitAbsent when it lacks the key.
int GetCommand(vmToolRun& run);
// The editor's load warnings; status kExitRefused when there is any.
int CheckCommand(vmToolRun& run);

#pragma once
// The commands that write fixed settings: set, unset and apply, and the one
// write every writing command ends with. Standard library, the settings code
// and the profile part.
#include "cli/settings_edit.h"
#include "cli/tool_run.h"

int SetCommand(vmToolRun& run);
// Removes keys, every copy of each; AppTable/NAME removes an entry.
int UnsetCommand(vmToolRun& run);
// An INI fragment's settings and entries, and --unset's removals, in one
// write.
int ApplyCommand(vmToolRun& run);

// Makes edit as one change of the settings file, or as none: says on
// standard error which load warnings of the lines it writes apply, and
// reports as --json, --verbose and --dry-run ask.
int WriteEdit(vmToolRun& run, const vmSettingsEdit& edit);

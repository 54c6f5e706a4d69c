#pragma once
// The app commands: the application table listed, and one calling
// application added, changed, renamed or removed. Each writes only the
// entries it names, through the editor's table step, so that several run at
// once never undo each other. Standard library and the settings code.
#include "cli/tool_run.h"

// One calling application a line, as the page lists them: name, code,
// keystrokes and action, separated by tabs.
int AppListCommand(vmToolRun& run);
int AppAddCommand(vmToolRun& run);
int AppSetCommand(vmToolRun& run);
int AppRenameCommand(vmToolRun& run);
int AppRemoveCommand(vmToolRun& run);

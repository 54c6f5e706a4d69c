#pragma once
// The usage text of quorvane-settings (--help): what the program does, each
// command's lines from the command table, the details of a calling
// application, the options, the values and the exit statuses. Standard
// library only.
#include <string>

const std::string& ToolUsage();

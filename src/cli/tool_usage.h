#pragma once
// The usage text of quorvane-settings (--help): what the program does, each
// command's lines from the command table, the details of a calling
// application, the options, the values and the exit statuses; and the help
// of one command (get --help), with only what that command takes. Standard
// library only.
#include <string>
#include <vector>

const std::string& ToolUsage();

// The help of the command that words name, or of the commands whose names
// begin with them (app: every app command); empty when there is none.
std::string CommandHelp(const std::vector<std::string>& words);

#pragma once
// quorvane-settings: the editor's settings from the command line, for
// administrators and configuration management that look after many
// workstations. It reads and writes through the same settings code and
// profile engine as the editor, checks every value as the page that shows it
// would take it, and refuses what would not read back as given. A command
// checks everything before it writes, and writes once or not at all; one
// that changes nothing leaves the file untouched.
//
// This is the program's front: the options taken apart, --help and
// --version, the command found in the command table (tool_commands.h) and
// run, and output that could not be written turned into a failure.
// Standard library only.
#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/json_forms.h"

class vmSettingsTool {
 public:
  static constexpr int kDone = kExitDone;
  static constexpr int kRefused = kExitRefused;
  static constexpr int kFileFailed = kExitFailed;
  static constexpr int kAbsent = kExitAbsent;
  static constexpr int kJsonFormat = ::kJsonFormat;

  vmSettingsTool(std::ostream& out, std::ostream& err, std::istream& in = std::cin) : out_(out), err_(err), in_(in) {}

  // Runs one command line (the words after the program's name). Output that
  // cannot be written makes the status kFileFailed.
  int Run(const std::vector<std::string>& args);

  static const std::string& Usage();

 private:
  // The status of the command line, and whether it changed the file.
  int RunCommand(const std::vector<std::string>& args, bool& committed);

  std::ostream& out_;
  std::ostream& err_;
  std::istream& in_;
};

#pragma once
// The editor's command line: quorvane [-platform NAME] [TOOLKIT OPTIONS]
// [FILE], --help, --version. The toolkit's standard options (-style NAME,
// -style=NAME, -platformtheme NAME, -reverse, ..., with one dash or two, as
// the toolkit takes them) are handed to the toolkit as they were given.
#include <string>
#include <vector>

struct vmCommandLine {
  enum class Action { Run, Help, Version, Refused };

  Action action = Action::Run;
  std::string file;      // the settings file named, empty for VELMORAW.INI
  std::string platform;  // the toolkit's platform asked for (-platform NAME), empty for its own choice
  std::string message;   // why the command line was refused
  std::vector<std::string> toolkitOptions;  // the toolkit's own options, each with its value, in order
};

// The words after the program's name.
vmCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
const char* CommandLineUsage();

// A file named on the command line must exist and be readable: an editor
// that silently started empty on a mistyped name would create that file on
// the first save. False with a reason naming the file otherwise.
bool CheckStartFile(const std::string& name, std::string& why);

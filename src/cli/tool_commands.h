#pragma once
// The command table of quorvane-settings: one row per command, with the
// words that name it, the arguments and options it takes, its lines of the
// usage text and the function that runs it. Standard library only.
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "cli/tool_run.h"

// The options a command takes beside --file and --json.
enum vmCommandTakes : unsigned {
  kTakesNoMore = 0,
  kTakesWriteOptions = 1 << 0,  // --dry-run, --verbose, --create
  kTakesDetails = 1 << 1,       // --code, --keys, --action
  kTakesStored = 1 << 2,        // --stored
  kTakesUnsets = 1 << 3,        // --unset KEY
  kTakesAnyKey = 1 << 4,        // --any-key
  kTakesKeys = 1 << 5,          // not an option: its arguments or input name keys (Section/Key)
};

inline constexpr std::size_t kAnyWords = std::numeric_limits<std::size_t>::max();

struct vmToolCommand {
  const char* name;  // the words that name it, one blank apart: "show", "app add"
  const char* form;  // its arguments, for a refusal: "set KEY VALUE [KEY VALUE]..."
  // How many words the command line holds for it, its name's included.
  std::size_t leastWords, mostWords;
  unsigned takes;     // vmCommandTakes
  const char* usage;  // its lines under "Commands:" of the usage text
  int (*run)(vmToolRun& run);
};

std::span<const vmToolCommand> ToolCommands();

// The command that words name: their first words are its name. Null when
// none.
const vmToolCommand* CommandNamed(const std::vector<std::string>& words);
// The commands whose names begin with words and go on beyond them ("app":
// the app commands).
std::vector<const vmToolCommand*> CommandsBeginningWith(const std::vector<std::string>& words);

// The command that the run's words name, or null with the refusal said and
// status set.
const vmToolCommand* FindToolCommand(vmToolRun& run, int& status);

// Refuses arguments beyond those the command takes and options it does not.
int CheckCommandLine(vmToolRun& run, const vmToolCommand& command);

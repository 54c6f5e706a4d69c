#include "cli/tool_usage.h"

#include "cli/tool_commands.h"

namespace {

constexpr const char* kAbout =
    "Usage: quorvane-settings [OPTIONS] COMMAND [ARGUMENTS]\n"
    "\n"
    "Reads and changes the settings that the Quorvane editor edits, checked as its pages\n"
    "check them. The file is VELMORAW.INI unless --file names another; a name without a\n"
    "directory is looked for in $WINDIR, else in the current directory (a name differing\n"
    "only in letter case is used when no file of exactly that name exists). It must exist.\n"
    "A command checks everything before it writes and writes once or not at all; one that\n"
    "changes nothing leaves the file untouched.\n"
    "\n"
    "Commands:\n";

constexpr const char* kDetailsAndOptions =
    "\n"
    "KEY is Section/Key, for example Integration/AutoLoad.\n"
    "\n"
    "Details of a calling application:\n"
    "  --code CODE          application code, at most 7 characters, no comma\n"
    "  --keys KEYSTROKES    keystrokes that open its file dialog, at most 19, no comma\n"
    "                       (a new entry gets %FO)\n"
    "  --action ACTION      prompt, profile or caller (a new entry gets prompt)\n"
    "\n"
    "Options (before or after the command):\n"
    "  -f, --file FILE  the settings file\n"
    "  --stored         get: only what the file holds; status 3 when it lacks the key\n"
    "  --dry-run        writes nothing: prints the lines that would change as a unified diff,\n"
    "                   after every check the write would make\n"
    "  --json           prints JSON (every form is described in quorvane-settings(1))\n"
    "  --verbose        a writing command says whether it changed the file\n"
    "  -h, --help       prints this text\n"
    "  --version        prints the version\n"
    "  --               ends the options, for a value that begins with - (a negative number\n"
    "                   needs none)\n"
    "\n"
    "Values: OpenButtons, NewButtons and SaveAsButtons take -1 (every button) or a sum of\n"
    "the buttons' values; the yes/no settings YES or NO in any letter case; Header/Footer\n"
    "HEADER, FOOTER or NEITHER; paths at most as long as their page stores them; templates\n"
    "the host's field codes, with %% @@ [[ ]] ^^ for a literal % @ [ ] ^. No value may have\n"
    "blanks at either end or hold a control character: the file would not give it back.\n"
    "MS Word/UseDocType writes no as FALSE, as its page does. A value that reads as the\n"
    "file's (no for FALSE, footer for FOOTER) leaves the file's word as it is.\n"
    "\n"
    "Exit status: 0 done; 1 refused input, nothing written (check: the file has warnings);\n"
    "2 the file, the host libraries or the output failed; 3 get --stored: no such key in\n"
    "the file.\n";

std::string Assembled() {
  std::string text = kAbout;
  for (const vmToolCommand& command : ToolCommands()) text += command.usage;
  return text + kDetailsAndOptions;
}

}  // namespace

const std::string& ToolUsage() {
  static const std::string text = Assembled();
  return text;
}

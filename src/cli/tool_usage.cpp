/*
 * Builds the help texts by joining fixed blocks with the usage lines of the command table. The
 * whole help takes every command and every option; the help of one command or a group joins the
 * takes bits of its commands and uses them to choose the blocks and option rows to show. An
 * option's text is therefore written once, in kOptions, and serves both kinds of help.
 */
#include "cli/tool_usage.h"

#include "cli/tool_commands.h"

namespace {

constexpr const char* kAbout =
    "Usage: quorvane-settings [OPTIONS] COMMAND [ARGUMENTS]\n"
    "\n"
    "Reads and changes the settings that the Quorvane editor edits, checked as its pages\n"
    "check them. The file is VELMORAW.INI unless --file names another; a name without a\n"
    "directory is looked for in $WINDIR, else in the current directory (a name differing\n"
    "only in letter case is used when no file of exactly that name exists). It must exist,\n"
    "unless a writing command is given --create.\n"
    "A command checks everything before it writes and writes once or not at all; one that\n"
    "changes nothing leaves the file untouched.\n"
    "\n"
    "Commands:\n";

constexpr const char* kKeys =
    "\n"
    "KEY is Section/Key, for example Integration/AutoLoad.\n";

constexpr const char* kDetails =
    "\n"
    "Details of a calling application:\n"
    "  --code CODE          application code, at most 7 characters, no comma\n"
    "  --keys KEYSTROKES    keystrokes that open its file dialog, at most 19, no comma\n"
    "                       (a new entry gets %FO)\n"
    "  --action ACTION      prompt, profile or caller (a new entry gets prompt)\n";

// The options, each with the commands that take it (vmCommandTakes; 0 for
// every command, kProgramOnly for the program's whole help only).
constexpr unsigned kProgramOnly = 1u << 31;

struct TOptionHelp {
  // A row is shown when it shares a bit with the mask asked for; 0 shares none, so OptionsFor
  // tests for it separately.
  unsigned takes;
  const char* lines;
};

// The rows appear in the help in this order. kProgramOnly is bit 31, clear of the vmCommandTakes
// bits 0 to 5, so no command's own mask brings up --version.
constexpr TOptionHelp kOptions[] = {
    {0, "  -f, --file FILE  the settings file (also --file=FILE)\n"},
    {kTakesStored, "  --stored         get: only what the file holds; status 3 when it lacks the key\n"},
    {kTakesAnyKey,
     "  --any-key        keys the editor does not own as well (Velmora/Server): read and\n"
     "                   written as given, refused only where the file cannot hold them\n"},
    {kTakesWriteOptions, "  --create         makes the file when it is missing, in the same write\n"},
    {kTakesWriteOptions,
     "  --dry-run        writes nothing: prints the lines that would change as a unified diff,\n"
     "                   after every check the write would make\n"},
    {0, "  --json           prints JSON (every form is described in quorvane-settings(1))\n"},
    {kTakesWriteOptions, "  --verbose        a writing command says whether it changed the file\n"},
    {0, "  -h, --help       prints this text; after a command, that command's help\n"},
    {kProgramOnly, "  --version        prints the version\n"},
    {0,
     "  --               ends the options, for a value that begins with - (a negative number\n"
     "                   needs none)\n"},
};

constexpr const char* kValuesAndStatus =
    "\n"
    "Values: OpenButtons, NewButtons and SaveAsButtons take -1 (every button) or a sum of\n"
    "the buttons' values; the yes/no settings YES or NO in any letter case; Header/Footer\n"
    "HEADER, FOOTER or NEITHER; paths at most as long as their page stores them; templates\n"
    "the host's field codes, with %% @@ [[ ]] ^^ for a literal % @ [ ] ^. No value may have\n"
    "blanks at either end or hold a control character: the file would not give it back.\n"
    "MS Word/UseDocType writes no as FALSE, as its page does. A value that reads as the\n"
    "file's (no for FALSE, footer for FOOTER) leaves the file's word as it is. Arguments\n"
    "are UTF-8; the file holds them in its code page, Windows-1252.\n"
    "\n"
    "Exit status: 0 done; 1 refused input, nothing written (check: the file has warnings);\n"
    "2 the file, the host libraries or the output failed; 3 get --stored, or get --any-key\n"
    "of a key the editor does not own: no such key in the file.\n";

// With kTakesStored | kTakesKeys (4 + 32 = 36) the text holds --stored and the rows marked 0; the
// bit of kTakesKeys matches no row, as it only governs the KEY paragraph in HelpOf.
std::string OptionsFor(unsigned takes) {
  std::string text = "\nOptions (before or after the command):\n";
  for (const TOptionHelp& option : kOptions)
    if (option.takes == 0 || (option.takes & takes)) text += option.lines;
  return text;
}

std::string Assembled() {
  // kAbout ends with the "Commands:" heading, so the commands' lines must follow it directly.
  std::string text = kAbout;
  for (const vmToolCommand& command : ToolCommands()) text += command.usage;
  // ~0u has every bit set, kProgramOnly included, which is what lets --version in.
  return text + kKeys + kDetails + OptionsFor(~0u) + kValuesAndStatus;
}

// Expects at least one command; CommandHelp answers an empty list itself.
std::string HelpOf(const std::vector<const vmToolCommand*>& commands) {
  std::string text;
  unsigned takes = 0;
  for (const vmToolCommand* command : commands) {
    // text is empty only on the first pass, so "Usage: " stands once and later forms line up under
    // it behind seven blanks.
    text += std::string(text.empty() ? "Usage: " : "       ") + "quorvane-settings [OPTIONS] " + command->form + "\n";
    // A union: the help of a group shows an option when at least one of its commands takes it,
    // without saying which.
    takes |= command->takes;
  }
  text += "\n";
  for (const vmToolCommand* command : commands) text += command->usage;
  if (takes & kTakesKeys) text += kKeys;
  if (takes & kTakesDetails) text += kDetails;
  return text + OptionsFor(takes) + "\nSee quorvane-settings --help and quorvane-settings(1).\n";
}

}  // namespace

const std::string& ToolUsage() {
  // Assembled on the first call and kept to the end of the program, so the reference handed out
  // stays valid.
  static const std::string text = Assembled();
  return text;
}

std::string CommandHelp(const std::vector<std::string>& words) {
  // A full command name wins over a group; the words are tried as the beginning of longer names
  // only when they name no command.
  if (const vmToolCommand* command = CommandNamed(words)) return HelpOf({command});
  const std::vector<const vmToolCommand*> commands = CommandsBeginningWith(words);
  return commands.empty() ? std::string() : HelpOf(commands);
}

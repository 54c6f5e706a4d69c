/*
 * Holds the command table and matches a command line against it. FindToolCommand picks the row
 * whose name the first words spell, or refuses with a hint; CheckCommandLine then holds the word
 * count and the options against that row, and the caller runs its function. Lookup, hints and
 * checks work from the same table, so a new command is mostly a new row, though some refusals name
 * their commands in fixed text.
 */
#include "cli/tool_commands.h"

#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"
#include "cli/reading_commands.h"
#include "cli/table_commands.h"
#include "cli/writing_commands.h"

namespace {

// A row holds the command's name, its form for usage messages, the least and most words, the
// options it takes, its help text and its function. The word counts include the name itself: app
// add NAME is 3. CommandNamed returns the first row that fits, so a name that begins another's
// would have to stand after it.
constexpr vmToolCommand kCommands[] = {
    {"show", "show", 1, 1, kTakesAnyKey,
     "  show                          every setting, grouped by page, with its value;\n"
     "                                \"(default)\" where the file lacks the key; with --any-key\n"
     "                                every other key of the file too\n",
     ShowCommand},
    {"get", "get [--stored] KEY", 2, 2, kTakesStored | kTakesAnyKey | kTakesKeys,
     "  get KEY                       the value that applies (the default when the file lacks\n"
     "                                the key); with --stored only what the file holds\n",
     GetCommand},
    {"set", "set KEY VALUE [KEY VALUE]...", 3, kAnyWords, kTakesWriteOptions | kTakesAnyKey | kTakesKeys,
     "  set KEY VALUE [KEY VALUE]...  changes settings\n", SetCommand},
    {"unset", "unset KEY...", 2, kAnyWords, kTakesWriteOptions | kTakesAnyKey | kTakesKeys,
     "  unset KEY...                  removes keys, so that their defaults apply again;\n"
     "                                AppTable/NAME removes a calling application\n",
     UnsetCommand},
    {"apply", "apply [FILE|-] [--unset KEY]...", 1, 2, kTakesWriteOptions | kTakesUnsets | kTakesAnyKey | kTakesKeys,
     "  apply [FILE|-]                sets what an INI fragment holds (sections and keys as in\n"
     "                                the settings file; entries NAME=CODE,KEYSTROKES,ACTION of\n"
     "                                [AppTable] are added or replaced), read from FILE or, when\n"
     "                                FILE is - or missing, from standard input; each\n"
     "                                --unset KEY is removed in the same write\n",
     ApplyCommand},
    {"check", "check", 1, 1, kTakesNoMore,
     "  check                         the editor's load warnings: where a save changes the file\n"
     "                                although nobody edits anything, and the lines it leaves alone\n",
     CheckCommand},
    {"app list", "app list", 2, 2, kTakesNoMore, "  app list                      the application table\n",
     AppListCommand},
    {"app add", "app add NAME [DETAILS]", 3, 3, kTakesWriteOptions | kTakesDetails,
     "  app add NAME [DETAILS]        adds a calling application\n", AppAddCommand},
    {"app set", "app set NAME DETAILS", 3, 3, kTakesWriteOptions | kTakesDetails,
     "  app set NAME DETAILS          changes a calling application's details\n", AppSetCommand},
    {"app rename", "app rename NAME NEW-NAME", 4, 4, kTakesWriteOptions,
     "  app rename NAME NEW-NAME      renames a calling application\n", AppRenameCommand},
    {"app remove", "app remove NAME", 3, 3, kTakesWriteOptions,
     "  app remove NAME               removes a calling application (none of that name: nothing\n"
     "                                to do, as unset AppTable/NAME)\n",
     AppRemoveCommand},
};

// The views point into the text of name, so that text must outlive them; the table's string
// literals do.
std::vector<std::string_view> NameWords(std::string_view name) {
  std::vector<std::string_view> words;
  // For app rename the loop stores app and cuts name down to rename, which is added after the
  // loop.
  for (std::size_t blank; (blank = name.find(' ')) != std::string_view::npos; name.remove_prefix(blank + 1))
    words.push_back(name.substr(0, blank));
  words.push_back(name);
  return words;
}

// Whether the first of a's words are b's (all of the shorter's).
bool BeginsAlike(const std::vector<std::string_view>& name, const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < name.size() && i < words.size(); ++i)
    if (words[i] != name[i]) return false;
  return true;
}

bool Names(const vmToolCommand& command, const std::vector<std::string>& words) {
  const std::vector<std::string_view> name = NameWords(command.name);
  // The length is tested because BeginsAlike also accepts a shorter line: app alone would
  // otherwise pass for app list.
  return words.size() >= name.size() && BeginsAlike(name, words);
}

// "a, b or c".
std::string InWords(const std::vector<std::string_view>& items) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Of three items the second gets a comma before it and the third, where i + 1 is 3, gets the
    // or; two items are joined by or alone.
    if (i > 0) list += i + 1 == items.size() ? " or " : ", ";
    list += items[i];
  }
  return list;
}

// The second words of the commands whose name begins with first, as a list
// in words: "list, add, set, rename or remove".
std::string SubcommandsOf(std::string_view first) {
  // The list stays empty when first begins no command of two words, which is how FindToolCommand
  // chooses its message.
  std::vector<std::string_view> subs;
  for (const vmToolCommand& command : kCommands)
    if (const std::vector<std::string_view> name = NameWords(command.name); name.size() > 1 && name[0] == first)
      subs.push_back(name[1]);
  return InWords(subs);
}

// The commands that take an option: "show, get, set, unset or apply".
std::string CommandsTaking(unsigned takes) {
  std::vector<std::string_view> names;
  for (const vmToolCommand& command : kCommands)
    if (command.takes & takes) names.push_back(command.name);
  return InWords(names);
}

}  // namespace

std::span<const vmToolCommand> ToolCommands() { return kCommands; }

// Words after the name are ignored here, so get KEY finds get; CheckCommandLine counts them.
const vmToolCommand* CommandNamed(const std::vector<std::string>& words) {
  for (const vmToolCommand& command : kCommands)
    if (Names(command, words)) return &command;
  return nullptr;
}

std::vector<const vmToolCommand*> CommandsBeginningWith(const std::vector<std::string>& words) {
  std::vector<const vmToolCommand*> commands;
  // Only unfinished names count: app gives the five app commands, app list gives none. Empty words
  // are ruled out, as they would match every command.
  for (const vmToolCommand& command : kCommands)
    if (const std::vector<std::string_view> name = NameWords(command.name);
        !words.empty() && words.size() < name.size() && BeginsAlike(name, words))
      commands.push_back(&command);
  return commands;
}

// There must be at least one word, since words[0] is read when no command fits. The status is set
// only on a refusal, so the caller gives it a value first.
const vmToolCommand* FindToolCommand(vmToolRun& run, int& status) {
  const std::vector<std::string>& words = run.Words();
  if (const vmToolCommand* command = CommandNamed(words)) return command;
  if (const std::string subs = SubcommandsOf(words[0]); !subs.empty())
    status = run.Refuse(words[0] + " needs " + subs + "; see --help");
  else
    status = run.Refuse("unknown command " + words[0] + "; see --help");
  return nullptr;
}

int CheckCommandLine(vmToolRun& run, const vmToolCommand& command) {
  const std::vector<std::string>& words = run.Words();
  const vmToolOptions& options = run.Options();
  const std::string form = command.form;
  if (words.size() < command.leastWords) return run.Refuse("usage: " + form + "; see --help");
  // The word at index mostWords is the first one too many: show x has 2 words where 1 is the most,
  // so x is named.
  if (words.size() > command.mostWords)
    return run.Refuse("unexpected argument " + words[command.mostWords] + " (usage: " + form +
                      "; a settings file is named with --file)");
  if (!(command.takes & kTakesWriteOptions) && (options.dryRun || options.verbose || options.create))
    return run.Refuse(std::string(options.dryRun ? "--dry-run" : options.verbose ? "--verbose" : "--create") +
                      " is for commands that write");
  if (!(command.takes & kTakesAnyKey) && options.anyKey)
    return run.Refuse("--any-key is for " + CommandsTaking(kTakesAnyKey));
  // This message and the two below name their commands in fixed text, so they must follow any
  // change to those flags in kCommands.
  if (!(command.takes & kTakesDetails) && options.HasDetails())
    return run.Refuse("--code, --keys and --action are for app add and app set");
  if (!(command.takes & kTakesStored) && options.stored) return run.Refuse("--stored is for get");
  if (!(command.takes & kTakesUnsets) && !options.unsets.empty()) return run.Refuse("--unset is for apply");
  return kExitDone;
}

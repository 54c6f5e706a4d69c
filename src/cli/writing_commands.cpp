/*
 * Turns the arguments of set and unset, or the fragment and --unset options of apply, into one
 * vmSettingsEdit and hands it to WriteEdit, which opens the file, makes the change and reports it.
 * The edit is complete before the settings file is opened, so a word refused on the way leaves
 * that file untouched. Helpers return an exit status, and anything but kExitDone is passed up at
 * once, the message having been left to the helper.
 */
#include "cli/writing_commands.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "cli/argument_checks.h"
#include "cli/console_text.h"
#include "cli/exit_status.h"
#include "cli/ini_fragment.h"
#include "cli/json_forms.h"
#include "common/ascii_case.h"
#include "settings/settings_keys.h"

namespace {

// The stream buffer is read directly, so blanks and line ends are kept. Reaching the end is no
// failure: empty input gives an empty text and true.
bool ReadWhole(std::istream& in, std::string& bytes) {
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// A key to remove, AppTable/NAME included, added to edit.
int AddUnset(vmToolRun& run, const std::string& word, vmSettingsEdit& edit) {
  vmKeyArg arg;
  if (const int status = KeyArg(run, word, arg); status != kExitDone) return status;
  // The three branches follow the kinds of key a vmKeyArg can name, each with its own list in the
  // edit; other is used only when the first two do not apply.
  if (arg.setting) {
    edit.unsets.push_back(arg.setting);
  } else if (arg.appEntry) {
    std::string name;
    if (const int status = AppNameArg(run, arg.appName, name); status != kExitDone) return status;
    edit.removeEntries.push_back(name);
  } else {
    edit.otherUnsets.push_back(std::move(arg.other));
  }
  return kExitDone;
}

// An entry of the application table from its stored form, as apply's
// [AppTable] lines and set --any-key AppTable/NAME give it.
int AddEntry(vmToolRun& run, const std::string& typedName, const std::string& value, vmSettingsEdit& edit) {
  std::string name;
  if (const int status = AppNameArg(run, typedName, name); status != kExitDone) return status;
  // Checked before the value is parsed, so a repeated name is refused as such even if its second
  // value is also bad.
  if (edit.Puts(name)) return run.Refuse(std::string(vm_keys::kAppTable) + "/" + ShownSettingText(name) + " is given twice");
  vmAppTableItem item;
  if (const int status = EntryFromValue(run, name, value, item); status != kExitDone) return status;
  // Reached only when name and value both passed, so a refused entry leaves the edit as it was.
  edit.putEntries.push_back(std::move(item));
  return kExitDone;
}

// A value for what arg names, checked by the rules of its kind, added to edit.
int AddValue(vmToolRun& run, const vmKeyArg& arg, const std::string& value, vmSettingsEdit& edit) {
  if (arg.appEntry) return AddEntry(run, arg.appName, value, edit);
  std::string stored;
  if (arg.setting) {
    if (edit.Sets(*arg.setting)) return run.Refuse(SettingName(*arg.setting) + " is given twice");
    if (const int status = CheckValue(run, *arg.setting, value, stored); status != kExitDone) return status;
    // The edit keeps the form CheckValue put into stored, not the value as typed.
    edit.writes.emplace_back(arg.setting, std::move(stored));
    return kExitDone;
  }
  if (edit.SetsOther(arg.other)) return run.Refuse(EscapedForTerminal(arg.other.Name()) + " is given twice");
  if (const int status = CheckOtherValue(run, arg.other, value, stored); status != kExitDone) return status;
  edit.otherWrites.emplace_back(arg.other, std::move(stored));
  return kExitDone;
}

// The fragment apply reads, from the file its argument names or from
// standard input; source receives the name its messages use.
int ReadFragment(vmToolRun& run, std::string& text, std::string& source) {
  const std::vector<std::string>& words = run.Words();
  // words[0] is the command itself, so "apply" alone and "apply -" both read standard input. The
  // size test must come first, since words[1] does not exist in the first case.
  const bool fromInput = words.size() == 1 || words[1] == "-";
  source = fromInput ? std::string("standard input") : words[1];
  if (fromInput) return ReadWhole(run.In(), text) ? kExitDone : run.Fail("cannot read standard input");
  // Binary mode hands the parser the line ends as the file has them.
  std::ifstream in(source, std::ios::binary);
  if (!in || !ReadWhole(in, text)) return run.Fail("cannot read " + source + ": " + std::strerror(errno));
  return kExitDone;
}

// One line of the fragment into edit; its refusals name the line.
int AddFragmentEntry(vmToolRun& run, const std::string& where, const vmFragmentEntry& entry, vmSettingsEdit& edit) {
  // Must be a named object that lives to the end of the function: refusals from both KeyArg and
  // AddValue then begin with where, and its destructor puts the former place back.
  const vmRefusalPlace place(run, where);
  vmKeyArg arg;
  if (const int status = KeyArg(run, entry.section, entry.key, arg); status != kExitDone) return status;
  return AddValue(run, arg, entry.value, edit);
}

// What is set may not also be removed.
int RefuseSetAndRemoved(vmToolRun& run, const vmSettingsEdit& edit) {
  // AddValue and AddUnset each look at their own side only, so a clash between them shows only
  // here. Each kind of removal is held against the values of the same kind.
  for (const vmFixedSetting* setting : edit.unsets)
    if (edit.Sets(*setting)) return run.Refuse(SettingName(*setting) + " is both set and removed");
  for (const std::string& name : edit.removeEntries)
    if (edit.Puts(name))
      return run.Refuse(std::string(vm_keys::kAppTable) + "/" + ShownSettingText(name) + " is both set and removed");
  for (const vmOtherKey& key : edit.otherUnsets)
    if (edit.SetsOther(key)) return run.Refuse(EscapedForTerminal(key.Name()) + " is both set and removed");
  return kExitDone;
}

void Report(vmToolRun& run, const std::string& path, const vmFileChange& change,
            const std::vector<vmLoadWarning>& warnings) {
  const vmToolOptions& options = run.Options();
  if (options.json) {
    // The resulting text is given for a dry run only, and converted because JSON is UTF-8 while
    // the file is Windows-1252.
    const std::optional<std::string> after =
        options.dryRun ? std::optional<std::string>(Utf8FromCp1252(change.After())) : std::nullopt;
    run.Out() << ChangeJson(path, change.Changed(), options.dryRun, change.Diff(), after, warnings);
    // JSON is the whole report: --verbose adds no line to it, and the diff is already inside.
    return;
  }
  if (options.dryRun) run.Out() << change.Diff();
  if (options.verbose)
    run.Out() << ShownFileText(path) << ": " << (change.Changed() ? "changed" : "unchanged")
              << (options.dryRun && change.Changed() ? " (dry run: nothing written)" : "") << '\n';
}

}  // namespace

int SetCommand(vmToolRun& run) {
  const std::vector<std::string>& words = run.Words();
  // The command word plus full pairs makes an odd count: "set A/B 1" is three words. "set A/B 1
  // C/D" is four, and its last word, C/D, is the key without a value.
  if (words.size() % 2 == 0)
    return run.Refuse("set needs a VALUE after " + words.back() + " (a settings file is named with --file)");
  vmSettingsEdit edit;
  for (std::size_t i = 1; i + 1 < words.size(); i += 2) {
    vmKeyArg arg;
    if (const int status = KeyArg(run, words[i], arg); status != kExitDone) return status;
    // Calling applications are the app commands' and apply's; set --any-key
    // takes one in the form apply does.
    const vmFixedSetting* none = nullptr;
    // Without --any-key an application entry is not set here; FindKey's status ends the command,
    // and none merely fills its output parameter.
    if (arg.appEntry && !run.Options().anyKey) return FindKey(run, words[i], none);
    if (const int status = AddValue(run, arg, words[i + 1], edit); status != kExitDone) return status;
  }
  return WriteEdit(run, edit);
}

int UnsetCommand(vmToolRun& run) {
  vmSettingsEdit edit;
  const std::vector<std::string>& words = run.Words();
  for (std::size_t i = 1; i < words.size(); ++i)
    if (const int status = AddUnset(run, words[i], edit); status != kExitDone) return status;
  return WriteEdit(run, edit);
}

int ApplyCommand(vmToolRun& run) {
  std::string text, source;
  if (const int status = ReadFragment(run, text, source); status != kExitDone) return status;
  std::vector<vmFragmentEntry> entries;
  std::string why;
  // The whole fragment is parsed before any entry is taken, so a syntax error further down comes
  // before a bad value near the top.
  if (!ParseIniFragment(text, entries, why)) return run.Refuse(source + ": " + why);

  vmSettingsEdit edit;
  std::map<std::string, int> seen;  // upper-cased Section/Key: its line
  for (const vmFragmentEntry& entry : entries) {
    const std::string where = source + ": line " + std::to_string(entry.line) + ": ";
    const std::string name = entry.section + "/" + entry.key;
    // emplace leaves an existing row alone, so it->second is still the line of the first entry.
    if (const auto [it, added] = seen.emplace(UpperCaseAscii(name), entry.line); !added)
      return run.Refuse(where + name + " was given on line " + std::to_string(it->second) + " already");
    if (const int status = AddFragmentEntry(run, where, entry, edit); status != kExitDone) return status;
  }
  // Removals in the same write.
  for (const std::string& word : run.Options().unsets)
    if (const int status = AddUnset(run, word, edit); status != kExitDone) return status;
  // Has to wait until both the fragment's values and the --unset keys are in the edit.
  if (const int status = RefuseSetAndRemoved(run, edit); status != kExitDone) return status;
  return WriteEdit(run, edit);
}

// The order matters: OpenFile supplies the path and says whether the file is missing, the warnings
// are gathered from the file before the edit changes it, and only then is the change made and
// reported.
int WriteEdit(vmToolRun& run, const vmSettingsEdit& edit) {
  std::string path;
  if (const int status = run.OpenFile(path); status != kExitDone) return status;
  // The fields are there only if checking a value has already bound the host; gathering warnings
  // does not load it.
  std::vector<vmLoadWarning> warnings = FindLoadWarnings(path.c_str(), run.FieldsIfBound());
  // Drops the warnings about keys this edit does not touch.
  std::erase_if(warnings, [&](const vmLoadWarning& warning) { return !edit.Touches(warning); });

  const vmToolOptions& options = run.Options();
  // The texts are kept for exactly the runs in which Report asks for the diff, --dry-run and
  // --json.
  vmFileChange change(path, {.dryRun = options.dryRun, .keepTexts = options.dryRun || options.json,
                             .create = run.FileMissing()});
  // The edit works on the file name that Make hands it, not on path.
  const vmChangeStep step = change.Make([&](const char* file) { return edit.MakeOn(file, run.FieldsIfBound()); });
  if (step.status != kExitDone) return run.Fail(step);
  if (change.Changed()) {
    // A dry run can count as changed without having written anything, so it is not noted as
    // committed.
    if (!options.dryRun) run.NoteCommitted();
    for (const vmLoadWarning& warning : warnings)
      run.Warn(ShownSettingText(warning.section + "/" + warning.key) + " " + ShownSettingText(warning.what));
  } else {
    // With nothing changed the warnings are neither printed nor listed in the JSON.
    warnings.clear();
  }
  Report(run, path, change, warnings);
  return kExitDone;
}

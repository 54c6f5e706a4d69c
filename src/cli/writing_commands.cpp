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
#include "settings/ascii_case.h"
#include "settings/settings_keys.h"

namespace {

bool ReadWhole(std::istream& in, std::string& bytes) {
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// A key to remove, AppTable/NAME included, added to edit.
int AddUnset(vmToolRun& run, const std::string& word, vmSettingsEdit& edit) {
  std::string appName;
  if (IsAppTableKey(word, appName)) {
    std::string name;
    if (const int status = AppNameArg(run, appName, name); status != kExitDone) return status;
    edit.removeEntries.push_back(name);
    return kExitDone;
  }
  const vmFixedSetting* setting = nullptr;
  if (const int status = FindKey(run, word, setting); status != kExitDone) return status;
  edit.unsets.push_back(setting);
  return kExitDone;
}

// The fragment apply reads, from the file its argument names or from
// standard input; source receives the name its messages use.
int ReadFragment(vmToolRun& run, std::string& text, std::string& source) {
  const std::vector<std::string>& words = run.Words();
  const bool fromInput = words.size() == 1 || words[1] == "-";
  source = fromInput ? std::string("standard input") : words[1];
  if (fromInput) return ReadWhole(run.In(), text) ? kExitDone : run.Fail("cannot read standard input");
  std::ifstream in(source, std::ios::binary);
  if (!in || !ReadWhole(in, text)) return run.Fail("cannot read " + source + ": " + std::strerror(errno));
  return kExitDone;
}

// One line of the fragment into edit.
int AddFragmentEntry(vmToolRun& run, const std::string& where, const vmFragmentEntry& entry, vmSettingsEdit& edit) {
  if (EqualIgnoringAsciiCase(entry.section, vm_keys::kAppTable)) {
    std::string appName;
    if (const int status = AppNameArg(run, entry.key, appName); status != kExitDone) return status;
    vmAppTableItem item;
    if (const int status = EntryFromValue(run, appName, entry.value, item); status != kExitDone) return status;
    edit.putEntries.push_back(std::move(item));
    return kExitDone;
  }
  const std::string name = entry.section + "/" + entry.key;
  const vmFixedSetting* setting = FindSetting(name);
  if (!setting) return run.Refuse(where + "no setting " + name + "; " + KnownSettings());
  std::string stored;
  if (const int status = CheckValue(run, *setting, entry.value, stored); status != kExitDone) return status;
  edit.writes.emplace_back(setting, std::move(stored));
  return kExitDone;
}

// What is set may not also be removed.
int RefuseSetAndRemoved(vmToolRun& run, const vmSettingsEdit& edit) {
  for (const vmFixedSetting* setting : edit.unsets)
    if (edit.Sets(*setting)) return run.Refuse(SettingName(*setting) + " is both set and removed");
  for (const std::string& name : edit.removeEntries)
    if (edit.Puts(name))
      return run.Refuse(std::string(vm_keys::kAppTable) + "/" + ShownSettingText(name) + " is both set and removed");
  return kExitDone;
}

void Report(vmToolRun& run, const std::string& path, const vmFileChange& change,
            const std::vector<vmLoadWarning>& warnings) {
  const vmToolOptions& options = run.Options();
  if (options.json) {
    run.Out() << ChangeJson(path, change.Changed(), options.dryRun, change.Diff(), warnings);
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
  if (words.size() % 2 == 0)
    return run.Refuse("set needs a VALUE after " + words.back() + " (a settings file is named with --file)");
  vmSettingsEdit edit;
  for (std::size_t i = 1; i + 1 < words.size(); i += 2) {
    const vmFixedSetting* setting = nullptr;
    if (const int status = FindKey(run, words[i], setting); status != kExitDone) return status;
    if (edit.Sets(*setting)) return run.Refuse(SettingName(*setting) + " is given twice");
    std::string stored;
    if (const int status = CheckValue(run, *setting, words[i + 1], stored); status != kExitDone) return status;
    edit.writes.emplace_back(setting, std::move(stored));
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
  if (!ParseIniFragment(text, entries, why)) return run.Refuse(source + ": " + why);

  vmSettingsEdit edit;
  std::map<std::string, int> seen;  // upper-cased Section/Key: its line
  for (const vmFragmentEntry& entry : entries) {
    const std::string where = source + ": line " + std::to_string(entry.line) + ": ";
    const std::string name = entry.section + "/" + entry.key;
    if (const auto [it, added] = seen.emplace(UpperCaseAscii(name), entry.line); !added)
      return run.Refuse(where + name + " was given on line " + std::to_string(it->second) + " already");
    if (const int status = AddFragmentEntry(run, where, entry, edit); status != kExitDone) return status;
  }
  // Removals in the same write.
  for (const std::string& word : run.Options().unsets)
    if (const int status = AddUnset(run, word, edit); status != kExitDone) return status;
  if (const int status = RefuseSetAndRemoved(run, edit); status != kExitDone) return status;
  return WriteEdit(run, edit);
}

int WriteEdit(vmToolRun& run, const vmSettingsEdit& edit) {
  std::string path;
  if (const int status = run.OpenFile(path); status != kExitDone) return status;
  std::vector<vmLoadWarning> warnings = FindLoadWarnings(path.c_str(), run.FieldsIfBound());
  std::erase_if(warnings, [&](const vmLoadWarning& warning) { return !edit.Touches(warning); });

  const vmToolOptions& options = run.Options();
  vmFileChange change(path, options.dryRun, options.dryRun || options.json);
  const vmChangeStep step = change.Make([&](const char* file) { return edit.MakeOn(file, run.FieldsIfBound()); });
  if (step.status != kExitDone) return run.Fail(step);
  if (change.Changed()) {
    if (!options.dryRun) run.NoteCommitted();
    for (const vmLoadWarning& warning : warnings)
      run.Warn(ShownSettingText(warning.section + "/" + warning.key) + " " + ShownSettingText(warning.what));
  } else {
    warnings.clear();
  }
  Report(run, path, change, warnings);
  return kExitDone;
}

/*
 * Answers show, get and check. Each command has vmToolRun open the file and passes on a failing
 * status, then gathers its data and prints it as text or, with --json, as one form. Two readings
 * of a key run side by side: ReadSetting gives the value that applies, while StoredValue gives the
 * raw text of the line, whose absence marks a default or a missing key. Setting text from the file
 * goes through ShownSettingText before it reaches plain output.
 */
#include "cli/reading_commands.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "cli/argument_checks.h"
#include "cli/console_text.h"
#include "cli/exit_status.h"
#include "cli/json_forms.h"
#include "platform/profile/profile.h"
#include "common/ascii_case.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace {

// Text already at or past width is returned whole, so a long name shifts the columns after it
// instead of being cut. Width counts bytes: a character of two UTF-8 bytes uses up two.
std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// What the file's line holds, whole and unconverted: the first copy of the
// key; none when the file lacks it.
std::optional<std::string> StoredValue(const char* path, const char* section, const std::string& key) {
  for (const TProfileEntry& entry : GetPrivateProfileEntries(section, path))
    if (EqualIgnoringAsciiCase(entry.key, key)) return entry.value;
  return std::nullopt;
}

// Pairs each catalog entry with both readings of it. The result keeps pointers to the catalog's
// entries, so those must outlive it.
std::vector<vmShownSetting> ShownSettings(const char* path) {
  std::vector<vmShownSetting> shown;
  for (const vmFixedSetting& setting : SettingsCatalog()) {
    std::optional<std::string> stored = StoredValue(path, setting.section, setting.key);
    const bool present = stored.has_value();
    shown.push_back({&setting, ReadSetting(path, setting), present, std::move(stored)});
  }
  return shown;
}

// The names of the file's sections, each once (the first spelling: reads
// and writes find that one).
std::vector<std::string> SectionNames(const char* path) {
  std::vector<char> buffer(4096);
  int length = 0;
  // A list too long for the buffer is cut and reported as the size less two, so that result means
  // another try with twice the room: 4094 from 4096 bytes leads to 8192. A list of exactly that
  // length is merely read once more.
  while ((length = GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), int(buffer.size()), path)) ==
         int(buffer.size()) - 2)
    buffer.resize(buffer.size() * 2);
  std::vector<std::string> names;
  // The names lie one after another, each closed by a null, and an empty name ends the list: A,
  // null, BC, null, null gives A and BC.
  for (const char* name = buffer.data(); *name; name += std::strlen(name) + 1)
    if (std::none_of(names.begin(), names.end(), [&](const std::string& seen) { return EqualIgnoringAsciiCase(seen, name); }))
      names.emplace_back(name);
  return names;
}

// Every key of the file that the editor does not own, in the file's order,
// each once with the value it reads as: what lies outside its settings and
// its application table.
std::vector<vmShownKey> OtherKeys(const char* path) {
  std::vector<vmShownKey> keys;
  for (const std::string& section : SectionNames(path)) {
    if (EqualIgnoringAsciiCase(section, vm_keys::kAppTable)) continue;
    for (TProfileEntry& entry : GetPrivateProfileEntries(section.c_str(), path)) {
      const vmFixedSetting* setting = FindSetting(section + "/" + entry.key);
      // The sections are compared as well, so a key is left out only when the setting found
      // belongs to the section being read.
      if (setting && EqualIgnoringAsciiCase(section, setting->section)) continue;
      vmShownKey shown{{section, std::move(entry.key)}, std::move(entry.value)};
      // A later copy is dropped even when its case differs, so the value kept is the first one, as
      // in StoredValue.
      if (std::none_of(keys.begin(), keys.end(), [&](const vmShownKey& seen) { return seen.key.Names(shown.key); }))
        keys.push_back(std::move(shown));
    }
  }
  return keys;
}

void ShowTable(std::ostream& out, const vmAppTableSettings& table) {
  if (table.Empty()) out << "  (no calling applications)\n";
  for (const vmAppTableSettings::Entry& entry : table.Entries())
    out << "  " << PadRight(ShownSettingText(entry->name.Text()), 20) << " code "
        << PadRight(ShownSettingText(entry->appCode.Text()), 8) << " keystrokes "
        << PadRight(ShownSettingText(entry->keystrokes.Text()), 20) << " action "
        << vmAppTableItem::ActionWord(entry->openAction) << '\n';
}

}  // namespace

int ShowCommand(vmToolRun& run) {
  std::string file;
  if (const int status = run.OpenFile(file); status != kExitDone) return status;
  const char* path = file.c_str();
  vmAppTableSettings table;
  LoadAppTable(path, table);
  const std::vector<vmShownSetting> settings = ShownSettings(path);
  const bool anyKey = run.Options().anyKey;
  const std::vector<vmShownKey> others = anyKey ? OtherKeys(path) : std::vector<vmShownKey>();
  std::ostream& out = run.Out();
  if (run.Options().json) {
    // A null pointer, not an empty list, tells the form that the other keys were not asked for.
    out << ShowJson(file, settings, table, anyKey ? &others : nullptr);
    return kExitDone;
  }
  out << ShownFileText(file) << '\n';
  for (const vmSettingsGroup group : kSettingsGroups) {
    out << '\n' << PageName(group) << '\n';
    if (group == vmSettingsGroup::AppTable) {
      ShowTable(out, table);
      continue;
    }
    for (const vmShownSetting& shown : settings) {
      if (GroupOf(*shown.setting) != group) continue;
      out << "  " << PadRight(SettingName(*shown.setting), 34) << ' ' << ShownSettingText(shown.value)
          << (shown.present ? "" : "  (default)") << '\n';
    }
  }
  if (anyKey) {
    out << "\nOther keys of the file\n";
    if (others.empty()) out << "  (none)\n";
    for (const vmShownKey& other : others)
      out << "  " << PadRight(EscapedForTerminal(other.key.Name()), 34) << ' ' << ShownSettingText(other.value) << '\n';
  }
  return kExitDone;
}

int GetCommand(vmToolRun& run) {
  const std::string& word = run.Words()[1];
  vmKeyArg arg;
  if (const int status = KeyArg(run, word, arg); status != kExitDone) return status;
  // An entry of the table reads as the key of the file it is.
  if (arg.appEntry) {
    const vmFixedSetting* none = nullptr;
    if (!run.Options().anyKey) return FindKey(run, word, none);
    arg.other.section = vm_keys::kAppTable;
    if (!run.FromConsole(arg.appName, "", arg.other.key)) return kExitRefused;
  }
  std::string file;
  if (const int status = run.OpenFile(file); status != kExitDone) return status;
  const char* path = file.c_str();
  const bool json = run.Options().json;
  if (!arg.setting) {
    // The file's text or nothing: the editor knows no default for it.
    const std::optional<std::string> stored = StoredValue(path, arg.other.section.c_str(), arg.other.key);
    // The JSON form is written even for a missing key, with absent set, while plain output stays
    // empty; the status is kExitAbsent in both cases.
    if (json) run.Out() << GetJson(file, arg.other.Name(), stored.value_or(""), stored.has_value(), !stored);
    else if (stored) run.Out() << ShownSettingText(*stored) << '\n';
    return stored ? kExitDone : kExitAbsent;
  }
  const vmFixedSetting& setting = *arg.setting;
  const std::optional<std::string> stored = StoredValue(path, setting.section, setting.key);
  const bool onlyStored = run.Options().stored;
  const std::string value = onlyStored && stored ? *stored : ReadSetting(path, setting);
  // Only --stored can make a key absent: without it a missing key prints its default and ends with
  // kExitDone, and the JSON form is told of the difference through its present argument.
  const bool absent = onlyStored && !stored;
  if (json) run.Out() << GetJson(file, SettingName(setting), value, stored.has_value(), absent);
  else if (!absent) run.Out() << ShownSettingText(value) << '\n';
  return absent ? kExitAbsent : kExitDone;
}

int CheckCommand(vmToolRun& run) {
  std::string file;
  if (const int status = run.OpenFile(file); status != kExitDone) return status;
  const std::vector<vmTemplateField>* fields = run.TemplateFields();
  if (!fields) return kExitFailed;
  const std::vector<vmLoadWarning> warnings = FindLoadWarnings(file.c_str(), *fields);
  if (run.Options().json) {
    run.Out() << CheckJson(file, warnings);
  } else {
    for (const vmLoadWarning& warning : warnings)
      run.Out() << ShownSettingText(warning.section + "/" + warning.key) << ": " << ShownSettingText(warning.what) << '\n';
  }
  // Warnings decide the status in both output forms, so a script can go by it without reading the
  // output.
  return warnings.empty() ? kExitDone : kExitRefused;
}

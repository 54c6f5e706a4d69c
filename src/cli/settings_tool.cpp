#include "cli/settings_tool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "cli/console_text.h"
#include "cli/ini_fragment.h"
#include "cli/json_text.h"
#include "host/host_binding.h"
#include "host/host_fields.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"
#include "settings/app_table_rules.h"
#include "settings/ascii_case.h"
#include "settings/settings_file.h"
#include "settings/settings_model.h"
#include "settings/settings_keys.h"

namespace {

constexpr const char* kProgram = "quorvane-settings";
constexpr const char* kVersion = QV_VERSION;
constexpr const char* kDefaultFile = "VELMORAW.INI";

constexpr const char* kUsage =
    "Usage: quorvane-settings [OPTIONS] COMMAND [ARGUMENTS]\n"
    "\n"
    "Reads and changes the settings that the Quorvane editor edits, checked as its pages\n"
    "check them. The file is VELMORAW.INI unless --file names another; a name without a\n"
    "directory is looked for in $WINDIR, else in the current directory (a name differing\n"
    "only in letter case is used when no file of exactly that name exists). It must exist.\n"
    "A command checks everything before it writes and writes once or not at all; one that\n"
    "changes nothing leaves the file untouched.\n"
    "\n"
    "Commands:\n"
    "  show                          every setting, grouped by page, with its value;\n"
    "                                \"(default)\" where the file lacks the key\n"
    "  get KEY                       the value that applies (the default when the file lacks\n"
    "                                the key); with --stored only what the file holds\n"
    "  set KEY VALUE [KEY VALUE]...  changes settings\n"
    "  unset KEY...                  removes keys, so that their defaults apply again;\n"
    "                                AppTable/NAME removes a calling application\n"
    "  apply [FILE|-]                sets what an INI fragment holds (sections and keys as in\n"
    "                                the settings file; entries NAME=CODE,KEYSTROKES,ACTION of\n"
    "                                [AppTable] are added or replaced), read from FILE or, when\n"
    "                                FILE is - or missing, from standard input; each\n"
    "                                --unset KEY is removed in the same write\n"
    "  check                         the editor's load warnings: where a save changes the file\n"
    "                                although nobody edits anything, and the lines it leaves alone\n"
    "  app list                      the application table\n"
    "  app add NAME [DETAILS]        adds a calling application\n"
    "  app set NAME DETAILS          changes a calling application's details\n"
    "  app rename NAME NEW-NAME      renames a calling application\n"
    "  app remove NAME               removes a calling application\n"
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

std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A text of the settings file for a terminal.
std::string Shown(std::string_view bytes) { return EscapedForTerminal(Utf8FromCp1252(bytes)); }

// The entries as the page lists them, in the table's order.
std::vector<const vmAppTableItem*> SortedEntries(const vmAppTableSettings& table) {
  std::vector<const vmAppTableItem*> entries;
  for (const auto& entry : table.Entries()) entries.push_back(entry.get());
  return entries;
}

void WriteAppTableJson(vmJsonText& json, const vmAppTableSettings& table) {
  json.BeginArray();
  for (const vmAppTableItem* entry : SortedEntries(table)) {
    json.BeginObject()
        .Key("name")
        .String(Utf8FromCp1252(entry->name.Text()))
        .Key("code")
        .String(Utf8FromCp1252(entry->appCode.Text()))
        .Key("keystrokes")
        .String(Utf8FromCp1252(entry->keystrokes.Text()))
        .Key("action")
        .String(vmAppTableItem::ActionWord(entry->openAction))
        .EndObject();
  }
  json.EndArray();
}

// Every JSON form begins alike.
vmJsonText JsonForm(const std::string& path) {
  vmJsonText json;
  json.BeginObject().Key("format").Number(vmSettingsTool::kJsonFormat).Key("file").String(ValidUtf8(path));
  return json;
}

vmAppTableItem* FindEntry(vmAppTableSettings& table, const std::string& name) { return table.Find(name); }

// The sections and keys the editor knows, for a refused key.
std::string KnownSettings() {
  std::string list = "the settings are:";
  std::string section;
  for (const vmFixedSetting& setting : SettingsCatalog()) {
    if (section != setting.section) {
      section = setting.section;
      list.append("\n  [").append(section).append("] ");
    } else {
      list.append(", ");
    }
    list.append(setting.key);
  }
  list.append("\n  [").append(vm_keys::kAppTable).append("] one key per calling application (the app commands)");
  return list;
}

bool IsAppTableKey(std::string_view name, std::string& appName) {
  const std::size_t slash = name.find('/');
  if (slash == std::string_view::npos || !EqualIgnoringAsciiCase(name.substr(0, slash), vm_keys::kAppTable)) return false;
  appName = name.substr(slash + 1);
  return true;
}

bool ReadWhole(std::istream& in, std::string& bytes) {
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

const char* vmSettingsTool::Usage() { return kUsage; }

bool vmSettingsTool::Edit::Touches(const vmLoadWarning& warning) const {
  if (EqualIgnoringAsciiCase(warning.section, vm_keys::kAppTable)) {
    // Only the entries the command names are written.
    const std::string name = UpperCaseAscii(warning.key);
    const auto named = [&](const std::string& other) { return other == name; };
    return std::any_of(removeEntries.begin(), removeEntries.end(), named) ||
           std::any_of(tableEditNames.begin(), tableEditNames.end(), named) ||
           std::any_of(putEntries.begin(), putEntries.end(),
                       [&](const vmAppTableItem& entry) { return name == entry.name.Text(); });
  }
  const vmFixedSetting* setting = FindSetting(warning.section + "/" + warning.key);
  const auto same = [&](const vmFixedSetting* other) { return other == setting; };
  return setting && (std::any_of(writes.begin(), writes.end(), [&](const auto& write) { return same(write.first); }) ||
                     std::any_of(unsets.begin(), unsets.end(), same));
}

int vmSettingsTool::Run(const std::vector<std::string>& args) {
  const int status = RunCommand(args);
  // What the engine found and put right on the way: a file an interrupted
  // save had left half written.
  for (const std::string& repair : TakePrivateProfileRepairs())
    err_ << kProgram << ": warning: " << ShownFileText(repair) << '\n';
  errno = 0;
  out_.flush();
  if (!out_) {
    const int error = errno;
    err_ << kProgram << ": cannot write standard output" << (error ? std::string(": ") + std::strerror(error) : "")
         << (committed_ ? " (the settings file was changed)" : "") << '\n';
    return kFileFailed;
  }
  return status;
}

int vmSettingsTool::RunCommand(const std::vector<std::string>& args) {
  options_ = {};
  committed_ = false;
  std::string why;
  if (!ParseToolOptions(args, options_, why)) return Refuse(why);
  if (options_.help) {
    out_ << kUsage;
    return kDone;
  }
  if (options_.version) {
    out_ << kProgram << ' ' << kVersion << '\n';
    return kDone;
  }
  if (options_.words.empty()) {
    err_ << kUsage;
    return kRefused;
  }
  return Dispatch();
}

int vmSettingsTool::Dispatch() {
  const std::string& command = options_.words[0];
  if (command == "show") return Show();
  if (command == "get") return Get();
  if (command == "set") return Set();
  if (command == "unset") return Unset();
  if (command == "apply") return ApplyFragment();
  if (command == "check") return Check();
  if (command != "app") return Refuse("unknown command " + command + "; see --help");
  const std::string sub = options_.words.size() > 1 ? options_.words[1] : "";
  if (sub == "list") return AppList();
  if (sub == "add") return AppAdd();
  if (sub == "set") return AppSet();
  if (sub == "rename") return AppRename();
  if (sub == "remove") return AppRemove();
  return Refuse("app needs list, add, set, rename or remove; see --help");
}

int vmSettingsTool::Expect(std::size_t leastWords, std::size_t mostWords, const char* form, bool writes, bool details,
                           bool stored) {
  const std::vector<std::string>& words = options_.words;
  if (words.size() < leastWords) return Refuse(std::string("usage: ") + form + "; see --help");
  if (words.size() > mostWords)
    return Refuse("unexpected argument " + words[mostWords] + " (usage: " + form +
                  "; a settings file is named with --file)");
  if (!writes && (options_.dryRun || options_.verbose))
    return Refuse(std::string(options_.dryRun ? "--dry-run" : "--verbose") + " is for commands that write");
  if (!details && options_.HasDetails()) return Refuse("--code, --keys and --action are for app add and app set");
  if (!stored && options_.stored) return Refuse("--stored is for get");
  if (!options_.unsets.empty() && options_.words[0] != "apply") return Refuse("--unset is for apply");
  return kDone;
}

int vmSettingsTool::OpenFile(File& file) {
  // A file name is the system's bytes, used as given.
  const std::string name = options_.hasFile ? options_.file : kDefaultFile;
  std::string bytes, error;
  if (!ReadExistingProfileFile(name.c_str(), file.path, bytes, error)) return Fail(ShownFileText(error));
  return kDone;
}

int vmSettingsTool::Show() {
  if (const int status = Expect(1, 1, "show", false); status != kDone) return status;
  File file;
  if (const int status = OpenFile(file); status != kDone) return status;
  const char* path = file.path.c_str();
  vmAppTableSettings table;
  LoadAppTable(path, table);

  if (options_.json) {
    vmJsonText json = JsonForm(file.path);
    json.Key("pages").BeginArray();
    for (const vmSettingsGroup group : kSettingsGroups) {
      if (group == vmSettingsGroup::AppTable) continue;
      json.BeginObject().Key("page").String(PageName(group)).Key("settings").BeginArray();
      for (const vmFixedSetting& setting : SettingsCatalog()) {
        if (GroupOf(setting) != group) continue;
        json.BeginObject()
            .Key("key")
            .String(SettingName(setting))
            .Key("value")
            .String(Utf8FromCp1252(ReadSetting(path, setting)))
            .Key("default")
            .Bool(!FileHasSetting(path, setting))
            .EndObject();
      }
      json.EndArray().EndObject();
    }
    json.EndArray();
    json.Key("appTable");
    WriteAppTableJson(json, table);
    json.EndObject();
    out_ << json.Text() << '\n';
    return kDone;
  }

  out_ << ShownFileText(file.path) << '\n';
  for (const vmSettingsGroup group : kSettingsGroups) {
    out_ << '\n' << PageName(group) << '\n';
    if (group == vmSettingsGroup::AppTable) {
      if (table.Empty()) out_ << "  (no calling applications)\n";
      for (const vmAppTableItem* entry : SortedEntries(table))
        out_ << "  " << PadRight(Shown(entry->name.Text()), 20) << " code " << PadRight(Shown(entry->appCode.Text()), 8)
             << " keystrokes " << PadRight(Shown(entry->keystrokes.Text()), 20) << " action "
             << vmAppTableItem::ActionWord(entry->openAction) << '\n';
      continue;
    }
    for (const vmFixedSetting& setting : SettingsCatalog()) {
      if (GroupOf(setting) != group) continue;
      out_ << "  " << PadRight(SettingName(setting), 34) << ' ' << Shown(ReadSetting(path, setting));
      if (!FileHasSetting(path, setting)) out_ << "  (default)";
      out_ << '\n';
    }
  }
  return kDone;
}

int vmSettingsTool::Get() {
  if (const int status = Expect(2, 2, "get [--stored] KEY", false, false, true); status != kDone) return status;
  const vmFixedSetting* setting = nullptr;
  if (const int status = FindKey(options_.words[1], setting); status != kDone) return status;
  File file;
  if (const int status = OpenFile(file); status != kDone) return status;
  const char* path = file.path.c_str();
  const bool present = FileHasSetting(path, *setting);
  std::string value = ReadSetting(path, *setting);
  if (options_.stored && present) {
    // What the line holds, whole and unconverted: the first copy of the key.
    for (const TProfileEntry& entry : GetPrivateProfileEntries(setting->section, path))
      if (EqualIgnoringAsciiCase(entry.key, setting->key)) {
        value = entry.value;
        break;
      }
  }
  const bool absent = options_.stored && !present;
  if (options_.json) {
    vmJsonText json = JsonForm(file.path);
    json.Key("key").String(SettingName(*setting)).Key("value");
    if (absent) json.Null();
    else json.String(Utf8FromCp1252(value));
    json.Key("present").Bool(present).EndObject();
    out_ << json.Text() << '\n';
  } else if (!absent) {
    out_ << Shown(value) << '\n';
  }
  return absent ? kAbsent : kDone;
}

int vmSettingsTool::Set() {
  if (const int status = Expect(3, options_.words.size(), "set KEY VALUE [KEY VALUE]...", true); status != kDone)
    return status;
  if (options_.words.size() % 2 == 0)
    return Refuse("set needs a VALUE after " + options_.words.back() + " (a settings file is named with --file)");
  Edit edit;
  for (std::size_t i = 1; i + 1 < options_.words.size(); i += 2) {
    const vmFixedSetting* setting = nullptr;
    if (const int status = FindKey(options_.words[i], setting); status != kDone) return status;
    for (const auto& write : edit.writes)
      if (write.first == setting) return Refuse(SettingName(*setting) + " is given twice");
    std::string stored;
    if (const int status = CheckValue(*setting, options_.words[i + 1], stored); status != kDone) return status;
    edit.writes.emplace_back(setting, std::move(stored));
  }
  return Write(edit);
}

int vmSettingsTool::Unset() {
  if (const int status = Expect(2, options_.words.size(), "unset KEY...", true); status != kDone) return status;
  Edit edit;
  for (std::size_t i = 1; i < options_.words.size(); ++i)
    if (const int status = AddUnset(options_.words[i], edit); status != kDone) return status;
  return Write(edit);
}

int vmSettingsTool::AddUnset(const std::string& word, Edit& edit) {
  std::string appName;
  if (IsAppTableKey(word, appName)) {
    std::string name;
    if (const int status = AppNameArg(appName, name); status != kDone) return status;
    edit.removeEntries.push_back(name);
    return kDone;
  }
  const vmFixedSetting* setting = nullptr;
  if (const int status = FindKey(word, setting); status != kDone) return status;
  edit.unsets.push_back(setting);
  return kDone;
}

int vmSettingsTool::ApplyFragment() {
  if (const int status = Expect(1, 2, "apply [FILE|-] [--unset KEY]...", true); status != kDone) return status;
  const bool fromInput = options_.words.size() == 1 || options_.words[1] == "-";
  const std::string source = fromInput ? std::string("standard input") : options_.words[1];
  std::string text;
  if (fromInput) {
    if (!ReadWhole(in_, text)) return Fail("cannot read standard input");
  } else {
    std::ifstream in(source, std::ios::binary);
    if (!in || !ReadWhole(in, text)) return Fail("cannot read " + source + ": " + std::strerror(errno));
  }
  std::vector<vmFragmentEntry> entries;
  std::string why;
  if (!ParseIniFragment(text, entries, why)) return Refuse(source + ": " + why);

  Edit edit;
  std::map<std::string, int> seen;  // upper-cased Section/Key: its line
  for (const vmFragmentEntry& entry : entries) {
    const std::string where = source + ": line " + std::to_string(entry.line) + ": ";
    const std::string name = entry.section + "/" + entry.key;
    if (const auto [it, added] = seen.emplace(UpperCaseAscii(name), entry.line); !added)
      return Refuse(where + name + " was given on line " + std::to_string(it->second) + " already");
    if (EqualIgnoringAsciiCase(entry.section, vm_keys::kAppTable)) {
      std::string appName;
      if (const int status = AppNameArg(entry.key, appName); status != kDone) return status;
      vmAppTableItem item;
      if (const int status = EntryFromValue(appName, entry.value, item); status != kDone) return status;
      edit.putEntries.push_back(std::move(item));
      continue;
    }
    const vmFixedSetting* setting = FindSetting(name);
    if (!setting) return Refuse(where + "no setting " + name + "; " + KnownSettings());
    std::string stored;
    if (const int status = CheckValue(*setting, entry.value, stored); status != kDone) return status;
    edit.writes.emplace_back(setting, std::move(stored));
  }
  // Removals in the same write: what is set may not also be removed.
  for (const std::string& word : options_.unsets)
    if (const int status = AddUnset(word, edit); status != kDone) return status;
  for (const vmFixedSetting* setting : edit.unsets)
    if (std::any_of(edit.writes.begin(), edit.writes.end(), [&](const auto& write) { return write.first == setting; }))
      return Refuse(SettingName(*setting) + " is both set and removed");
  for (const std::string& name : edit.removeEntries)
    if (std::any_of(edit.putEntries.begin(), edit.putEntries.end(),
                    [&](const vmAppTableItem& entry) { return name == entry.name.Text(); }))
      return Refuse(std::string(vm_keys::kAppTable) + "/" + Shown(name) + " is both set and removed");
  return Write(edit);
}

int vmSettingsTool::Check() {
  if (const int status = Expect(1, 1, "check", false); status != kDone) return status;
  File file;
  if (const int status = OpenFile(file); status != kDone) return status;
  const std::vector<vmTemplateField>* fields = TemplateFields();
  if (!fields) return kFileFailed;
  const std::vector<vmLoadWarning> warnings = FindLoadWarnings(file.path.c_str(), *fields);
  if (options_.json) {
    vmJsonText json = JsonForm(file.path);
    WriteWarningsJson(json, warnings);
    json.EndObject();
    out_ << json.Text() << '\n';
  } else {
    for (const vmLoadWarning& warning : warnings)
      out_ << Shown(warning.section + "/" + warning.key) << ": " << Shown(warning.what) << '\n';
  }
  return warnings.empty() ? kDone : kRefused;
}

int vmSettingsTool::Write(const Edit& edit) {
  File file;
  if (const int status = OpenFile(file); status != kDone) return status;
  std::vector<vmLoadWarning> warnings = FindLoadWarnings(file.path.c_str(), FieldsIfBound());
  std::erase_if(warnings, [&](const vmLoadWarning& warning) { return !edit.Touches(warning); });

  vmFileChange change(file.path, options_.dryRun || options_.json);
  const vmProfileChange make = [&](const char* path) { return MakeEdit(edit, path); };
  if (vmChangeStep step = change.Try(make); step.status != kDone) return Fail(step);
  if (change.Changed()) {
    const vmChangeStep step = options_.dryRun ? change.CheckWritable() : change.Commit(make);
    if (step.status != kDone) return Fail(step);
    committed_ = !options_.dryRun;
    for (const vmLoadWarning& warning : warnings)
      err_ << kProgram << ": warning: " << Shown(warning.section + "/" + warning.key) << " " << Shown(warning.what) << '\n';
  }
  Report(file, change, change.Changed() ? warnings : std::vector<vmLoadWarning>());
  return kDone;
}

vmChangeStep vmSettingsTool::MakeEdit(const Edit& edit, const char* path) {
  // The editor's model and save: only what the command names is written, a
  // key the file holds with a value that reads alike keeps its word ("no"
  // stays "no"), a key it lacks is added, and new entries go where the
  // table's order puts them.
  vmSettingsModel model;
  model.Load(path, FieldsIfBound());
  for (const auto& [setting, value] : edit.writes) model.Hold(*setting, value);
  for (const vmFixedSetting* setting : edit.unsets) model.Remove(*setting);
  vmAppTableSettings& table = model.AppTable();
  for (const std::string& name : edit.removeEntries) table.Remove(table.Find(name));
  for (const vmAppTableItem& put : edit.putEntries) {
    if (vmAppTableItem* entry = table.Find(put.name.Text())) *entry = put;
    else table.Add(put);
  }
  if (edit.tableEdit)
    if (const int status = edit.tableEdit(table); status != kDone) return {status, {}};
  if (const vmSaveResult result = model.Write(path); !result) return {kFileFailed, result.reason};
  return {};
}

void vmSettingsTool::Report(const File& file, const vmFileChange& change, const std::vector<vmLoadWarning>& warnings) {
  if (options_.json) {
    vmJsonText json = JsonForm(file.path);
    json.Key("changed").Bool(change.Changed()).Key("dryRun").Bool(options_.dryRun);
    json.Key("diff").String(ValidUtf8(change.Diff()));
    WriteWarningsJson(json, warnings);
    json.EndObject();
    out_ << json.Text() << '\n';
    return;
  }
  if (options_.dryRun) out_ << change.Diff();
  if (options_.verbose)
    out_ << ShownFileText(file.path) << ": " << (change.Changed() ? "changed" : "unchanged")
         << (options_.dryRun && change.Changed() ? " (dry run: nothing written)" : "") << '\n';
}

int vmSettingsTool::CheckValue(const vmFixedSetting& setting, const std::string& typed, std::string& stored) {
  std::string value;
  if (!FromConsole(typed, value)) return kRefused;
  std::span<const vmTemplateField> fields;
  if (setting.kind == vmValueKind::Template) {
    const std::vector<vmTemplateField>* bound = TemplateFields();
    if (!bound) return kFileFailed;
    fields = *bound;
  }
  vmValueCheck check = CheckSettingValue(setting, value, fields);
  if (!check.ok) return Refuse(SettingName(setting) + ": " + EscapedForTerminal(typed) + " refused; " + check.why);
  stored = std::move(check.stored);
  return kDone;
}

int vmSettingsTool::FindKey(const std::string& name, const vmFixedSetting*& setting) {
  setting = FindSetting(name);
  if (!setting) return Refuse("no setting " + EscapedForTerminal(name) + "; " + KnownSettings());
  return kDone;
}

int vmSettingsTool::EntryFromValue(const std::string& name, const std::string& value, vmAppTableItem& entry) {
  std::vector<std::string> parts(1);
  for (const char c : value) {
    if (c == ',') parts.emplace_back();
    else parts.back() += c;
  }
  const std::string what = std::string(vm_keys::kAppTable) + "/" + Utf8FromCp1252(name);
  if (parts.size() > 3)
    return Refuse(what + ": " + EscapedForTerminal(value) + " refused; accepted: CODE,KEYSTROKES,ACTION (no comma inside a part)");
  entry = vmAppTableItem();
  entry.name.Assign(name.c_str());
  if (const int status = CheckAppField(parts[0], kAppCodeLimit, "application code", entry.appCode); status != kDone)
    return status;
  if (parts.size() > 1)
    if (const int status = CheckAppField(parts[1], kAppKeystrokesLimit, "keystrokes", entry.keystrokes); status != kDone)
      return status;
  if (parts.size() > 2) {
    const int action = OpenActionOf(parts[2]);
    if (action == 0)
      return Refuse(what + ": action " + EscapedForTerminal(parts[2]) + " refused; accepted: PROMPT, PROFILE or CALLER");
    entry.openAction = static_cast<std::int16_t>(action);
  }
  return kDone;
}

int vmSettingsTool::CheckAppField(const std::string& typed, std::size_t limit, const char* what, vmStringI& into) {
  std::string bytes;
  if (!FromConsole(typed, bytes)) return kRefused;
  const std::string shown = EscapedForTerminal(typed);
  for (const char c : bytes)
    if (const char* why = RefusedInAppField(c)) return Refuse(std::string(what) + " " + shown + " refused: " + why);
  if (!bytes.empty() && (bytes.front() == ' ' || bytes.back() == ' '))
    return Refuse(std::string(what) + " " + shown + " refused: the file does not keep blanks at its ends");
  if (bytes.size() > limit)
    return Refuse(std::string(what) + " " + shown + " refused: at most " + std::to_string(limit) + " characters");
  into.Assign(bytes.c_str());
  into.ToUpper();  // the stored value is read back upper-cased
  return kDone;
}

int vmSettingsTool::SetDetails(vmAppTableItem& entry) {
  if (options_.hasCode)
    if (const int status = CheckAppField(options_.code, kAppCodeLimit, "application code", entry.appCode); status != kDone)
      return status;
  if (options_.hasKeystrokes)
    if (const int status = CheckAppField(options_.keystrokes, kAppKeystrokesLimit, "keystrokes", entry.keystrokes);
        status != kDone)
      return status;
  if (options_.hasAction) {
    const int action = OpenActionOf(options_.action);
    if (action == 0)
      return Refuse("action " + EscapedForTerminal(options_.action) + " refused; accepted: prompt, profile or caller");
    entry.openAction = static_cast<std::int16_t>(action);
  }
  return kDone;
}

int vmSettingsTool::AppList() {
  if (const int status = Expect(2, 2, "app list", false); status != kDone) return status;
  File file;
  if (const int status = OpenFile(file); status != kDone) return status;
  vmAppTableSettings table;
  LoadAppTable(file.path.c_str(), table);
  if (options_.json) {
    vmJsonText json = JsonForm(file.path);
    json.Key("appTable");
    WriteAppTableJson(json, table);
    json.EndObject();
    out_ << json.Text() << '\n';
    return kDone;
  }
  for (const vmAppTableItem* entry : SortedEntries(table))
    out_ << Shown(entry->name.Text()) << '\t' << Shown(entry->appCode.Text()) << '\t' << Shown(entry->keystrokes.Text())
         << '\t' << vmAppTableItem::ActionWord(entry->openAction) << '\n';
  return kDone;
}

int vmSettingsTool::ChangeTable(std::vector<std::string> names,
                                const std::function<int(vmAppTableSettings& table)>& edit) {
  Edit change;
  change.tableEdit = edit;
  change.tableEditNames = std::move(names);
  return Write(change);
}

int vmSettingsTool::AppAdd() {
  if (const int status = Expect(3, 3, "app add NAME [DETAILS]", true, true); status != kDone) return status;
  std::string name;
  if (const int status = AppNameArg(options_.words[2], name); status != kDone) return status;
  vmAppTableItem added;
  added.name.Assign(name.c_str());
  if (const int status = SetDetails(added); status != kDone) return status;
  return ChangeTable({name}, [this, name, added](vmAppTableSettings& table) {
    if (FindEntry(table, name)) return Refuse("Application must be unique: " + Shown(name));
    table.Add(added);
    return kDone;
  });
}

int vmSettingsTool::AppSet() {
  if (const int status = Expect(3, 3, "app set NAME DETAILS", true, true); status != kDone) return status;
  if (!options_.HasDetails()) return Refuse("app set needs --code, --keys or --action");
  std::string name;
  if (const int status = AppNameArg(options_.words[2], name); status != kDone) return status;
  vmAppTableItem checked;
  if (const int status = SetDetails(checked); status != kDone) return status;
  return ChangeTable({name}, [this, name](vmAppTableSettings& table) {
    vmAppTableItem* entry = FindEntry(table, name);
    if (!entry) return Refuse("no calling application " + Shown(name));
    return SetDetails(*entry);
  });
}

int vmSettingsTool::AppRename() {
  if (const int status = Expect(4, 4, "app rename NAME NEW-NAME", true); status != kDone) return status;
  std::string oldName, newName;
  if (const int status = AppNameArg(options_.words[2], oldName); status != kDone) return status;
  if (const int status = AppNameArg(options_.words[3], newName); status != kDone) return status;
  return ChangeTable({oldName, newName}, [this, oldName, newName](vmAppTableSettings& table) {
    vmAppTableItem* entry = FindEntry(table, oldName);
    if (!entry) return Refuse("no calling application " + Shown(oldName));
    if (!table.Rename(entry, vmString(newName.c_str()))) return Refuse("Application must be unique: " + Shown(newName));
    return kDone;
  });
}

int vmSettingsTool::AppRemove() {
  if (const int status = Expect(3, 3, "app remove NAME", true); status != kDone) return status;
  std::string name;
  if (const int status = AppNameArg(options_.words[2], name); status != kDone) return status;
  return ChangeTable({name}, [this, name](vmAppTableSettings& table) {
    if (!table.Remove(table.Find(name))) return Refuse("no calling application " + Shown(name));
    return kDone;
  });
}

const std::vector<vmTemplateField>* vmSettingsTool::TemplateFields() {
  if (!fieldsRead_) {
    fieldsRead_ = true;
    vmHostBinding host;
    fieldsBound_ = host.BindVmAppInt() != 0;
    if (fieldsBound_)
      for (const vmHostField& field : HostFields(host)) fields_.push_back({field.description, field.code});
    else
      hostFailure_ = host.VmAppIntFailure();
  }
  if (!fieldsBound_) {
    Fail("templates are checked against the host's field codes, but the " + hostFailure_);
    return nullptr;
  }
  return &fields_;
}

std::vector<vmTemplateField> vmSettingsTool::FieldsIfBound() { return fieldsBound_ ? fields_ : std::vector<vmTemplateField>(); }

int vmSettingsTool::AppNameArg(const std::string& word, std::string& name) {
  std::string typed;
  if (!FromConsole(word, typed)) return kRefused;
  const vmAppNameCheck check = CheckAppName(typed);
  if (!check.ok) return Refuse(check.why);
  name = check.name;
  return kDone;
}

bool vmSettingsTool::FromConsole(const std::string& word, std::string& bytes) {
  std::optional<std::string> converted = Cp1252FromUtf8(word);
  if (!converted) {
    Refuse(EscapedForTerminal(word) + " holds a character that the settings file cannot hold");
    return false;
  }
  bytes = std::move(*converted);
  return true;
}

void vmSettingsTool::WriteWarningsJson(vmJsonText& json, const std::vector<vmLoadWarning>& warnings) const {
  json.Key("warnings").BeginArray();
  for (const vmLoadWarning& warning : warnings)
    json.BeginObject()
        .Key("section")
        .String(Utf8FromCp1252(warning.section))
        .Key("key")
        .String(Utf8FromCp1252(warning.key))
        .Key("what")
        .String(Utf8FromCp1252(warning.what))
        .EndObject();
  json.EndArray();
}

int vmSettingsTool::Refuse(const std::string& why) {
  err_ << kProgram << ": " << why << '\n';
  return kRefused;
}

int vmSettingsTool::Fail(const std::string& why) {
  err_ << kProgram << ": " << why << '\n';
  return kFileFailed;
}

int vmSettingsTool::Fail(const vmChangeStep& step) {
  if (!step.why.empty()) err_ << kProgram << ": " << ShownFileText(step.why) << '\n';
  return step.status;
}

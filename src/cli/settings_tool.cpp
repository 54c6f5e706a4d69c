#include "cli/settings_tool.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <sstream>

#include "cli/console_text.h"
#include "cli/json_text.h"
#include "settings/unified_diff.h"
#include "host/host_binding.h"
#include "host/host_fields.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_copy.h"
#include "platform/profile/profile_file.h"
#include "settings/app_table_rules.h"
#include "settings/settings_catalog.h"
#include "settings/settings_keys.h"

namespace {

constexpr const char* kProgram = "quorvane-settings";
constexpr const char* kVersion = QV_VERSION;
constexpr const char* kDefaultFile = "VELMORAW.INI";

constexpr const char* kUsage =
    "Usage: quorvane-settings [--dry-run] [--json] COMMAND [ARGUMENTS] [FILE]\n"
    "\n"
    "Reads and changes the settings that the Quorvane editor edits, checked as its pages\n"
    "check them. FILE is VELMORAW.INI when not given; a name without a directory is looked\n"
    "for in $WINDIR, else in the current directory (a name differing only in letter case\n"
    "is used when no file of exactly that name exists).\n"
    "\n"
    "Commands:\n"
    "  show [FILE]                      every setting, grouped by page, with its value;\n"
    "                                   \"(default)\" where the file lacks the key\n"
    "  get KEY [FILE]                   one setting's value; KEY is Section/Key,\n"
    "                                   for example Integration/AutoLoad\n"
    "  set KEY VALUE [FILE]             changes one setting\n"
    "  app list [FILE]                  the application table\n"
    "  app add NAME [DETAILS] [FILE]    adds a calling application\n"
    "  app set NAME DETAILS [FILE]      changes a calling application's details\n"
    "  app rename NAME NEW-NAME [FILE]  renames a calling application\n"
    "  app remove NAME [FILE]           removes a calling application\n"
    "\n"
    "Details of a calling application:\n"
    "  --code CODE          application code, at most 7 characters, no comma\n"
    "  --keys KEYSTROKES    keystrokes that open its file dialog, at most 19, no comma\n"
    "                       (a new entry gets %FO)\n"
    "  --action ACTION      prompt, profile or caller (a new entry gets prompt)\n"
    "\n"
    "Options:\n"
    "  --dry-run   make no change; print the lines that would change as a unified diff\n"
    "  --json      show and app list print JSON\n"
    "  --help      prints this text\n"
    "  --version   prints the version\n"
    "\n"
    "Values: OpenButtons, NewButtons and SaveAsButtons take -1 (every button) or a sum of\n"
    "the buttons' values; the yes/no settings YES or NO in any letter case; Header/Footer\n"
    "HEADER, FOOTER or NEITHER; paths at most as long as their page stores them.\n"
    "\n"
    "Exit status: 0 done, 1 refused input (nothing was written), 2 the file could not be\n"
    "read or written.\n";

std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The entries as the page lists them: sorted by name.
std::vector<const vmAppTableItem*> SortedEntries(const vmAppTableSettings& table) {
  std::vector<const vmAppTableItem*> entries;
  for (const auto& entry : table.table) entries.push_back(entry.get());
  std::sort(entries.begin(), entries.end(),
            [](const vmAppTableItem* a, const vmAppTableItem* b) { return std::string(a->name.Text()) < b->name.Text(); });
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

vmAppTableItem* FindEntry(vmAppTableSettings& table, const std::string& name) {
  for (const auto& entry : table.table)
    if (name == entry->name.Text()) return entry.get();
  return nullptr;
}

// A temporary directory removed with everything in it when the owner goes.
class TScratchDirectory {
 public:
  TScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-settings-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TScratchDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TScratchDirectory(const TScratchDirectory&) = delete;
  TScratchDirectory& operator=(const TScratchDirectory&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const char* vmSettingsTool::Usage() { return kUsage; }

int vmSettingsTool::Run(const std::vector<std::string>& args) {
  Options options;
  if (const int status = ParseOptions(args, options); status != kDone) return status;
  if (options.help) {
    out_ << kUsage;
    return kDone;
  }
  if (options.version) {
    out_ << kProgram << ' ' << kVersion << '\n';
    return kDone;
  }
  if (options.words.empty()) {
    err_ << kUsage;
    return kRefused;
  }
  return Dispatch(options);
}

int vmSettingsTool::ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& into, bool& given) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      given = true;
      return true;
    };
    bool ok = true;
    if (arg == "--dry-run") options.dryRun = true;
    else if (arg == "--json") options.json = true;
    else if (arg == "--help" || arg == "-h") options.help = true;
    else if (arg == "--version") options.version = true;
    else if (arg == "--code") ok = value(options.code, options.hasCode);
    else if (arg == "--keys") ok = value(options.keystrokes, options.hasKeystrokes);
    else if (arg == "--action") ok = value(options.action, options.hasAction);
    else if (arg == "--") options.words.insert(options.words.end(), args.begin() + long(i) + 1, args.end()), i = args.size();
    else if (arg.size() > 1 && arg[0] == '-' && arg != "-1") return Refuse("unknown option " + arg + "; see --help");
    else options.words.push_back(arg);
    if (!ok) return Refuse(arg + " needs a value");
  }
  return kDone;
}

int vmSettingsTool::Dispatch(const Options& options) {
  const std::string& command = options.words[0];
  if (command == "show") return Show(options);
  if (command == "get") return Get(options);
  if (command == "set") return Set(options);
  if (command != "app") return Refuse("unknown command " + command + "; see --help");
  const std::string sub = options.words.size() > 1 ? options.words[1] : "";
  if (sub == "list") return AppList(options);
  if (sub == "add") return AppAdd(options);
  if (sub == "set") return AppSet(options);
  if (sub == "rename") return AppRename(options);
  if (sub == "remove") return AppRemove(options);
  return Refuse("app needs list, add, set, rename or remove; see --help");
}

int vmSettingsTool::OpenFile(const Options& options, std::size_t first, File& file) {
  if (options.words.size() > first + 1) return Refuse("too many arguments; see --help");
  std::string name = kDefaultFile;
  if (options.words.size() == first + 1 && !FromConsole(options.words[first], name)) return kRefused;
  std::string error;
  if (!ReadExistingProfileFile(name.c_str(), file.path, file.bytes, error)) return FileFailure(Utf8FromCp1252(error));
  return kDone;
}

int vmSettingsTool::Apply(const Options& options, const File& file, const Change& change) {
  if (!options.dryRun) {
    vmSaveResult result = change(file.path.c_str());
    if (result) result = FlushSettingsFile(file.path.c_str());
    if (!result) {
      DiscardPrivateProfileChanges(file.path.c_str());
      return FileFailure(Utf8FromCp1252(result.reason));
    }
    return kDone;
  }
  // The change is made by the same engine, on a copy in a directory of its
  // own, so that the difference shown is exactly what a real run writes.
  const TScratchDirectory scratch;
  if (scratch.Path().empty()) return FileFailure("cannot make a temporary directory");
  const std::string copy = scratch.Path() + "/" + std::filesystem::path(file.path).filename().string();
  std::string made, error;
  if (!CreateProfileCopy(file.path.c_str(), copy.c_str(), made, error)) return FileFailure(error);
  vmSaveResult result = change(copy.c_str());
  if (result) result = FlushSettingsFile(copy.c_str());
  DiscardPrivateProfileChanges(copy.c_str());
  if (!result) return FileFailure(Utf8FromCp1252(result.reason));
  std::string after;
  TProfileFileStamp stamp;
  if (!ReadProfileFile(copy, after, stamp, error)) return FileFailure(error);
  const std::string label = Utf8FromCp1252(file.path);
  out_ << Utf8FromCp1252(UnifiedDiff(file.bytes, after, label, label));
  return kDone;
}

int vmSettingsTool::Show(const Options& options) {
  File file;
  if (const int status = OpenFile(options, 1, file); status != kDone) return status;
  const char* path = file.path.c_str();
  vmAppTableSettings table;
  LoadAppTable(path, table);

  if (options.json) {
    vmJsonText json;
    json.BeginObject();
    json.Key("file").String(Utf8FromCp1252(file.path));
    json.Key("pages").BeginArray();
    for (const vmSettingsGroup group : kSettingsGroups) {
      if (group == vmSettingsGroup::AppTable) continue;
      json.BeginObject().Key("page").String(PageName(group)).Key("settings").BeginArray();
      for (const vmFixedSetting& setting : SettingsCatalog()) {
        if (setting.group != group) continue;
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

  out_ << Utf8FromCp1252(file.path) << '\n';
  for (const vmSettingsGroup group : kSettingsGroups) {
    out_ << '\n' << PageName(group) << '\n';
    if (group == vmSettingsGroup::AppTable) {
      if (table.table.empty()) out_ << "  (no calling applications)\n";
      for (const vmAppTableItem* entry : SortedEntries(table))
        out_ << "  " << PadRight(Utf8FromCp1252(entry->name.Text()), 20) << " code " << PadRight(Utf8FromCp1252(entry->appCode.Text()), 8)
             << " keystrokes " << PadRight(Utf8FromCp1252(entry->keystrokes.Text()), 20) << " action "
             << vmAppTableItem::ActionWord(entry->openAction) << '\n';
      continue;
    }
    for (const vmFixedSetting& setting : SettingsCatalog()) {
      if (setting.group != group) continue;
      out_ << "  " << PadRight(SettingName(setting), 34) << ' ' << Utf8FromCp1252(ReadSetting(path, setting));
      if (!FileHasSetting(path, setting)) out_ << "  (default)";
      out_ << '\n';
    }
  }
  return kDone;
}

int vmSettingsTool::Get(const Options& options) {
  if (options.words.size() < 2) return Refuse("get needs a KEY; see --help");
  const vmFixedSetting* setting = FindSetting(options.words[1]);
  if (!setting) return Refuse("no setting " + options.words[1] + "; show lists them all");
  File file;
  if (const int status = OpenFile(options, 2, file); status != kDone) return status;
  out_ << Utf8FromCp1252(ReadSetting(file.path.c_str(), *setting)) << '\n';
  return kDone;
}

int vmSettingsTool::Set(const Options& options) {
  if (options.words.size() < 3) return Refuse("set needs a KEY and a VALUE; see --help");
  const vmFixedSetting* setting = FindSetting(options.words[1]);
  if (!setting) return Refuse("no setting " + options.words[1] + "; show lists them all");
  std::string value;
  if (!FromConsole(options.words[2], value)) return kRefused;
  const vmValueCheck check =
      CheckSettingValue(*setting, value, setting->kind == vmValueKind::Template ? std::span(TemplateFields()) : std::span<const vmTemplateField>());
  if (!check.ok) return Refuse(SettingName(*setting) + ": " + Utf8FromCp1252(value) + " refused; " + check.why);
  File file;
  if (const int status = OpenFile(options, 3, file); status != kDone) return status;
  return Apply(options, file, [&](const char* path) -> vmSaveResult {
    if (WritePrivateProfileString(setting->section, setting->key, check.stored.c_str(), path)) return {};
    return {false, std::string("cannot write ") + SettingName(*setting) + " in " + path + ": " + GetProfileErrorText()};
  });
}

int vmSettingsTool::AppList(const Options& options) {
  File file;
  if (const int status = OpenFile(options, 2, file); status != kDone) return status;
  vmAppTableSettings table;
  LoadAppTable(file.path.c_str(), table);
  if (options.json) {
    vmJsonText json;
    WriteAppTableJson(json, table);
    out_ << json.Text() << '\n';
    return kDone;
  }
  for (const vmAppTableItem* entry : SortedEntries(table))
    out_ << Utf8FromCp1252(entry->name.Text()) << '\t' << Utf8FromCp1252(entry->appCode.Text()) << '\t'
         << Utf8FromCp1252(entry->keystrokes.Text()) << '\t' << vmAppTableItem::ActionWord(entry->openAction) << '\n';
  return kDone;
}

int vmSettingsTool::ChangeTable(const Options& options, std::size_t fileWord,
                                const std::function<int(vmAppTableSettings& table)>& edit) {
  File file;
  if (const int status = OpenFile(options, fileWord, file); status != kDone) return status;
  vmAppTableSettings table;
  LoadAppTable(file.path.c_str(), table);
  if (const int status = edit(table); status != kDone) return status;
  // The page stores its lines from the first to the last, each to the front:
  // the table is written in reverse order of the names.
  std::vector<const vmAppTableItem*> sorted = SortedEntries(table);
  vmAppTableSettings ordered;
  for (const vmAppTableItem* entry : sorted) ordered.table.push_front(std::make_unique<vmAppTableItem>(*entry));
  return Apply(options, file, [&](const char* path) {
    vmSaveResult result = DeleteAppTableKeys(path);
    if (result) result = SaveAppTable(path, ordered);
    return result;
  });
}

int vmSettingsTool::SetDetails(const Options& options, vmAppTableItem& entry) {
  auto field = [&](const std::string& word, std::size_t limit, const char* what, vmStringI& into) {
    std::string bytes;
    if (!FromConsole(word, bytes)) return false;
    for (const char c : bytes) {
      if (const char* why = RefusedInAppField(c)) {
        Refuse(std::string(what) + " " + word + " refused: " + why);
        return false;
      }
    }
    if (bytes.size() > limit) {
      Refuse(std::string(what) + " " + word + " refused: at most " + std::to_string(limit) + " characters");
      return false;
    }
    into.Assign(bytes.c_str());
    into.ToUpper();  // the stored value is read back upper-cased
    return true;
  };
  if (options.hasCode && !field(options.code, kAppCodeLimit, "application code", entry.appCode)) return kRefused;
  if (options.hasKeystrokes && !field(options.keystrokes, kAppKeystrokesLimit, "keystrokes", entry.keystrokes))
    return kRefused;
  if (options.hasAction) {
    const int action = OpenActionOf(options.action);
    if (action == 0) return Refuse("action " + options.action + " refused; accepted: prompt, profile or caller");
    entry.openAction = static_cast<std::int16_t>(action);
  }
  return kDone;
}

int vmSettingsTool::AppAdd(const Options& options) {
  if (options.words.size() < 3) return Refuse("app add needs a NAME; see --help");
  std::string name;
  if (const int status = AppNameArg(options, 2, name); status != kDone) return status;
  return ChangeTable(options, 3, [&](vmAppTableSettings& table) {
    if (FindEntry(table, name)) return Refuse("Application must be unique: " + Utf8FromCp1252(name));
    auto entry = std::make_unique<vmAppTableItem>();
    entry->name.Assign(name.c_str());
    if (const int status = SetDetails(options, *entry); status != kDone) return status;
    table.table.push_front(std::move(entry));
    return kDone;
  });
}

int vmSettingsTool::AppSet(const Options& options) {
  if (options.words.size() < 3) return Refuse("app set needs a NAME; see --help");
  if (!options.hasCode && !options.hasKeystrokes && !options.hasAction)
    return Refuse("app set needs --code, --keys or --action");
  std::string name;
  if (const int status = AppNameArg(options, 2, name); status != kDone) return status;
  return ChangeTable(options, 3, [&](vmAppTableSettings& table) {
    vmAppTableItem* entry = FindEntry(table, name);
    if (!entry) return Refuse("no calling application " + Utf8FromCp1252(name));
    return SetDetails(options, *entry);
  });
}

int vmSettingsTool::AppRename(const Options& options) {
  if (options.words.size() < 4) return Refuse("app rename needs a NAME and a NEW-NAME; see --help");
  std::string oldName, newName;
  if (const int status = AppNameArg(options, 2, oldName); status != kDone) return status;
  if (const int status = AppNameArg(options, 3, newName); status != kDone) return status;
  return ChangeTable(options, 4, [&](vmAppTableSettings& table) {
    vmAppTableItem* entry = FindEntry(table, oldName);
    if (!entry) return Refuse("no calling application " + Utf8FromCp1252(oldName));
    if (newName != oldName && FindEntry(table, newName))
      return Refuse("Application must be unique: " + Utf8FromCp1252(newName));
    entry->name.Assign(newName.c_str());
    return kDone;
  });
}

int vmSettingsTool::AppRemove(const Options& options) {
  if (options.words.size() < 3) return Refuse("app remove needs a NAME; see --help");
  std::string name;
  if (const int status = AppNameArg(options, 2, name); status != kDone) return status;
  return ChangeTable(options, 3, [&](vmAppTableSettings& table) {
    auto it = std::find_if(table.table.begin(), table.table.end(),
                           [&](const auto& entry) { return name == entry->name.Text(); });
    if (it == table.table.end()) return Refuse("no calling application " + Utf8FromCp1252(name));
    table.table.erase(it);
    return kDone;
  });
}

const std::vector<vmTemplateField>& vmSettingsTool::TemplateFields() {
  if (!fieldsRead_) {
    fieldsRead_ = true;
    vmHostBinding host;
    if (host.BindVmAppInt())
      for (const vmHostField& field : HostFields(host)) fields_.push_back({field.description, field.code});
  }
  return fields_;
}

int vmSettingsTool::AppNameArg(const Options& options, std::size_t index, std::string& name) {
  std::string typed;
  if (!FromConsole(options.words[index], typed)) return kRefused;
  const vmAppNameCheck check = CheckAppName(typed);
  if (!check.ok) return Refuse(check.why);
  name = check.name;
  return kDone;
}

bool vmSettingsTool::FromConsole(const std::string& word, std::string& bytes) {
  std::optional<std::string> converted = Cp1252FromUtf8(word);
  if (!converted) {
    Refuse(word + " holds a character that the settings file cannot hold");
    return false;
  }
  bytes = std::move(*converted);
  return true;
}

int vmSettingsTool::Refuse(const std::string& why) {
  err_ << kProgram << ": " << why << '\n';
  return kRefused;
}

int vmSettingsTool::FileFailure(const std::string& why) {
  err_ << kProgram << ": " << why << '\n';
  return kFileFailed;
}

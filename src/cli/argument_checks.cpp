#include "cli/argument_checks.h"

#include <span>
#include <vector>

#include "cli/console_text.h"
#include "cli/exit_status.h"
#include "platform/profile/profile.h"
#include "settings/app_table_rules.h"
#include "common/ascii_case.h"
#include "settings/settings_keys.h"

namespace {

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

// what names the field: "application code", or with the entry's name before
// it ("AppTable/CALC: application code").
int CheckAppField(vmToolRun& run, const std::string& typed, std::size_t limit, const std::string& what,
                  vmStringI& into) {
  std::string bytes;
  if (!run.FromConsole(typed, what, bytes)) return kExitRefused;
  const std::string shown = EscapedForTerminal(typed);
  for (const char c : bytes)
    if (const char* why = RefusedInAppField(c)) return run.Refuse(what + " " + shown + " refused: " + why);
  if (!bytes.empty() && (bytes.front() == ' ' || bytes.back() == ' '))
    return run.Refuse(what + " " + shown + " refused: the file does not keep blanks at its ends");
  if (bytes.size() > limit)
    return run.Refuse(what + " " + shown + " refused: at most " + std::to_string(limit) + " characters");
  into.Assign(bytes.c_str());
  into.ToUpper();  // the stored value is read back upper-cased
  return kExitDone;
}

int CheckCode(vmToolRun& run, const std::string& entryName, const std::string& typed, vmAppTableItem& entry) {
  return CheckAppField(run, typed, kAppCodeLimit, entryName + "application code", entry.appCode);
}

int CheckKeystrokes(vmToolRun& run, const std::string& entryName, const std::string& typed, vmAppTableItem& entry) {
  return CheckAppField(run, typed, kAppKeystrokesLimit, entryName + "keystrokes", entry.keystrokes);
}

int RefuseUnknown(vmToolRun& run, const std::string& name) {
  return run.Refuse("no setting " + ShownFileText(name) + "; " + KnownSettings() +
                    "\n(--any-key reads and writes the keys the editor does not own)");
}

// The names of a key the editor does not own, typed as UTF-8, in the file's
// code page; refused where the file could not hold them as given.
int OtherKeyOf(vmToolRun& run, const std::string& section, const std::string& key, vmOtherKey& other) {
  const std::string name = section + "/" + key;
  // The name whole, so that a refusal shows it whole; its parts then convert.
  if (std::string bytes; !run.FromConsole(name, "", bytes)) return kExitRefused;
  run.FromConsole(section, "", other.section);
  run.FromConsole(key, "", other.key);
  std::string why = ProfileWriteRefusal(other.section.c_str(), other.key.c_str(), nullptr);
  // The profile calls take C strings, which end at a NUL.
  if (name.find('\0') != std::string::npos) why = "a name contains a NUL character";
  if (why.empty() && other.section.find('[') != std::string::npos) why = "the section name contains '['";
  if (!why.empty()) return run.Refuse(EscapedForTerminal(name) + " refused: " + why);
  return kExitDone;
}

}  // namespace

int FindKey(vmToolRun& run, const std::string& name, const vmFixedSetting*& setting) {
  setting = FindSetting(name);
  if (!setting) return RefuseUnknown(run, name);
  return kExitDone;
}

int KeyArg(vmToolRun& run, const std::string& name, vmKeyArg& arg) {
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos) {
    if (run.Options().anyKey) return run.Refuse(ShownFileText(name) + " refused: a key is named Section/Key");
    return RefuseUnknown(run, name);
  }
  return KeyArg(run, name.substr(0, slash), name.substr(slash + 1), arg);
}

int KeyArg(vmToolRun& run, const std::string& section, const std::string& key, vmKeyArg& arg) {
  const std::string name = section + "/" + key;
  arg = vmKeyArg();
  if ((arg.setting = FindSetting(name)) && EqualIgnoringAsciiCase(section, arg.setting->section)) return kExitDone;
  arg.setting = nullptr;
  if (EqualIgnoringAsciiCase(section, vm_keys::kAppTable)) {
    arg.appEntry = true;
    arg.appName = key;
    return kExitDone;
  }
  if (!run.Options().anyKey) return RefuseUnknown(run, name);
  return OtherKeyOf(run, section, key, arg.other);
}

int CheckOtherValue(vmToolRun& run, const vmOtherKey& key, const std::string& typed, std::string& stored) {
  const std::string name = key.Name();
  if (!run.FromConsole(typed, name, stored)) return kExitRefused;
  std::string why = ProfileWriteRefusal(key.section.c_str(), key.key.c_str(), stored.c_str());
  if (why.empty() && stored.find('\0') != std::string::npos) why = "the value contains a NUL character";
  if (why.empty() && stored.find('\r') != std::string::npos) why = "the value contains a line break";
  if (why.empty() && !stored.empty() && (IsBlankByte(stored.front()) || IsBlankByte(stored.back())))
    why = "the file does not keep blanks at either end of a value";
  if (!why.empty()) return run.Refuse(EscapedForTerminal(name) + ": " + EscapedForTerminal(typed) + " refused; " + why);
  return kExitDone;
}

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

int CheckValue(vmToolRun& run, const vmFixedSetting& setting, const std::string& typed, std::string& stored) {
  std::string value;
  if (!run.FromConsole(typed, SettingName(setting), value)) return kExitRefused;
  std::span<const vmTemplateField> fields;
  if (setting.kind == vmValueKind::Template) {
    const std::vector<vmTemplateField>* bound = run.TemplateFields();
    if (!bound) return kExitFailed;
    fields = *bound;
  }
  vmValueCheck check = CheckSettingValue(setting, value, fields);
  if (!check.ok) return run.Refuse(SettingName(setting) + ": " + EscapedForTerminal(typed) + " refused; " + check.why);
  stored = std::move(check.stored);
  return kExitDone;
}

bool IsAppTableKey(std::string_view name, std::string& appName) {
  const std::size_t slash = name.find('/');
  if (slash == std::string_view::npos || !EqualIgnoringAsciiCase(name.substr(0, slash), vm_keys::kAppTable)) return false;
  appName = name.substr(slash + 1);
  return true;
}

int AppNameArg(vmToolRun& run, const std::string& word, std::string& name) {
  std::string typed;
  if (!run.FromConsole(word, "application name", typed)) return kExitRefused;
  const vmAppNameCheck check = CheckAppName(typed);
  if (!check.ok) return run.Refuse(check.why);
  name = check.name;
  return kExitDone;
}

int SetDetails(vmToolRun& run, vmAppTableItem& entry) {
  const vmToolOptions& options = run.Options();
  if (options.hasCode)
    if (const int status = CheckCode(run, "", options.code, entry); status != kExitDone) return status;
  if (options.hasKeystrokes)
    if (const int status = CheckKeystrokes(run, "", options.keystrokes, entry); status != kExitDone) return status;
  if (options.hasAction) {
    const int action = OpenActionOf(options.action);
    if (action == 0)
      return run.Refuse("action " + EscapedForTerminal(options.action) + " refused; accepted: prompt, profile or caller");
    entry.openAction = static_cast<std::int16_t>(action);
  }
  return kExitDone;
}

int EntryFromValue(vmToolRun& run, const std::string& name, const std::string& value, vmAppTableItem& entry) {
  std::vector<std::string> parts(1);
  for (const char c : value) {
    if (c == ',') parts.emplace_back();
    else parts.back() += c;
  }
  const std::string what = std::string(vm_keys::kAppTable) + "/" + ShownSettingText(name);
  if (parts.size() > 3)
    return run.Refuse(what + ": " + EscapedForTerminal(value) +
                      " refused; accepted: CODE,KEYSTROKES,ACTION (no comma inside a part)");
  entry = vmAppTableItem();
  entry.name.Assign(name.c_str());
  if (const int status = CheckCode(run, what + ": ", parts[0], entry); status != kExitDone) return status;
  if (parts.size() > 1)
    if (const int status = CheckKeystrokes(run, what + ": ", parts[1], entry); status != kExitDone) return status;
  if (parts.size() > 2) {
    const int action = OpenActionOf(parts[2]);
    if (action == 0)
      return run.Refuse(what + ": action " + EscapedForTerminal(parts[2]) + " refused; accepted: PROMPT, PROFILE or CALLER");
    entry.openAction = static_cast<std::int16_t>(action);
  }
  return kExitDone;
}

#include "cli/reading_commands.h"

#include <vector>

#include "cli/argument_checks.h"
#include "cli/console_text.h"
#include "cli/exit_status.h"
#include "cli/json_forms.h"
#include "platform/profile/profile.h"
#include "settings/ascii_case.h"
#include "settings/settings_file.h"

namespace {

std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::vector<vmShownSetting> ShownSettings(const char* path) {
  std::vector<vmShownSetting> shown;
  for (const vmFixedSetting& setting : SettingsCatalog())
    shown.push_back({&setting, ReadSetting(path, setting), FileHasSetting(path, setting)});
  return shown;
}

void ShowTable(std::ostream& out, const vmAppTableSettings& table) {
  if (table.Empty()) out << "  (no calling applications)\n";
  for (const vmAppTableSettings::Entry& entry : table.Entries())
    out << "  " << PadRight(ShownSettingText(entry->name.Text()), 20) << " code "
        << PadRight(ShownSettingText(entry->appCode.Text()), 8) << " keystrokes "
        << PadRight(ShownSettingText(entry->keystrokes.Text()), 20) << " action "
        << vmAppTableItem::ActionWord(entry->openAction) << '\n';
}

// What the line holds, whole and unconverted: the first copy of the key.
std::string StoredValue(const char* path, const vmFixedSetting& setting) {
  for (const TProfileEntry& entry : GetPrivateProfileEntries(setting.section, path))
    if (EqualIgnoringAsciiCase(entry.key, setting.key)) return entry.value;
  return {};
}

}  // namespace

int ShowCommand(vmToolRun& run) {
  std::string file;
  if (const int status = run.OpenFile(file); status != kExitDone) return status;
  const char* path = file.c_str();
  vmAppTableSettings table;
  LoadAppTable(path, table);
  const std::vector<vmShownSetting> settings = ShownSettings(path);
  std::ostream& out = run.Out();
  if (run.Options().json) {
    out << ShowJson(file, settings, table);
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
  return kExitDone;
}

int GetCommand(vmToolRun& run) {
  const vmFixedSetting* setting = nullptr;
  if (const int status = FindKey(run, run.Words()[1], setting); status != kExitDone) return status;
  std::string file;
  if (const int status = run.OpenFile(file); status != kExitDone) return status;
  const char* path = file.c_str();
  const bool present = FileHasSetting(path, *setting);
  const bool stored = run.Options().stored;
  const std::string value = stored && present ? StoredValue(path, *setting) : ReadSetting(path, *setting);
  const bool absent = stored && !present;
  if (run.Options().json) run.Out() << GetJson(file, *setting, value, present, absent);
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
  return warnings.empty() ? kExitDone : kExitRefused;
}

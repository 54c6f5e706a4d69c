#include "cli/json_forms.h"

#include "cli/json_text.h"
#include "common/cp1252_text.h"

namespace {

vmJsonText FormOf(const std::string& path) {
  vmJsonText json;
  json.BeginObject().Key("format").Number(kJsonFormat).Key("file").String(ValidUtf8(path));
  return json;
}

std::string Ended(vmJsonText& json) {
  json.EndObject();
  return json.Text() + '\n';
}

void WriteTable(vmJsonText& json, const vmAppTableSettings& table) {
  json.Key("appTable").BeginArray();
  for (const vmAppTableSettings::Entry& entry : table.Entries())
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
  json.EndArray();
}

void WriteWarnings(vmJsonText& json, std::span<const vmLoadWarning> warnings) {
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

}  // namespace

std::string ShowJson(const std::string& path, std::span<const vmShownSetting> settings,
                     const vmAppTableSettings& table, const std::vector<vmShownKey>* others) {
  vmJsonText json = FormOf(path);
  json.Key("pages").BeginArray();
  for (const vmSettingsGroup group : kSettingsGroups) {
    if (group == vmSettingsGroup::AppTable) continue;
    json.BeginObject().Key("page").String(PageName(group)).Key("settings").BeginArray();
    for (const vmShownSetting& shown : settings) {
      if (GroupOf(*shown.setting) != group) continue;
      json.BeginObject()
          .Key("key")
          .String(SettingName(*shown.setting))
          .Key("value")
          .String(Utf8FromCp1252(shown.value))
          .Key("default")
          .Bool(!shown.present)
          .Key("stored");
      if (shown.stored) json.String(Utf8FromCp1252(*shown.stored));
      else json.Null();
      json.EndObject();
    }
    json.EndArray().EndObject();
  }
  json.EndArray();
  WriteTable(json, table);
  if (others) {
    json.Key("otherKeys").BeginArray();
    for (const vmShownKey& other : *others)
      json.BeginObject()
          .Key("section")
          .String(Utf8FromCp1252(other.key.section))
          .Key("key")
          .String(Utf8FromCp1252(other.key.key))
          .Key("value")
          .String(Utf8FromCp1252(other.value))
          .EndObject();
    json.EndArray();
  }
  return Ended(json);
}

std::string GetJson(const std::string& path, const std::string& key, const std::string& value, bool present,
                    bool absent) {
  vmJsonText json = FormOf(path);
  json.Key("key").String(ValidUtf8(key)).Key("value");
  if (absent) json.Null();
  else json.String(Utf8FromCp1252(value));
  json.Key("present").Bool(present);
  return Ended(json);
}

std::string AppListJson(const std::string& path, const vmAppTableSettings& table) {
  vmJsonText json = FormOf(path);
  WriteTable(json, table);
  return Ended(json);
}

std::string CheckJson(const std::string& path, std::span<const vmLoadWarning> warnings) {
  vmJsonText json = FormOf(path);
  WriteWarnings(json, warnings);
  return Ended(json);
}

std::string ChangeJson(const std::string& path, bool changed, bool dryRun, const std::string& diff,
                       const std::optional<std::string>& after, std::span<const vmLoadWarning> warnings) {
  vmJsonText json = FormOf(path);
  json.Key("changed").Bool(changed).Key("dryRun").Bool(dryRun).Key("diff").String(ValidUtf8(diff));
  if (after) json.Key("after").String(*after);
  WriteWarnings(json, warnings);
  return Ended(json);
}

std::string VersionJson(const std::string& program, const std::string& version) {
  vmJsonText json;
  json.BeginObject().Key("format").Number(kJsonFormat).Key("program").String(program).Key("version").String(version);
  return Ended(json);
}

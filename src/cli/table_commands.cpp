/*
 * Lists the application table and turns the other app commands into edits of it. A writing command
 * checks its words first, then gives ChangeTable the names it touches and a function, which travel
 * to WriteEdit in a vmSettingsEdit. EditTable calls that function on the model's table after the
 * model has loaded the file, so whether a name exists or is taken is decided there and not while
 * the words are checked.
 */
#include "cli/table_commands.h"

#include "cli/argument_checks.h"
#include "cli/console_text.h"
#include "cli/exit_status.h"
#include "cli/json_forms.h"
#include "cli/writing_commands.h"
#include "settings/settings_file.h"

namespace {

// A write of the table by edit, which touches the entries of names.
int ChangeTable(vmToolRun& run, std::vector<std::string> names, std::function<int(vmAppTableSettings& table)> edit) {
  // The names must be spelled as the table holds them, in upper case: Touches upper-cases a
  // warning's key and then compares exactly.
  vmSettingsEdit change;
  change.tableEdit = std::move(edit);
  change.tableEditNames = std::move(names);
  return WriteEdit(run, change);
}

int RefuseAbsent(vmToolRun& run, const std::string& name) {
  return run.Refuse("no calling application " + ShownSettingText(name));
}

int RefuseTaken(vmToolRun& run, const std::string& name) {
  return run.Refuse("Application must be unique: " + ShownSettingText(name));
}

}  // namespace

int AppListCommand(vmToolRun& run) {
  std::string path;
  if (const int status = run.OpenFile(path); status != kExitDone) return status;
  vmAppTableSettings table;
  LoadAppTable(path.c_str(), table);
  if (run.Options().json) {
    run.Out() << AppListJson(path, table);
    return kExitDone;
  }
  for (const vmAppTableSettings::Entry& entry : table.Entries())
    run.Out() << ShownSettingText(entry->name.Text()) << '\t' << ShownSettingText(entry->appCode.Text()) << '\t'
              << ShownSettingText(entry->keystrokes.Text()) << '\t' << vmAppTableItem::ActionWord(entry->openAction)
              << '\n';
  return kExitDone;
}

int AppAddCommand(vmToolRun& run) {
  std::string name;
  if (const int status = AppNameArg(run, run.Words()[2], name); status != kExitDone) return status;
  vmAppTableItem added;
  added.name.Assign(name.c_str());
  if (const int status = SetDetails(run, added); status != kExitDone) return status;
  // A false Add means the name is taken. The refusal goes back through EditTable to MakeOn, which
  // then returns before the model is written.
  return ChangeTable(run, {name}, [&run, name, added](vmAppTableSettings& table) {
    return table.Add(added) ? kExitDone : RefuseTaken(run, name);
  });
}

int AppSetCommand(vmToolRun& run) {
  if (!run.Options().HasDetails()) return run.Refuse("app set needs --code, --keys or --action");
  std::string name;
  if (const int status = AppNameArg(run, run.Words()[2], name); status != kExitDone) return status;
  // The options are tried on a scratch entry first, so bad details are refused before the edit
  // starts; the function below applies them to the real entry.
  vmAppTableItem checked;
  if (const int status = SetDetails(run, checked); status != kExitDone) return status;
  return ChangeTable(run, {name}, [&run, name](vmAppTableSettings& table) {
    vmAppTableItem* entry = table.Find(name);
    return entry ? SetDetails(run, *entry) : RefuseAbsent(run, name);
  });
}

int AppRenameCommand(vmToolRun& run) {
  std::string oldName, newName;
  if (const int status = AppNameArg(run, run.Words()[2], oldName); status != kExitDone) return status;
  if (const int status = AppNameArg(run, run.Words()[3], newName); status != kExitDone) return status;
  // Both names are listed, so a warning about either line counts as touched by this edit.
  return ChangeTable(run, {oldName, newName}, [&run, oldName, newName](vmAppTableSettings& table) {
    vmAppTableItem* entry = table.Find(oldName);
    if (!entry) return RefuseAbsent(run, oldName);
    return table.Rename(entry, vmString(newName.c_str())) ? kExitDone : RefuseTaken(run, newName);
  });
}

int AppRemoveCommand(vmToolRun& run) {
  std::string name;
  if (const int status = AppNameArg(run, run.Words()[2], name); status != kExitDone) return status;
  // As unset AppTable/NAME: an entry that is not there is no error, the
  // table being as asked.
  return ChangeTable(run, {name}, [name](vmAppTableSettings& table) {
    table.Remove(table.Find(name));
    return kExitDone;
  });
}

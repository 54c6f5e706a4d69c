#pragma once
// quorvane-settings: the editor's settings from the command line, for
// administrators and configuration management that look after many
// workstations. It reads and writes through the same settings code and
// profile engine as the editor, checks every value as the page that shows it
// would take it, and refuses what would not read back as given. A command
// checks everything before it writes, and writes once or not at all; one
// that changes nothing leaves the file untouched. Standard library only.
#include <functional>
#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/file_change.h"
#include "cli/tool_options.h"
#include "settings/app_table_item.h"
#include "settings/app_table_settings.h"
#include "settings/load_warnings.h"
#include "settings/settings_catalog.h"
#include "settings/title_template.h"

class vmJsonText;

class vmSettingsTool {
 public:
  static constexpr int kDone = kExitDone;
  static constexpr int kRefused = kExitRefused;
  static constexpr int kFileFailed = kExitFailed;
  static constexpr int kAbsent = kExitAbsent;
  // Of the JSON forms: changes only when a form changes incompatibly.
  static constexpr int kJsonFormat = 1;

  vmSettingsTool(std::ostream& out, std::ostream& err, std::istream& in = std::cin) : out_(out), err_(err), in_(in) {}

  // Runs one command line (the words after the program's name). Output that
  // cannot be written makes the status kFileFailed.
  int Run(const std::vector<std::string>& args);

  static const char* Usage();

 private:
  // The file a command works on, read whole before anything else, so that
  // one that cannot be read stops the command.
  struct File {
    std::string path;  // absolute, as the profile operations resolved it
  };
  // What a writing command asks for, every part checked already.
  struct Edit {
    std::vector<std::pair<const vmFixedSetting*, std::string>> writes;  // stored form
    std::vector<const vmFixedSetting*> unsets;
    // Application table: replaced or added entries, names to remove, and a
    // free edit of the app commands with the names it touches; only those
    // entries are written.
    std::vector<vmAppTableItem> putEntries;
    std::vector<std::string> removeEntries;
    std::function<int(vmAppTableSettings& table)> tableEdit;
    std::vector<std::string> tableEditNames;

    bool TouchesTable() const { return !putEntries.empty() || !removeEntries.empty() || tableEdit; }
    bool Touches(const vmLoadWarning& warning) const;
  };

  int RunCommand(const std::vector<std::string>& args);
  int Dispatch();

  int Show();
  int Get();
  int Set();
  int Unset();
  int ApplyFragment();
  int Check();
  int AppList();
  int AppAdd();
  int AppSet();
  int AppRename();
  int AppRemove();

  // Refuses options that the command does not take and arguments beyond
  // those it takes.
  int Expect(std::size_t leastWords, std::size_t mostWords, const char* form, bool writes,
             bool details = false, bool stored = false);
  int OpenFile(File& file);
  // Makes the edit as one change of the file, reporting as --json, --verbose
  // and --dry-run ask.
  int Write(const Edit& edit);
  vmChangeStep MakeEdit(const Edit& edit, const char* path);
  void Report(const File& file, const vmFileChange& change, const std::vector<vmLoadWarning>& warnings);

  // Checks the typed value for setting; stored receives the file's form.
  int CheckValue(const vmFixedSetting& setting, const std::string& typed, std::string& stored);
  int FindKey(const std::string& name, const vmFixedSetting*& setting);
  // A key to remove, AppTable/NAME included, added to edit.
  int AddUnset(const std::string& word, Edit& edit);
  // One calling application from the stored form of its value, as apply
  // takes it: code, keystrokes and action word, the last two optional.
  int EntryFromValue(const std::string& name, const std::string& value, vmAppTableItem& entry);
  int CheckAppField(const std::string& typed, std::size_t limit, const char* what, vmStringI& into);
  int SetDetails(vmAppTableItem& entry);
  int AppNameArg(const std::string& word, std::string& name);
  int ChangeTable(std::vector<std::string> names, const std::function<int(vmAppTableSettings& table)>& edit);

  // The fields the host can put into a title, for checking templates; bound
  // once. Null, with the reason said, when the host library does not load.
  const std::vector<vmTemplateField>* TemplateFields();
  std::vector<vmTemplateField> FieldsIfBound();
  // Converts a command-line word to the file's code page; false (with a
  // message) when it cannot be held.
  bool FromConsole(const std::string& word, std::string& bytes);
  void WriteWarningsJson(vmJsonText& json, const std::vector<vmLoadWarning>& warnings) const;
  int Refuse(const std::string& why);
  int Fail(const std::string& why);
  int Fail(const vmChangeStep& step);

  std::ostream& out_;
  std::ostream& err_;
  std::istream& in_;
  vmToolOptions options_;
  std::vector<vmTemplateField> fields_;
  bool fieldsRead_ = false;
  bool fieldsBound_ = false;
  std::string hostFailure_;  // why the host library did not bind
  bool committed_ = false;  // this run changed the file
};

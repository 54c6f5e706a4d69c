#pragma once
// quorvane-settings: the editor's settings from the command line, for
// administrators who manage many workstations. It reads and writes through
// the same settings code and profile engine as the editor, and checks every
// value as the page that shows it would take it. Standard library only.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/title_template.h"

class vmSettingsTool {
 public:
  // Exit statuses.
  static constexpr int kDone = 0;
  static constexpr int kRefused = 1;     // the command line or a value was refused
  static constexpr int kFileFailed = 2;  // the file could not be read or written

  vmSettingsTool(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  // Runs one command line (the words after the program's name).
  int Run(const std::vector<std::string>& args);

  static const char* Usage();

 private:
  struct Options {
    std::vector<std::string> words;  // the command, its arguments and the file
    bool dryRun = false;
    bool json = false;
    bool help = false;
    bool version = false;
    std::string code, keystrokes, action;
    bool hasCode = false, hasKeystrokes = false, hasAction = false;
  };
  // The file a command works on, read whole before anything else.
  struct File {
    std::string path;   // absolute, as the profile operations resolved it
    std::string bytes;  // as read
  };
  using Change = std::function<vmSaveResult(const char* path)>;

  int ParseOptions(const std::vector<std::string>& args, Options& options);
  int Dispatch(const Options& options);

  int Show(const Options& options);
  int Get(const Options& options);
  int Set(const Options& options);
  int AppList(const Options& options);
  int AppAdd(const Options& options);
  int AppSet(const Options& options);
  int AppRename(const Options& options);
  int AppRemove(const Options& options);

  // Reads the file named by words[first] (VELMORAW.INI when there is no such
  // word); more words than that are refused.
  int OpenFile(const Options& options, std::size_t first, File& file);
  // Makes the change and flushes it, or with --dry-run makes it on a copy and
  // prints the difference.
  int Apply(const Options& options, const File& file, const Change& change);
  // The table as the page would hold it, changed by edit, written back in the
  // order the page stores it.
  int ChangeTable(const Options& options, std::size_t fileWord,
                  const std::function<int(vmAppTableSettings& table)>& edit);
  int SetDetails(const Options& options, vmAppTableItem& entry);

  // The fields the host can put into a title, for checking templates; bound
  // once, empty when the host delivers none.
  const std::vector<vmTemplateField>& TemplateFields();
  // The calling application's name in words[index], checked and upper-cased
  // as the name dialog takes it.
  int AppNameArg(const Options& options, std::size_t index, std::string& name);
  // Converts a command-line word to the file's code page; false (with a
  // message) when it cannot be held.
  bool FromConsole(const std::string& word, std::string& bytes);
  int Refuse(const std::string& why);
  int FileFailure(const std::string& why);

  std::ostream& out_;
  std::ostream& err_;
  std::vector<vmTemplateField> fields_;
  bool fieldsRead_ = false;
};

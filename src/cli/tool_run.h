#pragma once
// One run of quorvane-settings as each command sees it: its streams and
// options, what it says on standard error, the settings file it works on,
// and the host's field codes, bound when a command first needs them.
// Standard library, the settings code and the host part.
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/file_change.h"
#include "cli/tool_options.h"
#include "settings/title_template.h"

inline constexpr const char* kToolProgram = "quorvane-settings";

class vmToolRun {
 public:
  vmToolRun(std::ostream& out, std::ostream& err, std::istream& in, vmToolOptions options)
      : out_(out), err_(err), in_(in), options_(std::move(options)) {}

  std::ostream& Out() { return out_; }
  std::istream& In() { return in_; }
  const vmToolOptions& Options() const { return options_; }
  // The command and its arguments.
  const std::vector<std::string>& Words() const { return options_.words; }

  // Names the settings file (--file, else VELMORAW.INI found as the editor
  // finds it) and reads it, so that a file that cannot be read stops the
  // command before anything else. path receives its absolute path. The
  // command starts from the file as it is now, as the editor's load does:
  // nothing of an earlier run in this process is kept of it.
  int OpenFile(std::string& path);

  // The fields the host can put into a title, for checking templates. Null,
  // the reason said, when the host library does not load.
  const std::vector<vmTemplateField>* TemplateFields();
  // The fields when a command has bound them already; otherwise none.
  std::span<const vmTemplateField> FieldsIfBound() const;

  // Converts a command-line word to the file's code page; false (the reason
  // said) when it cannot be held.
  bool FromConsole(const std::string& word, std::string& bytes);

  // Say why on standard error and return the exit status.
  int Refuse(const std::string& why);
  int Fail(const std::string& why);
  int Fail(const vmChangeStep& step);
  void Warn(const std::string& what);

  // The run changed the settings file: a later failure says so.
  void NoteCommitted() { committed_ = true; }
  bool Committed() const { return committed_; }

 private:
  std::ostream& out_;
  std::ostream& err_;
  std::istream& in_;
  vmToolOptions options_;
  std::vector<vmTemplateField> fields_;
  bool fieldsRead_ = false;
  bool fieldsBound_ = false;
  std::string hostFailure_;  // why the host library did not bind
  bool committed_ = false;
};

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
  // nothing of an earlier run in this process is kept of it. With --create
  // a missing file is no failure: path is where the write makes it.
  int OpenFile(std::string& path);

  // The fields the host can put into a title, for checking templates. Null,
  // the reason said, when the host library does not load.
  const std::vector<vmTemplateField>* TemplateFields();
  // The fields when a command has bound them already; otherwise none.
  std::span<const vmTemplateField> FieldsIfBound() const;

  // Converts a command-line word (UTF-8) to the file's code page,
  // Windows-1252; false, the reason said with what names the word ("" for a
  // key), when it is not UTF-8 or holds a character the code page lacks.
  bool FromConsole(const std::string& word, const std::string& what, std::string& bytes);

  // Say why on standard error and return the exit status. A refusal begins
  // with the place that a vmRefusalPlace names.
  int Refuse(const std::string& why);
  int Fail(const std::string& why);
  int Fail(const vmChangeStep& step);
  void Warn(const std::string& what);

  // Whether the file was missing when OpenFile named it (--create).
  bool FileMissing() const { return fileMissing_; }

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
  bool fileMissing_ = false;
  std::string place_;  // what each refusal begins with: "standard input: line 3: "

  friend class vmRefusalPlace;
};

// While it lives, the run's refusals begin with place (one line of apply's
// fragment).
class vmRefusalPlace {
 public:
  vmRefusalPlace(vmToolRun& run, std::string place) : run_(run), kept_(std::move(run.place_)) {
    run.place_ = std::move(place);
  }
  ~vmRefusalPlace() { run_.place_ = std::move(kept_); }
  vmRefusalPlace(const vmRefusalPlace&) = delete;
  vmRefusalPlace& operator=(const vmRefusalPlace&) = delete;

 private:
  vmToolRun& run_;
  std::string kept_;
};

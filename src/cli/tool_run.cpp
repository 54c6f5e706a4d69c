/*
 * Carries out what the commands share in a run: naming and reading the settings file, binding the
 * host's field codes at most once, converting words to the file's code page and writing messages
 * to the error stream. Refuse, both forms of Fail and a failed OpenFile give back an exit status,
 * so a command can return the call directly.
 */
#include "cli/tool_run.h"

#include "cli/console_text.h"
#include "cli/exit_status.h"
#include "host/host_binding.h"
#include "host/host_fields.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"

namespace {

constexpr const char* kDefaultFile = "VELMORAW.INI";

}  // namespace

int vmToolRun::OpenFile(std::string& path) {
  // A file name is the system's bytes, used as given.
  const std::string name = options_.hasFile ? options_.file : kDefaultFile;
  std::string bytes, error;
  fileMissing_ = false;
  if (!ReadExistingProfileFile(name.c_str(), path, bytes, error)) {
    TProfileFileStamp stamp;
    // The failure is forgiven only with --create, a path filled in and a stat that succeeds and
    // finds no file; a file that exists but cannot be read still fails.
    if (!options_.create || path.empty() || !StatProfileFile(path, stamp, error) || stamp.exists)
      return Fail(ShownFileText(error));
    fileMissing_ = true;
  }
  ReloadPrivateProfile(path.c_str());
  return kExitDone;
}

const std::vector<vmTemplateField>* vmToolRun::TemplateFields() {
  if (!fieldsRead_) {
    // Set before binding, so a failed attempt is not repeated: later calls say the kept reason
    // again.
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

// Never binds the host itself.
std::span<const vmTemplateField> vmToolRun::FieldsIfBound() const {
  return fieldsBound_ ? std::span<const vmTemplateField>(fields_) : std::span<const vmTemplateField>();
}

bool vmToolRun::FromConsole(const std::string& word, const std::string& what, std::string& bytes) {
  // "é" comes in as the two bytes C3 A9 and leaves as the single byte E9.
  std::optional<std::string> converted = Cp1252FromUtf8(word);
  if (converted) {
    bytes = std::move(*converted);
    return true;
  }
  const std::string named = (what.empty() ? "" : what + ": ") + ShownFileText(word) + " refused; ";
  if (ValidUtf8(word) != word)
    Refuse(named + "it is not UTF-8 text (arguments and fragments are read as UTF-8)");
  else
    Refuse(named + "it holds a character that the settings file's code page, Windows-1252, cannot hold");
  return false;
}

int vmToolRun::Refuse(const std::string& why) {
  err_ << kToolProgram << ": " << place_ << why << '\n';
  return kExitRefused;
}

int vmToolRun::Fail(const std::string& why) {
  err_ << kToolProgram << ": " << why << '\n';
  return kExitFailed;
}

int vmToolRun::Fail(const vmChangeStep& step) {
  // An empty why prints nothing, yet the step's status is still returned.
  if (!step.why.empty()) err_ << kToolProgram << ": " << ShownFileText(step.why) << '\n';
  return step.status;
}

void vmToolRun::Warn(const std::string& what) { err_ << kToolProgram << ": warning: " << what << '\n'; }

/*
 * Turns a command line into an exit status. RunCommand parses the options, answers help and
 * version, then finds, checks and runs one command; Run afterwards reports repairs and flushes the
 * output. The flush comes last because buffered output may fail only there, and that failure
 * replaces the command's status.
 */
#include "cli/settings_tool.h"

#include <cerrno>
#include <cstring>

#include "cli/console_text.h"
#include "cli/tool_commands.h"
#include "cli/tool_options.h"
#include "cli/tool_run.h"
#include "cli/tool_usage.h"
#include "platform/profile/profile.h"

namespace {

constexpr const char* kVersion = QV_VERSION;

}  // namespace

const std::string& vmSettingsTool::Usage() { return ToolUsage(); }

int vmSettingsTool::Run(const std::vector<std::string>& args) {
  bool committed = false;
  const int status = RunCommand(args, committed);
  // What the engine found and put right on the way: a file an interrupted
  // save had left half written.
  for (const std::string& repair : TakePrivateProfileRepairs())
    err_ << kToolProgram << ": warning: " << ShownFileText(repair) << '\n';
  // Cleared so that an error number left by earlier work is not given as the reason; if it is
  // still zero, no reason is added.
  errno = 0;
  out_.flush();
  if (!out_) {
    const int error = errno;
    err_ << kToolProgram << ": cannot write standard output" << (error ? std::string(": ") + std::strerror(error) : "")
         << (committed ? " (the settings file was changed)" : "") << '\n';
    return kFileFailed;
  }
  return status;
}

int vmSettingsTool::RunCommand(const std::vector<std::string>& args, bool& committed) {
  vmToolOptions options;
  std::string why;
  if (!ParseToolOptions(args, options, why)) {
    err_ << kToolProgram << ": " << why << '\n';
    return kRefused;
  }
  if (options.help && options.words.empty()) {
    out_ << Usage();
    return kDone;
  }
  if (options.version && !options.help) {
    out_ << (options.json ? VersionJson(kToolProgram, kVersion) : std::string(kToolProgram) + ' ' + kVersion + '\n');
    return kDone;
  }
  if (options.words.empty()) {
    err_ << Usage();
    return kRefused;
  }
  // The options are moved away here, so from now on they are read through run.
  vmToolRun run(out_, err_, in_, std::move(options));
  int status = kDone;
  if (run.Options().help) {
    // The command's own help, whatever else its line holds.
    if (const std::string help = CommandHelp(run.Words()); !help.empty()) {
      out_ << help;
      return kDone;
    }
    FindToolCommand(run, status);
    return status;
  }
  const vmToolCommand* command = FindToolCommand(run, status);
  // The command runs only when its line passes the check; otherwise the refusal is the status.
  if (command && (status = CheckCommandLine(run, *command)) == kDone) status = command->run(run);
  committed = run.Committed();
  return status;
}

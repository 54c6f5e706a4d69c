#include "shell/command_line.h"

#include "platform/profile/profile_file.h"

namespace {

// The toolkit's own spelling takes one dash or two.
bool IsPlatformOption(const std::string& arg) { return arg == "-platform" || arg == "--platform"; }

}  // namespace

vmCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  vmCommandLine line;
  bool options = true;  // until "--"
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && IsPlatformOption(arg)) {
      if (i + 1 == args.size() || args[i + 1].empty())
        return {vmCommandLine::Action::Refused, {}, {}, arg + " needs the name of a platform (wayland, xcb)"};
      line.platform = args[++i];
    } else if (options && (arg == "--help" || arg == "-h")) {
      return {vmCommandLine::Action::Help, {}, {}, {}};
    } else if (options && arg == "--version") {
      return {vmCommandLine::Action::Version, {}, {}, {}};
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return {vmCommandLine::Action::Refused, {}, {}, "unknown option " + arg};
    } else if (!line.file.empty()) {
      return {vmCommandLine::Action::Refused, {}, {}, "only one settings file can be opened"};
    } else {
      line.file = arg;
    }
  }
  return line;
}

const char* CommandLineUsage() {
  return "Usage: quorvane [-platform NAME] [FILE]\n"
         "\n"
         "Edits the integration settings of Velmora in FILE, or in VELMORAW.INI when no FILE\n"
         "is named (in $WINDIR when set, else in the current directory; a file whose name\n"
         "differs only in letter case is used when none of exactly that name exists). A FILE\n"
         "named here must exist.\n"
         "\n"
         "  -platform NAME   shows the editor through the toolkit's platform NAME:\n"
         "                   wayland or xcb (X11); without it, Wayland when the session\n"
         "                   has a compositor, else X\n"
         "  --help           prints this text\n"
         "  --version        prints the version\n"
         "\n"
         "quorvane-settings changes the same settings from the command line.\n";
}

bool CheckStartFile(const std::string& name, std::string& why) {
  std::string path, bytes;
  return ReadExistingProfileFile(name.c_str(), path, bytes, why);
}

#include "shell/command_line.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "platform/profile/profile_file.h"

namespace {

// The toolkit's own spelling takes one dash or two.
bool IsPlatformOption(const std::string& arg) { return arg == "-platform" || arg == "--platform"; }

// The toolkit's standard options, by their names after the dash: those
// followed by a value, those alone, and those whose value follows "=".
constexpr std::string_view kToolkitValueOptions[] = {
    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowtitle", "title",
    "qwindowicon",        "icon",          "session", "display",        "name",     "visual",       "style",
    "stylesheet"};
constexpr std::string_view kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
constexpr std::string_view kToolkitEqualsOptions[] = {"style", "stylesheet", "qmljsdebugger"};

// The option's name without its one or two dashes; empty for no option.
std::string_view OptionName(std::string_view arg) {
  if (arg.starts_with("--")) return arg.substr(2);
  if (arg.starts_with("-")) return arg.substr(1);
  return {};
}

bool Among(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool TakesEqualsValue(std::string_view name) {
  const std::size_t equals = name.find('=');
  return equals != std::string_view::npos && Among(name.substr(0, equals), kToolkitEqualsOptions);
}

vmCommandLine Only(vmCommandLine::Action action) {
  vmCommandLine line;
  line.action = action;
  return line;
}

vmCommandLine Refused(std::string why) {
  vmCommandLine line = Only(vmCommandLine::Action::Refused);
  line.message = std::move(why);
  return line;
}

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
        return Refused(arg + " needs the name of a platform (wayland, xcb)");
      line.platform = args[++i];
    } else if (options && (arg == "--help" || arg == "-h")) {
      return Only(vmCommandLine::Action::Help);
    } else if (options && arg == "--version") {
      return Only(vmCommandLine::Action::Version);
    } else if (options && Among(OptionName(arg), kToolkitValueOptions)) {
      if (i + 1 == args.size())
        return Refused(arg + " needs a value, as the toolkit takes it");
      line.toolkitOptions.push_back(arg);
      line.toolkitOptions.push_back(args[++i]);
    } else if (options && (Among(OptionName(arg), kToolkitFlags) || TakesEqualsValue(OptionName(arg)))) {
      line.toolkitOptions.push_back(arg);
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return Refused("unknown option " + arg);
    } else if (!line.file.empty()) {
      return Refused("only one settings file can be opened");
    } else {
      line.file = arg;
    }
  }
  return line;
}

const char* CommandLineUsage() {
  return "Usage: quorvane [-platform NAME] [TOOLKIT OPTIONS] [FILE]\n"
         "\n"
         "Edits the integration settings of Velmora in FILE, or in VELMORAW.INI when no FILE\n"
         "is named (in $WINDIR when set, else in the current directory; a file whose name\n"
         "differs only in letter case is used when none of exactly that name exists). A FILE\n"
         "named here must exist.\n"
         "\n"
         "  -platform NAME   shows the editor through the toolkit's platform NAME:\n"
         "                   wayland or xcb (X11); without it, Wayland when the session\n"
         "                   has a compositor, else X\n"
         "  -style NAME, -platformtheme NAME, -reverse, ...\n"
         "                   the toolkit's standard options, with one dash or two\n"
         "                   (-style=NAME too), go to the toolkit as given\n"
         "  --help           prints this text\n"
         "  --version        prints the version\n"
         "\n"
         "quorvane-settings changes the same settings from the command line.\n";
}

bool CheckStartFile(const std::string& name, std::string& why) {
  std::string path;
  return CheckExistingProfileFile(name.c_str(), path, why);
}

#include "quorvane_layers.h"

#include <string>
#include <utility>

namespace {

using Layer = IncludeRules::Layer;

enum class QtUse { Allowed, None };

// A part of the platform layer, using the parts it names.
Layer Part(const std::string& name, const std::vector<std::string>& uses, QtUse qt = QtUse::Allowed) {
  Layer layer{.path = "platform/" + name, .uses = {}, .qt = qt == QtUse::Allowed, .part = true};
  for (const std::string& use : uses) layer.uses.push_back("platform/" + use);
  return layer;
}

// The same, with the system headers beyond the standard library it uses: in
// its sources and private headers, and in its public headers too.
Layer Part(const std::string& name, const std::vector<std::string>& uses, QtUse qt, std::vector<std::string> system,
           std::vector<std::string> systemInPublicHeaders = {}) {
  Layer layer = Part(name, uses, qt);
  layer.system = std::move(system);
  layer.systemInPublicHeaders = std::move(systemInPublicHeaders);
  return layer;
}

// A folder of the program, or main.cpp; it uses the platform's public headers
// only and never includes Qt.
Layer Program(std::string path, std::vector<std::string> uses, std::vector<std::string> system = {}) {
  return Layer{.path = std::move(path), .uses = std::move(uses), .qt = false, .part = false, .system = std::move(system)};
}

}  // namespace

// Each layer lists only the layers it uses directly; what those use it may
// use as well. Whatever no arrow leads to is forbidden, so nothing lower ever
// includes something higher.
std::vector<IncludeRules::Layer> QuorvaneLayers() {
  return {
      // The platform layer: the window system the program's classes expect,
      // over Qt. Parts reach each other's private things only through the
      // used part's bridge header.
      // The profile functions over the settings file, on the POSIX file calls.
      Part("profile", {}, QtUse::None, {"unistd.h", "fcntl.h", "dirent.h", "malloc.h", "linux/fs.h"}, {"sys/"}),
      // Modules, libraries (the dynamic loader), constants, geometry, menus,
      // response tables.
      Part("base", {}, QtUse::None, {"dlfcn.h", "unistd.h", "sys/stat.h"}),
      Part("gdi", {"base"}),
      // The keyboard's lock states come from the X keyboard extension; the
      // display is probed before the toolkit starts (X, the Wayland socket).
      Part("window", {"gdi", "base"}, QtUse::Allowed, {"X11/", "sys/socket.h", "sys/un.h", "unistd.h"}),
      Part("controls", {"window"}),
      // The help file is read with the POSIX file calls.
      Part("modal", {"window"}, QtUse::Allowed, {"unistd.h", "fcntl.h", "sys/stat.h"}),
      Part("gadgets", {"window", "gdi"}),
      Part("frame", {"gadgets", "window"}),

      // The program. common holds helpers that know nothing of the settings
      // file's meaning (letter case, the Windows-1252 crossing, the path
      // check, the unified diff): the standard library only. settings holds
      // the string type and the settings model and builds without any GUI:
      // the standard library, common and the profile functions only. host binds the host libraries through base's modules
      // and menus; it keeps its texts in standard strings, so it needs no
      // settings. resources is data over base's resource types.
      Program("common", {}),
      Program("settings", {"common", "platform/profile"}),
      Program("host", {"platform/base"}),
      Program("resources", {"platform/base"}),
      Program("pages", {"settings", "host", "resources", "platform"}),
      Program("title", {"pages"}),
      Program("about", {"pages"}),
      Program("shell", {"pages", "title", "about"}),
      Program("main.cpp", {"shell"}),
      // The command-line companion: the settings model, the profile
      // functions and the host's texts, no GUI.
      Program("cli", {"settings", "host", "platform/profile"}, {"unistd.h"}),
  };
}

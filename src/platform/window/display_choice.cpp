/*
 * Finds a platform the toolkit can really start on, before it is started. The request gives an
 * ordered list of candidates; each is checked for its plugin and then for a display server that
 * answers, and the first without a problem is taken. When all fail, their problems are joined into
 * one message. The checks on the machine go through the probes passed in, so the choice itself
 * depends only on its two arguments.
 */
#include "platform/window/display_choice_impl.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window/x11_display_impl.h"

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Empty parts are dropped: "wayland;;xcb" gives two parts, and ";" alone gives none.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    if (end != 0) parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

// The platforms the toolkit tries, in order, each as it is handed to it.
std::vector<std::string> Candidates(const TDisplayRequest& request) {
  // A named platform replaces the guess from the session entirely: "xcb" alone never falls back to
  // Wayland.
  if (!request.platform.empty()) return Split(request.platform, ';');
  if (!request.waylandDisplay.empty() || !request.waylandSocket.empty() || request.sessionType == "wayland")
    return {"wayland", "xcb"};
  return {"xcb"};
}

// Options after the colon are cut off for the checks, "vnc:size=800x600" becoming "vnc"; without a
// colon the whole candidate is the name.
std::string NameOf(const std::string& candidate) { return candidate.substr(0, candidate.find(':')); }

// A prefix test, so variants such as "wayland-egl" get the same checks as "wayland".
bool IsWayland(const std::string& name) { return name.starts_with("wayland"); }

std::string MissingPlugin(const std::string& name) {
  if (name == "xcb") return "the X platform plugin is not installed (package qt6-qpa-plugins)";
  if (IsWayland(name)) return "the Wayland platform plugin is not installed (package qt6-wayland)";
  return "the platform plugin \"" + name + "\" is not installed";
}

std::string XProblem(const TDisplayRequest& request, const TDisplayProbes& probes) {
  if (request.display.empty()) return "DISPLAY is not set";
  if (!probes.xAnswers(request.display)) return "cannot open the display \"" + request.display + "\" that DISPLAY names";
  return {};
}

// The compositor's socket as the Wayland client library finds it.
std::string WaylandProblem(const TDisplayRequest& request, const TDisplayProbes& probes) {
  // WAYLAND_SOCKET stands for a connection already opened for this process, so there is no path to
  // try.
  if (!request.waylandSocket.empty()) return {};
  const std::string name = request.waylandDisplay.empty() ? "wayland-0" : request.waylandDisplay;
  std::string path = name;
  // An absolute name is the path itself and needs no XDG_RUNTIME_DIR. Otherwise "wayland-1" under
  // "/run/user/1000" becomes "/run/user/1000/wayland-1".
  if (!name.starts_with('/')) {
    if (request.runtimeDir.empty()) return "XDG_RUNTIME_DIR is not set, so no Wayland compositor can be found";
    path = request.runtimeDir + "/" + name;
  }
  if (!probes.waylandAnswers(path)) return "no Wayland compositor answers at " + path;
  return {};
}

std::string ProblemOf(const std::string& candidate, const TDisplayRequest& request, const TDisplayProbes& probes) {
  const std::string name = NameOf(candidate);
  // The plugin is checked first: without it, an answering display would be of no use.
  if (!probes.hasPlugin(name)) return MissingPlugin(name);
  if (name == "xcb") return XProblem(request, probes);
  if (IsWayland(name)) return WaylandProblem(request, probes);
  return {};  // offscreen, vnc and the like need nothing this can see
}

// The folders the toolkit looks for platform plugins in.
QStringList PlatformPluginFolders() {
  QStringList folders;
  if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty()) folders << own;
  for (const QString& path : QCoreApplication::libraryPaths()) folders << path + QStringLiteral("/platforms");
  return folders;
}

// The folder's files, the one named as the toolkit names its own plugin for
// the platform first: reading each file's metadata costs a start more than
// the rest of this choice together.
QStringList PluginFilesOf(const QDir& dir, const QString& wanted) {
  QStringList files = dir.entryList(QDir::Files);
  const QString usual = QStringLiteral("libq") + wanted + QStringLiteral(".so");
  // Not found is -1 and already first is 0; neither needs a move. The other files stay in the
  // list, as a plugin may have another file name.
  if (const qsizetype at = files.indexOf(usual); at > 0) files.move(at, 0);
  return files;
}

// A plugin's names are in its metadata, which is read without loading it.
bool HasPlatformPlugin(std::string_view name) {
  const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
  for (const QString& folder : PlatformPluginFolders()) {
    const QDir dir(folder);
    for (const QString& file : PluginFilesOf(dir, wanted)) {
      // A file that is no plugin gives empty metadata, so it has no keys and the search goes on.
      const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData().value(QStringLiteral("MetaData")).toObject();
      for (const auto key : meta.value(QStringLiteral("Keys")).toArray())
        if (key.toString().compare(wanted, Qt::CaseInsensitive) == 0) return true;
    }
  }
  return false;
}

bool WaylandSocketAnswers(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for its closing null: where sun_path has 108 bytes, 107 characters
  // still fit. A longer path counts as not answering.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Connecting, rather than looking for the file, tells a live compositor from a socket file left
  // behind by one that has ended.
  const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

}  // namespace

TDisplayRequest TDisplayRequest::FromEnvironment(std::string platform) {
  TDisplayRequest request;
  // A platform passed in wins over QT_QPA_PLATFORM, which is read only when none was.
  request.platform = platform.empty() ? Variable("QT_QPA_PLATFORM") : std::move(platform);
  request.display = Variable("DISPLAY");
  request.waylandDisplay = Variable("WAYLAND_DISPLAY");
  request.waylandSocket = Variable("WAYLAND_SOCKET");
  request.runtimeDir = Variable("XDG_RUNTIME_DIR");
  request.sessionType = Variable("XDG_SESSION_TYPE");
  return request;
}

TDisplayProbes TDisplayProbes::OfThisMachine() { return {HasPlatformPlugin, X11DisplayAnswers, WaylandSocketAnswers}; }

TDisplayChoice ChooseDisplay(const TDisplayRequest& request, const TDisplayProbes& probes) {
  std::string problems;
  for (const std::string& candidate : Candidates(request)) {
    const std::string problem = ProblemOf(candidate, request, probes);
    // The whole candidate is returned, options included, since the toolkit is to receive it as it
    // was written.
    if (problem.empty()) return {candidate, {}};
    // Two failures read as one sentence, such as "DISPLAY is not set" after the Wayland problem
    // and ", and ".
    problems += (problems.empty() ? "" : ", and ") + problem;
  }
  // Reached without any candidate tried, as when the platform is just ";".
  if (problems.empty()) problems = "QT_QPA_PLATFORM names no platform";
  // The empty platform is what tells the caller that nothing can be used.
  return {{}, "no display to show the editor on: " + problems};
}

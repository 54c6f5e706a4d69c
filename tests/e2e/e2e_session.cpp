#include "e2e_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The desktop's accessibility bindings come with the system's Python.
constexpr const char* kPython = "/usr/bin/python3";

// One new string from its parts: GCC 12 at -O3 takes concatenation onto a
// literal, or assignment over an existing string, for an overlapping copy
// (a false -Wrestrict).
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

bool HasTool(const char* tool) {
  return std::system(Joined({"command -v ", tool, " >/dev/null 2>&1"}).c_str()) == 0;
}

// Waits for a child to end, up to timeout; its status then.
std::optional<int> Reap(pid_t pid, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (true) {
    int status = 0;
    // An exit code comes back as it is and a signal as 128 plus its number, so a child ended by
    // SIGTERM (15) gives 143. The check stands before the deadline, so a timeout of 0ms still asks
    // once.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
}

void End(pid_t& pid) {
  // Guards kill from -1, which would signal every process the user may signal. As pid is set back
  // to -1 at the end, a second End on the same child does nothing.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (!Reap(pid, 3s)) {
    kill(pid, SIGKILL);
    Reap(pid, 3s);
  }
  pid = -1;
}

// This process's environment with DISPLAY naming display and, when given,
// the session's message bus.
std::vector<std::string> EnvironmentOn(const std::string& display, const std::string& bus) {
  std::vector<std::string> env{Joined({"DISPLAY=", display})};
  if (!bus.empty()) env.push_back(Joined({"DBUS_SESSION_BUS_ADDRESS=", bus}));
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    // The inherited entries are left out so that no name stands twice in the list. With an empty
    // bus the inherited bus address is passed on.
    if (entry.starts_with("DISPLAY=") || (!bus.empty() && entry.starts_with("DBUS_SESSION_BUS_ADDRESS="))) continue;
    env.emplace_back(entry);
  }
  return env;
}

// The first line a child writes to the pipe, waiting up to 30 seconds.
std::string FirstLine(int fd) {
  std::string line;
  pollfd wait{fd, POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, 30000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  // These point into the strings themselves, so the vector must stay alive and unchanged while
  // they are in use. exec and spawn calls find the end of the list by the null pointer.
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts an X server that picks a free display itself and tells it through a
// pipe; the display's name, empty when none started.
std::string StartServer(pid_t& server) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  server = fork();
  if (server == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server outlives a test that crashed
    close(pipeFds[0]);
    const std::string fd = std::to_string(pipeFds[1]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    // An X server resets when its last client leaves, and refuses whoever
    // connects meanwhile: the tools a session runs one after another (xprop,
    // xdotool) are often its only clients before the editor comes.
    execlp("Xvfb", "Xvfb", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset", "-displayfd", fd.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  const std::string number = FirstLine(pipeFds[0]);
  close(pipeFds[0]);
  return number.empty() ? std::string() : Joined({":", number});
}

bool HeardAnything(const std::vector<TE2ESession::THeardEvent>& heard) { return !heard.empty(); }

// The events in the listener's lines after the first skipped; lineCount: the
// lines read.
std::vector<TE2ESession::THeardEvent> HeardIn(const std::string& all, std::size_t skipped, std::size_t& lineCount) {
  std::vector<TE2ESession::THeardEvent> heard;
  std::istringstream lines(all);
  std::size_t index = 0;
  for (std::string line; std::getline(lines, line); ++index) {
    if (index < skipped) continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    if (fields.size() < 5) continue;
    fields.resize(8);
    heard.push_back({fields[0], fields[1], fields[2], std::atoi(fields[3].c_str()), std::atoi(fields[4].c_str()),
                     fields[5], fields[6], fields[7]});
  }
  lineCount = index;
  return heard;
}

// The processes whose parent is among roots, and theirs, down the tree.
std::vector<pid_t> WithDescendants(std::vector<pid_t> roots) {
  std::vector<std::pair<pid_t, pid_t>> parents;  // child, parent
  for (const auto& entry : std::filesystem::directory_iterator("/proc", std::filesystem::directory_options::skip_permission_denied)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // pid (name) state ppid ...; the name may hold spaces and parentheses.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    if (rest >> state >> parent) parents.emplace_back(std::atoi(name.c_str()), parent);
  }
  for (std::size_t i = 0; i < roots.size(); ++i)
    for (const auto& [child, parent] : parents)
      if (parent == roots[i] && std::find(roots.begin(), roots.end(), child) == roots.end()) roots.push_back(child);
  return roots;
}

// The time the processes' threads have run and waited to run since they
// started, from the scheduler's statistics; none where the system keeps none.
std::optional<std::chrono::nanoseconds> BusyTime(const std::vector<pid_t>& processes) {
  std::int64_t busy = 0;
  bool any = false;
  for (const pid_t process : processes) {
    std::error_code error;
    const std::filesystem::path tasks = std::filesystem::path("/proc") / std::to_string(process) / "task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
      std::ifstream stat(task.path() / "schedstat");
      std::int64_t running = 0, waiting = 0;
      if (stat >> running >> waiting) {
        busy += running + waiting;
        any = true;
      }
    }
  }
  if (!any) return std::nullopt;
  return std::chrono::nanoseconds(busy);
}

}  // namespace

TE2ESession::~TE2ESession() { Stop(); }

std::string TE2ESession::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened leaves the stream failed, its iterator equals the end iterator at
  // once, and the result is empty.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TE2ESession::MissingTools() const {
  struct TTool {
    const char* command;
    const char* package;
    bool needed;
  };
  const TTool tools[] = {{"Xvfb", "xvfb", true},
                         {"xdotool", "xdotool", true},
                         {"import", "imagemagick", true},
                         {"openbox", "openbox", windowManager_},
                         {"xprop", "x11-utils", windowManager_},
                         {"xwininfo", "x11-utils", windowManager_},
                         {"qt6ct", "qt6ct", theme_ == "qt6ct"}};
  std::string missing;
  for (const TTool& tool : tools)
    if (tool.needed && !HasTool(tool.command)) missing.append(missing.empty() ? "" : " ").append(tool.package);
  return missing;
}

TE2ESession::TStart TE2ESession::Start(const std::string& settings, std::string& reason) {
  if (const std::string missing = MissingTools(); !missing.empty()) {
    reason = Joined({"tools are missing (apt-get install ", missing, ")"});
    return TStart::Unavailable;
  }
  char pattern[] = "/tmp/qv_e2e_XXXXXX";
  if (!mkdtemp(pattern)) {
    reason = std::string("no temporary directory");
    return TStart::Unavailable;
  }
  dir_ = pattern;
  std::ofstream(dir_ / "VELMORAW.INI", std::ios::binary) << settings;
  std::filesystem::create_directories(ConfigDir());
  for (const auto& [path, content] : configFiles_) {
    std::filesystem::create_directories((ConfigDir() / path).parent_path());
    std::ofstream(ConfigDir() / path, std::ios::binary) << content;
  }
  // Under the leak checker: the toolkit's X platform keeps a message bus
  // connection's buffer to the end, which is none of the program's leaks.
  std::ofstream(dir_ / "leaks.supp") << "leak:libdbus-1.so\n";

  display_ = StartServer(server_);
  if (display_.empty()) {
    reason = std::string("no X server could start (Xvfb gave no display)");
    return TStart::Unavailable;
  }
  if (screenReader_ && !StartMessageBus(reason)) return TStart::Unavailable;
  if (windowManager_ && !StartWindowManager(reason)) return TStart::Unavailable;
  if (StartEditor()) return TStart::Ready;
  const std::string what = Running() ? std::string("the editor showed no window")
                                     : Joined({"the editor ended at once (exit status ",
                                               std::to_string(exitCode_.value_or(-1)), ")"});
  reason = Joined({what, "; its output:\n", ProgramLog()});
  return TStart::EditorFailed;
}

bool TE2ESession::StartEditor() {
  program_ = fork();
  if (program_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The desktop's theme would restyle the windows: the toolkit takes one
    // from QT_QPA_PLATFORMTHEME and from the names of the desktop and its
    // session, which go. A theme comes in only when the test chose it.
    setenv("QT_QPA_PLATFORMTHEME", theme_.c_str(), 1);
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                "GNOME_DESKTOP_SESSION_ID", "QT_STYLE_OVERRIDE"})
      unsetenv(desktop);
    // The user's own settings (the editor's, a theme's) are the session's.
    setenv("XDG_CONFIG_HOME", ConfigDir().c_str(), 1);
    setenv("LSAN_OPTIONS", Joined({"suppressions=", (dir_ / "leaks.supp").string()}).c_str(), 1);
    unsetenv("QUORVANE_HOST_DIR");
    if (!busAddress_.empty()) {
      setenv("DBUS_SESSION_BUS_ADDRESS", busAddress_.c_str(), 1);
      setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    }
    const int log = open((dir_ / "program.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    if (chdir(dir_.c_str()) != 0) _exit(126);
    const char* program = std::getenv("QV_E2E_PROGRAM");  // another build of the editor
    std::vector<std::string> argv{"quorvane"};
    argv.insert(argv.end(), args_.begin(), args_.end());
    execv(program && *program ? program : QV_BIN_DIR "/quorvane", Pointers(argv).data());
    _exit(127);
  }
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (std::chrono::steady_clock::now() < until && Running()) {
    for (const std::string& window : VisibleWindows()) {
      const QRect r = Geometry(window);
      if (r.width() * r.height() > mainWindow_.width() * mainWindow_.height()) {
        mainWindow_ = r;
        mainWindowId_ = window;
      }
    }
    if (!mainWindow_.isEmpty()) {
      // A desktop theme may give the window its fonts, and with them its
      // size, a moment after it shows: the place is the one it settles at.
      for (int look = 0; look < 10; ++look) {
        Settle(400ms);
        const QRect now = Geometry(mainWindowId_);
        if (now == mainWindow_ && look > 0) break;
        mainWindow_ = now;
      }
      return true;
    }
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

bool TE2ESession::StartAgain() {
  if (Running() || display_.empty()) return false;
  exitCode_.reset();
  mainWindow_ = QRect();
  mainWindowId_.clear();
  return StartEditor();
}

bool TE2ESession::StartWindowManager(std::string& reason) {
  windowManagerPid_ = fork();
  if (windowManagerPid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", ConfigDir().c_str(), 1);  // the defaults, not the machine user's
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    execlp("openbox", "openbox", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Running once it names itself on the root window.
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < until) {
    if (Property("-root", "_NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) return true;
    std::this_thread::sleep_for(100ms);
  }
  reason = "the window manager did not start";
  return false;
}

bool TE2ESession::StartMessageBus(std::string& reason) {
  int status = -1;
  if (!HasTool("dbus-daemon")) {
    reason = "dbus-daemon is not installed (apt-get install dbus-daemon at-spi2-core python3-pyatspi)";
    return false;
  }
  // A trial import finds missing bindings now, where they can be reported as a reason to skip,
  // rather than later as an empty tree.
  Run({kPython, "-c", "import pyatspi"}, &status);
  if (status != 0) {
    reason = "the accessibility bindings for Python are missing (apt-get install python3-pyatspi at-spi2-core)";
    return false;
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  bus_ = fork();
  if (bus_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(pipeFds[0]);
    // The accessibility bus it starts on demand puts itself on this display.
    setenv("DISPLAY", display_.c_str(), 1);
    const std::string fd = Joined({"--print-address=", std::to_string(pipeFds[1])});
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", fd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  // The address doubles as the mark that a bus is there: AccessibleTree returns nothing without
  // it, and Run and StartEditor hand it on to their children.
  busAddress_ = FirstLine(pipeFds[0]);
  close(pipeFds[0]);
  if (busAddress_.empty()) reason = "the session's message bus did not start";
  return !busAddress_.empty();
}

std::vector<TE2ESession::TAccessibleNode> TE2ESession::AccessibleTree() const {
  if (busAddress_.empty()) return {};
  int status = -1;
  std::istringstream lines(Run({kPython, QV_E2E_SOURCE_DIR "/accessible_tree.py"}, &status));
  std::vector<TAccessibleNode> tree;
  for (std::string line; status == 0 && std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    if (fields.size() < 5) continue;
    fields.resize(11);
    TAccessibleNode node{std::atoi(fields[0].c_str()), fields[1], fields[2] == "1", {}, fields[4], fields[5],
                         fields[6], fields[7], fields[8], fields[9], fields[10]};
    int x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(fields[3].c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) == 4) node.place = QRect(x, y, w, h);
    tree.push_back(node);
  }
  return tree;
}

bool TE2ESession::TAccessibleNode::Has(const std::string& state) const {
  std::istringstream all(states);
  for (std::string s; std::getline(all, s, ',');)
    if (s == state) return true;
  return false;
}

bool TE2ESession::StartListening() {
  if (busAddress_.empty()) return false;
  const std::filesystem::path heard = dir_ / "heard.txt";
  std::vector<std::string> env = EnvironmentOn(display_, busAddress_);
  listener_ = fork();
  if (listener_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int out = open(heard.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, STDOUT_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDERR_FILENO);
    std::vector<std::string> args{kPython, QV_E2E_SOURCE_DIR "/accessible_tree.py", "listen"};
    execve(kPython, Pointers(args).data(), Pointers(env).data());
    _exit(127);
  }
  // Registered once it says so; the editor hears of it through the bus.
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (ReadFile(heard).find("listening\n") == std::string::npos) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(50ms);
  }
  // The editor asks the bus which events are listened for once it hears of
  // a new listener; a busy machine takes its time. A question put to the
  // editor over the bus after that news is answered only once the editor
  // has taken the news, which came first.
  Settle(1500ms);
  const auto answered = std::chrono::steady_clock::now() + 30s;
  while (AccessibleTree().empty()) {
    if (std::chrono::steady_clock::now() > answered) return false;
    std::this_thread::sleep_for(250ms);
  }
  ForgetHeard();
  return true;
}

std::vector<TE2ESession::THeardEvent> TE2ESession::Heard(std::chrono::milliseconds waitForFirst) const {
  return Heard(HeardAnything, waitForFirst);
}

std::vector<TE2ESession::THeardEvent> TE2ESession::Heard(const TAwaited& awaited,
                                                         std::chrono::milliseconds waitForFirst) const {
  std::size_t lines = 0;
  return HeardUpTo(lines, awaited, waitForFirst);
}

std::vector<TE2ESession::THeardEvent> TE2ESession::HeardUpTo(std::size_t& lineCount, const TAwaited& awaited,
                                                             std::chrono::milliseconds waitForFirst) const {
  const std::filesystem::path file = dir_ / "heard.txt";
  std::string all = ReadFile(file);
  const auto first = std::chrono::steady_clock::now() + waitForFirst;
  while (!awaited(HeardIn(all, heardBefore_, lineCount)) && std::chrono::steady_clock::now() < first) {
    std::this_thread::sleep_for(100ms);
    all = ReadFile(file);
  }
  // The editor may still be answering (a slow build, a busy machine): what
  // is heard counts once nothing more came for a while.
  const auto until = std::chrono::steady_clock::now() + 8s;
  for (auto quiet = std::chrono::steady_clock::now() + 700ms; std::chrono::steady_clock::now() < quiet;) {
    std::this_thread::sleep_for(100ms);
    std::string now = ReadFile(file);
    if (now != all && std::chrono::steady_clock::now() < until) quiet = std::chrono::steady_clock::now() + 700ms;
    all = std::move(now);
  }
  return HeardIn(all, heardBefore_, lineCount);
}

void TE2ESession::ForgetHeard() { HeardAndForget(); }

std::vector<TE2ESession::THeardEvent> TE2ESession::HeardAndForget(std::chrono::milliseconds waitForFirst) {
  return HeardAndForget(HeardAnything, waitForFirst);
}

std::vector<TE2ESession::THeardEvent> TE2ESession::HeardAndForget(const TAwaited& awaited,
                                                                  std::chrono::milliseconds waitForFirst) {
  // What is still coming belongs to what came before.
  std::size_t lines = 0;
  std::vector<THeardEvent> heard = HeardUpTo(lines, awaited, waitForFirst);
  heardBefore_ = std::max(heardBefore_, lines);
  return heard;
}

std::string TE2ESession::ProgramLog() const {
  const std::string log = ReadFile(dir_ / "program.log");
  // Keeps the last 2000 bytes, where the message of a failing program usually stands.
  return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}

void TE2ESession::Stop() {
  End(listener_);
  End(program_);
  End(bus_);
  End(windowManagerPid_);
  End(server_);
  if (!dir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
}

std::string TE2ESession::Run(const std::vector<std::string>& argv, int* status) const {
  if (status) *status = -1;
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in this order: the pipe must be copied to standard output before
  // its original descriptor is closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = argv;
  std::vector<std::string> env = EnvironmentOn(display_, busAddress_);
  pid_t pid = -1;
  const int spawned =
      posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, Pointers(args).data(), Pointers(env).data());
  posix_spawn_file_actions_destroy(&actions);
  // The read loop below ends when no writer is left, so the parent must give up its own writing
  // end first.
  close(out[1]);
  std::string output;
  char chunk[256];
  // The output is drained before waitpid. The other way round, a tool that writes more than the
  // pipe holds would block, and both sides would wait for each other.
  for (ssize_t n; spawned == 0 && (n = read(out[0], chunk, sizeof chunk)) > 0;) output.append(chunk, std::size_t(n));
  close(out[0]);
  int code = 0;
  // A tool that could not be spawned or was ended by a signal leaves status at -1.
  if (spawned == 0 && waitpid(pid, &code, 0) == pid && status) *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
  return output;
}

bool TE2ESession::Xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  int status = -1;
  Run(argv, &status);
  return status == 0;
}

std::vector<std::string> TE2ESession::VisibleWindows() const {
  std::vector<std::string> windows;
  std::istringstream lines(Run({"xdotool", "search", "--onlyvisible", "--classname", "quorvane"}));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) windows.push_back(line);
  return windows;
}

std::string TE2ESession::FindWindow(const std::string& text, std::chrono::milliseconds timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  // The search comes before the time check, so even a timeout of zero looks once.
  do {
    std::istringstream found(Run({"xdotool", "search", "--onlyvisible", "--name", text}));
    std::string first;
    if (std::getline(found, first) && !first.empty()) return first;
    std::this_thread::sleep_for(100ms);
  } while (std::chrono::steady_clock::now() < until);
  return {};
}

std::string TE2ESession::Property(const std::string& window, const std::string& name) const {
  if (window == "-root") return Run({"xprop", "-root", name});
  return Run({"xprop", "-id", window, name});
}

QRect TE2ESession::Frame(const std::string& window) const {
  const QRect client = Geometry(window);
  if (!windowManager_) return client;
  const std::string extents = Property(window, "_NET_FRAME_EXTENTS");
  int left = 0, right = 0, top = 0, bottom = 0;
  const auto equals = extents.find('=');
  if (equals != std::string::npos)
    std::sscanf(extents.c_str() + equals + 1, " %d, %d, %d, %d", &left, &right, &top, &bottom);
  return client.adjusted(-left, -top, right, bottom);
}

QRect TE2ESession::Geometry(const std::string& window) const {
  if (windowManager_) {
    // xdotool counts a window manager's frame twice.
    std::istringstream lines(Run({"xwininfo", "-id", window}));
    int x = 0, y = 0, w = 0, h = 0;
    for (std::string line; std::getline(lines, line);) {
      const auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      const std::string name = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
      const int value = std::atoi(line.c_str() + colon + 1);
      if (name == "Absolute upper-left X") x = value;
      if (name == "Absolute upper-left Y") y = value;
      if (name == "Width") w = value;
      if (name == "Height") h = value;
    }
    return QRect(x, y, w, h);
  }
  std::istringstream lines(Run({"xdotool", "getwindowgeometry", "--shell", window}));
  int x = 0, y = 0, w = 0, h = 0;
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (name == "X") x = value;
    if (name == "Y") y = value;
    if (name == "WIDTH") w = value;
    if (name == "HEIGHT") h = value;
  }
  return QRect(x, y, w, h);
}

std::vector<QRect> TE2ESession::OtherWindows() const {
  std::vector<QRect> others;
  for (const std::string& window : VisibleWindows()) {
    const QRect r = Geometry(window);
    // The main window is told apart by its measured rectangle, not by its id. Windows one pixel
    // wide or high are left out because a user would not see them as windows.
    if (r != mainWindow_ && r.width() > 1 && r.height() > 1) others.push_back(r);
  }
  return others;
}

void TE2ESession::Keys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    Xdotool({"key", key});
    // Each key gets time to take effect, since the next may be meant for a menu or dialog that
    // this one opens.
    Settle(250ms);
  }
  Settle();
}

void TE2ESession::Type(const std::string& text) {
  Xdotool({"type", "--delay", "30", text});
  Settle();
}

void TE2ESession::MoveInSteps(QPoint screen) const {
  // As a hand moves it, so that every window on the way hears it.
  Xdotool({"mousemove", std::to_string(screen.x() - 3), std::to_string(screen.y() - 3)});
  // For (100, 50) the pointer stops at (97, 47) first, so there is a real movement even when it
  // already rests on the target.
  Xdotool({"mousemove", std::to_string(screen.x()), std::to_string(screen.y())});
}

void TE2ESession::MoveMouse(QPoint screen) {
  MoveInSteps(screen);
  Settle();
}

void TE2ESession::Click(QPoint screen) {
  MoveInSteps(screen);
  Xdotool({"click", "1"});
  Settle();
}

void TE2ESession::Press() {
  Xdotool({"mousedown", "1"});
  Settle(100ms);
}

void TE2ESession::Release() {
  Xdotool({"mouseup", "1"});
  Settle();
}

std::vector<pid_t> TE2ESession::Processes() const {
  std::vector<pid_t> roots;
  for (const pid_t process : {program_, server_, windowManagerPid_, bus_, listener_})
    if (process > 0) roots.push_back(process);
  return WithDescendants(roots);
}

void TE2ESession::Settle(std::chrono::milliseconds time) const {
  // Quiet: a tenth of a second in which they all took less than a few
  // milliseconds, as a caret's blink takes. The last tenth of the time asked
  // for is the first look; a program that keeps busy is waited for only so long.
  constexpr std::chrono::milliseconds kLook{100}, kQuiet{5}, kLongest{10'000};
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::max(time - kLook, std::chrono::milliseconds(0)));
  const std::vector<pid_t> processes = Processes();
  std::optional<std::chrono::nanoseconds> before = BusyTime(processes);
  for (auto now = std::chrono::steady_clock::now(); now < start + time + kLongest; now = std::chrono::steady_clock::now()) {
    std::this_thread::sleep_for(kLook);
    const std::optional<std::chrono::nanoseconds> after = BusyTime(processes);
    if (!before || !after) return;  // nothing to look at: the time asked for was waited
    const std::chrono::nanoseconds took = *after - *before;
    if (took >= std::chrono::nanoseconds(0) && took < kQuiet && std::chrono::steady_clock::now() >= start + time) return;
    before = after;
  }
}

bool TE2ESession::GiveScrollLockALight() {
  // The keyboard's own description, with Scroll Lock behind the free Mod3:
  // its LockMods action then latches a modifier, which the light follows.
  const std::filesystem::path file = dir_ / "keyboard.xkb";
  int status = -1;
  // Writes the server's current keymap to the file as text; the second xkbcomp call, with the
  // arguments swapped, loads the changed text back.
  Run({"xkbcomp", "-w0", display_, file.string()}, &status);
  const std::string keymap = ReadFile(file);
  // The new line goes in front of the first modifier_map, which lies inside the section such lines
  // belong to. If none is found, the keyboard is left as it was.
  const std::size_t at = keymap.find("    modifier_map ");
  if (status != 0 || at == std::string::npos) return false;
  std::string changed = keymap.substr(0, at);
  changed.append("    modifier_map Mod3 { <SCLK> };\n");
  changed.append(keymap.substr(at));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;
  Run({"xkbcomp", "-w0", file.string(), display_}, &status);
  return status == 0;
}

QImage TE2ESession::Screen() const {
  const std::filesystem::path file = dir_ / "screen.png";
  Run({"import", "-window", "root", file.string()});
  // One fixed pixel format, whatever format the picture was stored in, so tests compare colours on
  // equal terms.
  return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

bool TE2ESession::Running() {
  if (program_ <= 0) return false;
  // A child's status can be collected once, so it is kept in exitCode_. Setting program_ to -1
  // then keeps End from signalling a pid the system may have given to another process.
  if (const auto code = Reap(program_, 0ms)) {
    exitCode_ = code;
    program_ = -1;
    return false;
  }
  return true;
}

bool TE2ESession::WaitForExit(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (Running()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

double TE2ESession::Share(const QImage& image, const QRect& rect, const QColor& colour) {
  int hits = 0, all = 0;
  // QRect's bottom and right are the last row and column inside it, hence <=. In a 10 x 10
  // rectangle with 25 exact matches the share is 0.25; an empty one gives 0.
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x, ++all) hits += image.pixelColor(x, y) == colour;
  return all ? double(hits) / all : 0.0;
}

double TE2ESession::DarkShare(const QImage& image, const QRect& rect) {
  int hits = 0, all = 0;
  // qGray weighs green most and blue least, so strong colours count as dark too: pure red gives 87
  // and pure blue 39, both below 96.
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x, ++all) hits += qGray(image.pixel(x, y)) < 96;
  return all ? double(hits) / all : 0.0;
}

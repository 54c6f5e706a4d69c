#include "e2e_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr const char* kTools[] = {"Xvfb", "xdotool", "import"};

bool HasTool(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Waits for a child to end, up to timeout; its status then.
std::optional<int> Reap(pid_t pid, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (true) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
}

void End(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (!Reap(pid, 3s)) {
    kill(pid, SIGKILL);
    Reap(pid, 3s);
  }
  pid = -1;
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
    execlp("Xvfb", "Xvfb", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-displayfd", fd.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  std::string number;
  pollfd wait{pipeFds[0], POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  return number.empty() ? std::string() : ":" + number;
}

}  // namespace

TE2ESession::~TE2ESession() { Stop(); }

bool TE2ESession::Start(const std::string& settings, std::string& reason) {
  for (const char* tool : kTools)
    if (!HasTool(tool)) {
      reason = std::string(tool) + " is not installed (apt-get install xvfb xdotool imagemagick)";
      return false;
    }
  char pattern[] = "/tmp/qv_e2e_XXXXXX";
  if (!mkdtemp(pattern)) {
    reason = "no temporary directory";
    return false;
  }
  dir_ = pattern;
  std::ofstream(dir_ / "VELMORAW.INI", std::ios::binary) << settings;
  // Under the leak checker: the toolkit's X platform keeps a message bus
  // connection's buffer to the end, which is none of the program's leaks.
  std::ofstream(dir_ / "leaks.supp") << "leak:libdbus-1.so\n";

  display_ = StartServer(server_);
  if (display_.empty()) {
    reason = "no X server could start (Xvfb gave no display)";
    return false;
  }
  program_ = fork();
  if (program_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("LSAN_OPTIONS", ("suppressions=" + (dir_ / "leaks.supp").string()).c_str(), 1);
    unsetenv("QUORVANE_HOST_DIR");
    const int log = open((dir_ / "program.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    if (chdir(dir_.c_str()) != 0) _exit(126);
    const char* program = std::getenv("QV_E2E_PROGRAM");  // another build of the editor
    execl(program && *program ? program : QV_BIN_DIR "/quorvane", "quorvane", static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < until && Running()) {
    for (const std::string& window : VisibleWindows()) {
      const QRect r = Geometry(window);
      if (r.width() * r.height() > mainWindow_.width() * mainWindow_.height()) mainWindow_ = r;
    }
    if (!mainWindow_.isEmpty()) {
      Settle(800ms);
      return true;
    }
    std::this_thread::sleep_for(100ms);
  }
  reason = Running() ? "the editor showed no window" : "the editor ended at once";
  return false;
}

void TE2ESession::Stop() {
  End(program_);
  End(server_);
  if (!dir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
}

std::string TE2ESession::Command(const std::string& args) const {
  const std::string command = "DISPLAY=" + display_ + " " + args + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> chunk{};
    while (fgets(chunk.data(), int(chunk.size()), pipe)) out += chunk.data();
    pclose(pipe);
  }
  return out;
}

std::vector<std::string> TE2ESession::VisibleWindows() const {
  std::vector<std::string> windows;
  std::istringstream lines(Command("xdotool search --onlyvisible --classname quorvane"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) windows.push_back(line);
  return windows;
}

QRect TE2ESession::Geometry(const std::string& window) const {
  std::istringstream lines(Command("xdotool getwindowgeometry --shell " + window));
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
    if (r != mainWindow_ && r.width() > 1 && r.height() > 1) others.push_back(r);
  }
  return others;
}

void TE2ESession::Keys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    Command("xdotool key " + key);
    Settle(250ms);
  }
  Settle();
}

void TE2ESession::MoveMouse(QPoint screen) {
  // In steps, as a hand moves it, so that every window on the way hears it.
  Command("xdotool mousemove " + std::to_string(screen.x() - 3) + " " + std::to_string(screen.y() - 3));
  Command("xdotool mousemove " + std::to_string(screen.x()) + " " + std::to_string(screen.y()));
  Settle();
}

void TE2ESession::Click(QPoint screen) {
  MoveMouse(screen);
  Command("xdotool click 1");
  Settle();
}

void TE2ESession::Settle(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

QImage TE2ESession::Screen() const {
  const std::filesystem::path file = dir_ / "screen.png";
  Command("import -window root " + file.string());
  return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

bool TE2ESession::Running() {
  if (program_ <= 0) return false;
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
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x, ++all) hits += image.pixelColor(x, y) == colour;
  return all ? double(hits) / all : 0.0;
}

double TE2ESession::DarkShare(const QImage& image, const QRect& rect) {
  int hits = 0, all = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x, ++all) hits += qGray(image.pixel(x, y)) < 96;
  return all ? double(hits) / all : 0.0;
}

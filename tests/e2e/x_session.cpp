/*
 * The constructor starts Xvfb and learns from a pipe which display the server took. That number
 * goes as DISPLAY to the program under test and to each xdotool and import command, which run
 * through the shell. Start and the input calls therefore need a session whose Ready() is true;
 * before that, Display() gives ":-1". Key and mouse calls pause after xdotool returns, so that the
 * program has time to react before the next step.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The pointers lead into the strings of args, so args must stay alive and unchanged until the
// spawn is done. The closing null is how the spawn calls find the end.
std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// Going through a map leaves one entry for each name, with extra winning over the inherited value.
// Entries are split at the first '=', so a value may itself hold one.
std::vector<std::string> Environment(const std::map<std::string, std::string>& extra) {
  std::map<std::string, std::string> all;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [k, v] : extra) all[k] = v;
  std::vector<std::string> out;
  for (const auto& [k, v] : all) out.push_back(k + "=" + v);
  return out;
}

// Asks with SIGTERM, waits about a second (50 times 20 ms), then kills. The waitpid calls also
// collect the ended child, and the -1 left in pid makes a second call do nothing.
void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// Reads the display number Xvfb writes once it listens, or -1.
int ReadDisplay(int fd, std::chrono::milliseconds wait) {
  // The number may come in pieces, so it is gathered up to the newline: "99\n" gives 99.
  std::string text;
  const auto end = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // End of file means that no one holds the write end any more, as when Xvfb has ended, so there
    // is no point in waiting out the time.
    if (n <= 0) break;
    text.append(buffer, std::size_t(n));
    if (text.find('\n') != std::string::npos) return std::atoi(text.c_str());
  }
  return -1;
}

}  // namespace

bool HasProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0) return true;
  return false;
}

TXSession::TXSession() {
  if (!HasProgram("Xvfb")) {
    why_ = "Xvfb is not installed";
    return;
  }
  int pipe_[2];
  if (pipe(pipe_) != 0) {
    why_ = "no pipe for Xvfb";
    return;
  }
  std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(pipe_[1]), "-screen", "0",
                                   "1024x768x24", "-nolisten", "tcp"};
  std::vector<char*> argv = Argv(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipe_[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Without this the pipe would keep a writer here, and ReadDisplay would see no end of file if
  // Xvfb ended early.
  close(pipe_[1]);
  if (spawned != 0) {
    server_ = -1;
    close(pipe_[0]);
    why_ = "Xvfb could not be started";
    return;
  }
  display_ = ReadDisplay(pipe_[0], 10s);
  close(pipe_[0]);
  if (display_ < 0) {
    Stop(server_);
    why_ = "Xvfb started but no X server came up";
  }
}

TXSession::~TXSession() {
  // The program goes first, while its display still exists.
  Stop(program_);
  Stop(server_);
}

bool TXSession::Start(const std::string& program, const std::string& directory,
                      const std::map<std::string, std::string>& env) {
  std::map<std::string, std::string> all = env;
  all["DISPLAY"] = Display();
  std::vector<std::string> envs = Environment(all);
  std::vector<char*> envp = Argv(envs);
  std::vector<std::string> args = {program};
  std::vector<char*> argv = Argv(args);
  // The child inherits the working directory, so the whole test process moves there for the spawn
  // and back. A relative program path is looked up from directory too.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(directory);
  const int spawned = posix_spawn(&program_, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
  std::filesystem::current_path(here);
  if (spawned != 0) program_ = -1;
  return spawned == 0;
}

bool TXSession::ProgramRuns() { return program_ > 0 && waitpid(program_, nullptr, WNOHANG) == 0; }

std::string TXSession::Run(const std::vector<std::string>& args, int* status) {
  std::string command = std::string("DISPLAY=").append(Display());
  for (const std::string& a : args) command += " '" + a + "'";
  command += " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // This is a wait status, not the plain exit code: 0 means success, but an exit with 1 reads as
    // 256.
    const int code = pclose(pipe);
    if (status) *status = code;
  } else if (status) {
    *status = -1;
  }
  return out;
}

bool TXSession::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"xdotool"};
  all.insert(all.end(), args.begin(), args.end());
  int status = 0;
  Run(all, &status);
  return status == 0;
}

std::string TXSession::FindWindow(const std::string& text, int seconds) {
  // Ten tries for each second, plus the time xdotool itself takes; with 0 seconds it does not look
  // at all.
  for (int i = 0; i < seconds * 10; ++i) {
    std::stringstream found(Run({"xdotool", "search", "--onlyvisible", "--name", text}));
    std::string first;
    if (std::getline(found, first) && !first.empty()) return first;
    std::this_thread::sleep_for(100ms);
  }
  return {};
}

QRect TXSession::Geometry(const std::string& window) {
  std::stringstream shell(Run({"xdotool", "getwindowgeometry", "--shell", window}));
  std::map<std::string, int> values;
  for (std::string line; std::getline(shell, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
  }
  // A value that xdotool did not print reads as 0, so a failed query gives an empty rectangle.
  return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

void TXSession::Key(const std::string& keys) {
  Xdotool({"key", "--delay", "60", keys});
  std::this_thread::sleep_for(150ms);
}

void TXSession::MoveMouse(QPoint screen) {
  Xdotool({"mousemove", std::to_string(screen.x()), std::to_string(screen.y())});
  std::this_thread::sleep_for(60ms);
}

void TXSession::Press() {
  Xdotool({"mousedown", "1"});
  std::this_thread::sleep_for(60ms);
}

void TXSession::Release() {
  Xdotool({"mouseup", "1"});
  std::this_thread::sleep_for(150ms);
}

QImage TXSession::Screen() {
  // The process id keeps test processes running side by side from overwriting each other's
  // picture.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("qv_screen_" + std::to_string(getpid()) + ".png")).string();
  Run({"import", "-window", "root", file});
  QImage image(QString::fromStdString(file));
  std::filesystem::remove(file);
  // One fixed pixel format, whatever the PNG was stored as, lets pictures be compared; if import
  // failed, the image is null.
  return image.convertToFormat(QImage::Format_RGB32);
}

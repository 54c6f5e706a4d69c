// Start-up and memory of the editor with a large settings file, against the
// plain Qt program that reads the same file and shows a window of the
// editor's shape (plain_qt_holder.cpp), each on an X server of its own (Xvfb,
// no window manager), so that both meet the desktop's real platform. The
// same program showing one label (--bare) is printed beside them: what any
// Qt window costs.
//
// Start: from the program's start until the last paint of its first burst
// of painting (the server's damage extension reports every paint; a burst
// ends when nothing more is painted for a while). Starts alternate between
// the two programs; the figure is their medians.
//
// Memory: the resident size and the anonymous memory among it, once the
// program has held still; for the editor after every page was shown (the
// next page's key, as often as there are pages), so that each page has
// filled its controls from the file. Then the same with a file of section
// headers only, which shows what each program costs without a file, and
// the difference, which is what the file costs each.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "bench_process.h"
#include "big_settings_file.h"

extern "C" char** environ;

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

const std::string kBin = QV_BIN_DIR;
constexpr int kStarts = 7;
constexpr int kPages = 7;
// A burst of painting is over once nothing was painted for this long.
constexpr auto kQuiet = 1500ms;
constexpr auto kLongest = 60s;

// An X server of its own, and a connection that hears every paint on it.
class TXServer {
 public:
  TXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    server_ = fork();
    if (server_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-displayfd", fd.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    pollfd wait{fds[0], POLLIN, 0};
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    int error = 0;
    if (!display_ || !XDamageQueryExtension(display_, &damageEvent_, &error)) return;
    XDamageCreate(display_, DefaultRootWindow(display_), XDamageReportRawRectangles);
    XSync(display_, False);
  }
  ~TXServer() {
    if (display_) XCloseDisplay(display_);
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }
  bool Ready() const { return display_ != nullptr && damageEvent_ != 0; }
  const std::string& Name() const { return name_; }

  // Drops what was painted so far.
  void Forget() {
    XSync(display_, False);
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
    }
  }
  // The moment of the last paint of the next burst, once quiet has passed
  // without one; nothing when nothing was painted before longest.
  std::optional<TClock::time_point> LastPaintOfBurst(std::chrono::milliseconds quiet) {
    std::optional<TClock::time_point> last;
    const auto until = TClock::now() + kLongest;
    for (;;) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == damageEvent_ + XDamageNotify) last = TClock::now();
      }
      const auto now = TClock::now();
      if (last && now - *last >= quiet) return last;
      if (now >= until) return last;
      pollfd wait{ConnectionNumber(display_), POLLIN, 0};
      poll(&wait, 1, 20);
    }
  }

 private:
  pid_t server_ = -1;
  std::string name_;
  Display* display_ = nullptr;
  int damageEvent_ = 0;
};

std::vector<std::string> EnvironmentOn(const std::string& display, const std::string& home) {
  std::vector<std::string> env{"DISPLAY=" + display, "XDG_CONFIG_HOME=" + home, "QT_QPA_PLATFORM=xcb"};
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (entry.starts_with("DISPLAY=") || entry.starts_with("XDG_CONFIG_HOME=") || entry.starts_with("QT_QPA_PLATFORM=") ||
        entry.starts_with("WAYLAND_DISPLAY="))
      continue;
    env.push_back(entry);
  }
  return env;
}

pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env) {
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

long StatusField(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
  return 0;
}

struct TMemory {
  long residentKb = 0;
  long anonymousKb = 0;
};

// Once the resident size has stayed the same for a second.
TMemory SettledMemory(pid_t pid) {
  long last = -1;
  for (int steady = 0, tick = 0; steady < 10 && tick < 300; ++tick) {
    std::this_thread::sleep_for(100ms);
    const long now = StatusField(pid, "VmRSS");
    steady = now == last ? steady + 1 : 0;
    last = now;
  }
  return {last, StatusField(pid, "RssAnon")};
}

struct TProgramFigure {
  double startMs = 0;
  TMemory memory;
};

struct TRun {
  std::optional<double> startMs;
  TMemory memory;
};

// One start of program on file: its start-up, then (visiting every page
// first, for the editor) its memory.
TRun RunOnce(TXServer& server, std::vector<std::string> command, bool visitPages, const std::string& home) {
  server.Forget();
  const auto start = TClock::now();
  const pid_t pid = Spawn(std::move(command), EnvironmentOn(server.Name(), home));
  if (pid <= 0) return {};
  TRun run;
  if (const auto painted = server.LastPaintOfBurst(kQuiet))
    run.startMs = std::chrono::duration<double, std::milli>(*painted - start).count();
  if (visitPages) {
    for (int page = 0; page < kPages; ++page) {
      const pid_t key = Spawn({"/usr/bin/xdotool", "key", "ctrl+Next"}, EnvironmentOn(server.Name(), home));
      if (key > 0) waitpid(key, nullptr, 0);
      server.LastPaintOfBurst(300ms);
    }
  }
  if (waitpid(pid, nullptr, WNOHANG) == 0) run.memory = SettledMemory(pid);
  Stop(pid);
  return run;
}

struct TPair {
  TProgramFigure editor;
  TProgramFigure plain;
  TProgramFigure bare;
  bool ok = false;
};

TPair Measure(TXServer& server, const std::string& file, const std::string& home, int starts) {
  const std::string plainProgram = kBin + "/qv_bench_plain_qt";
  std::vector<double> editorStarts, plainStarts, bareStarts;
  TPair pair;
  for (int i = 0; i < starts; ++i) {
    // Memory once, on the last start, with the pages visited.
    const bool last = i + 1 == starts;
    const TRun editor = RunOnce(server, {kBin + "/quorvane", file}, last, home);
    const TRun plain = RunOnce(server, {plainProgram, file}, false, home);
    const TRun bare = RunOnce(server, {plainProgram, "--bare", file}, false, home);
    if (!editor.startMs || !plain.startMs || !bare.startMs) return pair;
    editorStarts.push_back(*editor.startMs);
    plainStarts.push_back(*plain.startMs);
    bareStarts.push_back(*bare.startMs);
    if (last) {
      pair.editor.memory = editor.memory;
      pair.plain.memory = plain.memory;
      pair.bare.memory = bare.memory;
    }
  }
  pair.editor.startMs = Median(editorStarts);
  pair.plain.startMs = Median(plainStarts);
  pair.bare.startMs = Median(bareStarts);
  pair.ok = pair.editor.memory.residentKb > 0 && pair.plain.memory.residentKb > 0;
  return pair;
}

double Mb(long kb) { return kb / 1024.0; }

void Print(const TPair& with, const TPair& without, int lines) {
  std::printf("start with the %d-line file: editor %.0f ms, plain Qt program %.0f ms: %.2fx (medians of %d starts)\n",
              lines, with.editor.startMs, with.plain.startMs, with.editor.startMs / with.plain.startMs, kStarts);
  std::printf("memory with the %d-line file, the editor after showing every page: editor %.1f MB (anonymous %.1f MB), "
              "plain Qt program %.1f MB (anonymous %.1f MB): %.2fx (anonymous %.2fx)\n",
              lines, Mb(with.editor.memory.residentKb), Mb(with.editor.memory.anonymousKb),
              Mb(with.plain.memory.residentKb), Mb(with.plain.memory.anonymousKb),
              double(with.editor.memory.residentKb) / double(with.plain.memory.residentKb),
              double(with.editor.memory.anonymousKb) / double(with.plain.memory.anonymousKb));
  std::printf("  one bare label holding the same file: start %.0f ms (editor %.2fx), %.1f MB (editor %.2fx)\n",
              with.bare.startMs, with.editor.startMs / with.bare.startMs, Mb(with.bare.memory.residentKb),
              double(with.editor.memory.residentKb) / double(with.bare.memory.residentKb));
  const std::string file = "the " + std::to_string(lines) + "-line file";
  PrintFigure("start with " + file, with.editor.startMs, "plain Qt program reading it", with.plain.startMs, 1.5);
  PrintFigure("memory with " + file + ", every page shown", Mb(with.editor.memory.residentKb),
              "plain Qt program holding it", Mb(with.plain.memory.residentKb), 1.15, "MB");
  PrintFigure("  anonymous memory among it", Mb(with.editor.memory.anonymousKb), "plain Qt program holding it",
              Mb(with.plain.memory.anonymousKb), 0, "MB");
  if (!without.ok) return;
  std::printf("  without a file (section headers only): editor %.1f MB (anonymous %.1f MB), plain %.1f MB "
              "(anonymous %.1f MB), bare label %.1f MB; start %.0f ms against %.0f ms (bare label %.0f ms)\n",
              Mb(without.editor.memory.residentKb), Mb(without.editor.memory.anonymousKb),
              Mb(without.plain.memory.residentKb), Mb(without.plain.memory.anonymousKb),
              Mb(without.bare.memory.residentKb), without.editor.startMs, without.plain.startMs, without.bare.startMs);
  std::printf("  what the file costs: editor %.1f MB (anonymous %.1f MB), plain %.1f MB (anonymous %.1f MB)\n",
              Mb(with.editor.memory.residentKb - without.editor.memory.residentKb),
              Mb(with.editor.memory.anonymousKb - without.editor.memory.anonymousKb),
              Mb(with.plain.memory.residentKb - without.plain.memory.residentKb),
              Mb(with.plain.memory.anonymousKb - without.plain.memory.anonymousKb));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {320000, 80000};
  TXServer server;
  if (!server.Ready()) {
    std::printf("start and memory: no X server with the damage extension could start (Xvfb)\n");
    return 1;
  }
  TBigSettingsFile headers(kBigFileSections);
  const TPair without = Measure(server, headers.Path(), headers.Directory(), kStarts);
  for (int lines : sizes) {
    TBigSettingsFile file(lines);
    const TPair with = Measure(server, file.Path(), file.Directory(), kStarts);
    if (!with.ok) {
      std::printf("start and memory with the %d-line file: the editor or the plain Qt program did not run\n", lines);
      continue;
    }
    Print(with, without, lines);
  }
  return 0;
}

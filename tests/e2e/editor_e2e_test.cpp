// The built editor under a virtual X server, worked as a user works it: the
// mouse picks pages and controls, the keyboard moves with Tab and types, and
// Ctrl+S saves. The file must then hold the six changed values and every
// other line byte for byte. Skips only where no X server can start.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

// A child process, ended with the object.
class ChildProcess {
 public:
  // Runs argv in directory with this process's environment, the variables of
  // extraEnv ("NAME=value") taking the place of their namesakes.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
               const fs::path& directory, posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
      const std::string variable = *e;
      const std::string name = variable.substr(0, variable.find('=') + 1);
      if (std::none_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& x) { return x.starts_with(name); }))
        env.push_back(variable);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    const fs::path previous = fs::current_path();
    fs::current_path(directory);
    if (posix_spawn(&pid_, args[0], actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    fs::current_path(previous);
  }
  ~ChildProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

// A virtual X server on a display it chooses itself.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const auto xvfb = FindProgram("Xvfb");
    if (!xvfb) {
      problem_ = "Xvfb is not installed";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      problem_ = "no pipe for Xvfb's display number";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    server_.emplace(std::vector<std::string>{*xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                             "1024x768x24", "-nolisten", "tcp"},
                    std::vector<std::string>{}, fs::current_path(), &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!server_->Started() || number.empty()) {
      problem_ = "Xvfb did not start";
      return;
    }
    name_ = ":" + number;
  }

  bool Ready() const { return !name_.empty(); }
  const std::string& Problem() const { return problem_; }
  const std::string& Name() const { return name_; }

 private:
  std::optional<ChildProcess> server_;
  std::string name_;
  std::string problem_;
};

class EditorEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (!display_.Ready()) GTEST_SKIP() << "No X server can start here (" << display_.Problem() << ")";
    ASSERT_TRUE(FindProgram("xdotool")) << "xdotool is missing: ./test installs it";
    char pattern[] = "/tmp/qv_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    original_ = ReadFile(fs::path(QV_TEST_DATA_DIR) / "pages" / "VELMORAW.INI");
    ASSERT_FALSE(original_.empty());
    std::ofstream(dir_ / "VELMORAW.INI", std::ios::binary) << original_;
    editor_.emplace(std::vector<std::string>{std::string(QV_BIN_DIR) + "/quorvane"},
                    std::vector<std::string>{"DISPLAY=" + display_.Name(), "WINDIR=" + dir_.string(),
                                             "QT_QPA_PLATFORM=xcb", "QUORVANE_HOST_DIR=" QV_BIN_DIR},
                    dir_);
    ASSERT_TRUE(editor_->Started());
    for (int i = 0; i < 200 && window_.empty(); ++i) {
      window_ = Output("xdotool search --onlyvisible --name VELMORAW");
      if (window_.empty()) std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(window_.empty()) << "the editor's window did not appear";
    window_ = window_.substr(0, window_.find('\n'));
    const std::string geometry = Output("xdotool getwindowgeometry --shell " + window_);
    frameX_ = std::stoi(geometry.substr(geometry.find("X=") + 2));
    frameY_ = std::stoi(geometry.substr(geometry.find("Y=") + 2));
  }
  void TearDown() override {
    editor_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  std::string Output(const std::string& command) const {
    std::string result;
    FILE* pipe = popen(("DISPLAY=" + display_.Name() + " " + command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) result += buffer;
    pclose(pipe);
    return result;
  }
  void Xdotool(const std::string& arguments) const {
    Output("xdotool " + arguments);
    std::this_thread::sleep_for(150ms);
  }
  // A click at a point of the main window.
  void ClickAt(int x, int y) const {
    Xdotool("mousemove --sync " + std::to_string(frameX_ + x) + " " + std::to_string(frameY_ + y) + " click 1");
  }
  // A click on a control of the page in front, given in dialog units of the
  // page's template: the layer's dialog font has base units 6 x 12, and the
  // pages' client area starts kClientTop pixels below the main window's top.
  void ClickDialogUnits(int x, int y) const { ClickAt((x * 6 + 2) / 4, kClientTop + (y * 12 + 4) / 8); }
  void ChoosePage(int toolIndex) const { ClickAt(kToolFirstX + kToolStep * toolIndex, kToolY); }
  void Key(const std::string& keys) const { Xdotool("key --clearmodifiers " + keys); }
  void Type(const std::string& text) const { Xdotool("type --delay 30 '" + text + "'"); }
  void Picture(const std::string& name) const {
    if (FindProgram("import"))
      Output("import -window root " + std::string(QV_SCREENSHOT_DIR) + "/e2e_" + name + ".png");
  }
  std::string Saved() const { return ReadFile(dir_ / "VELMORAW.INI"); }

  // The main window's layout at its start size: the page tool box's buttons
  // along the bottom, and the client area below the menu and control bar.
  static constexpr int kToolFirstX = 36;
  static constexpr int kToolStep = 74;
  static constexpr int kToolY = 361;
  static constexpr int kClientTop = 48;
  enum Tool { kDialogBoxes, kTitleBars, kGeneral, kAppTable, kMsWord, kPenwright6, kPenwright5 };

  VirtualDisplay display_;
  fs::path dir_;
  std::string original_;
  std::optional<ChildProcess> editor_;
  std::string window_;
  int frameX_ = 0;
  int frameY_ = 0;
};

// The text with the first occurrence of from replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(EditorEndToEnd, ASettingChangedOnEachPageIsSavedWithCtrlSAndEveryOtherLineKept) {
  // Dialog Boxes, shown at start: clear Worklist.
  ClickDialogUnits(124, 35);
  Picture("dialog_boxes");

  ChoosePage(kGeneral);
  ClickDialogUnits(44, 54);  // Allow non-profiled documents
  Picture("general");

  ChoosePage(kAppTable);
  ClickDialogUnits(22, 22);  // the first line, CALC
  Key("Down Down");          // NOTEPAD
  Key("Tab Tab Tab Tab Tab Tab");  // Edit, Add, Remove, the open action, code, keystrokes
  Key("ctrl+a");
  Type("%FN");
  Picture("app_table");

  ChoosePage(kMsWord);
  ClickDialogUnits(18, 32);  // Save changes to the Normal template
  Picture("ms_word");

  ChoosePage(kPenwright6);
  ClickDialogUnits(40, 47);
  Key("ctrl+a");
  Type("D:\\CR\\CR6.EXE");
  Picture("penwright6");

  ChoosePage(kPenwright5);
  ClickDialogUnits(30, 38);  // the first event, File Close
  Key("Tab");
  Key("ctrl+a");
  Type("C:\\PW5\\MACROS\\VMCLOSE2.PWM");
  Picture("penwright5");

  Key("ctrl+s");
  std::string saved = Saved();
  for (int i = 0; i < 100 && saved == original_; ++i) {
    std::this_thread::sleep_for(100ms);
    saved = Saved();
  }
  ASSERT_TRUE(editor_->Running()) << "the editor ended";
  std::string expected = original_;
  expected = Replaced(expected, "OpenButtons=127", "OpenButtons=119");
  expected = Replaced(expected, "ODMNonProfiled=NO", "ODMNonProfiled=YES");
  expected = Replaced(expected, "NOTEPAD=NP,%FO,CALLER", "NOTEPAD=NP,%FN,CALLER");
  expected = Replaced(expected, "SaveNormal=NO", "SaveNormal=YES");
  expected = Replaced(expected, "CompareRite=C:\\CMPRITE\\CMPRITE.EXE", "CompareRite=D:\\CR\\CR6.EXE");
  expected = Replaced(expected, "FileClose=C:\\PW5\\MACROS\\VMCLOSE.PWM", "FileClose=C:\\PW5\\MACROS\\VMCLOSE2.PWM");
  EXPECT_EQ(saved, expected);
}

}  // namespace

#pragma once
// The real editor (build/bin/quorvane) on an X server of its own (Xvfb),
// worked as a user works it: keys, typing and the mouse through xdotool,
// pictures of the screen through ImageMagick's import. One session per
// test: its own display, its own settings directory (WINDIR) holding the
// VELMORAW.INI it was given.
//
// Start() tells a machine that cannot run the editor (a tool missing, no X
// server) from an editor that fails to come up: tests skip on the first and
// fail on the second. QV_E2E_PROGRAM names another build of the editor to
// work instead of the one built here.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>

class TE2ESession {
 public:
  enum class TStart { Ready, Unavailable, EditorFailed };

  // One object of the accessible tree as a screen reader reads it.
  struct TAccessibleNode {
    int depth = 0;
    std::string role;  // the desktop's role name: "push button", "text", ...
    bool showing = false;
    QRect place;  // on the screen
    std::string name;
    std::string description;
    std::string states;     // "focused,checked,modal,..."
    std::string relations;  // "labelled-by:Name|label-for:Name"
    std::string actions;    // "Press,SetFocus"
    std::string keyBinding;
    std::string text;       // of an object that holds text
    bool Has(const std::string& state) const;
  };

  // One event a screen reader heard from the editor.
  struct THeardEvent {
    std::string type;  // "object:text-changed:insert", ...
    std::string role;
    std::string name;
    int detail1 = 0;  // an offset, a state's new value
    int detail2 = 0;  // a length
    std::string text;
    std::string description;
    std::string group;  // the panel the object lies in
  };

  TE2ESession() = default;
  ~TE2ESession();
  TE2ESession(const TE2ESession&) = delete;
  TE2ESession& operator=(const TE2ESession&) = delete;

  // Starts Xvfb (1024 x 768) and the editor on settings; Ready once the main
  // window shows. reason says why not. The editor gets a settings folder of
  // its own (XDG_CONFIG_HOME) and no desktop theme: a theme the desktop's
  // variables ask for stays out unless the session chose one.
  TStart Start(const std::string& settings, std::string& reason);
  // Before Start: a window manager (openbox) runs on the display, so the
  // main window gets a frame, and places are the client area's.
  void RunUnderWindowManager() { windowManager_ = true; }
  // Before Start: the toolkit's platform theme the editor runs with
  // (QT_QPA_PLATFORMTHEME), such as "qt6ct"; Start needs its plugin.
  void UseDesktopTheme(std::string theme) { theme_ = std::move(theme); }
  // Before Start: a file in the editor's settings folder (XDG_CONFIG_HOME),
  // such as "qt6ct/qt6ct.conf".
  void AddConfigFile(std::string path, std::string content) { configFiles_.emplace_back(std::move(path), std::move(content)); }
  // Before Start: the editor's command line after its name.
  void SetArguments(std::vector<std::string> args) { args_ = std::move(args); }
  // Before Start: the session gets a message bus of its own on which the
  // desktop's accessibility bus starts, and the editor talks to it; Start
  // then also needs dbus-daemon and the accessibility bindings for Python.
  void ListenAsAScreenReader() { screenReader_ = true; }
  // The editor's accessible tree as a screen reader reads it now, parents
  // before their children; empty when it cannot be read.
  std::vector<TAccessibleNode> AccessibleTree() const;
  // A screen reader's listener registers on the bus (the editor then sends
  // each key it gets to the listener first, as for every screen reader) and
  // hears the editor until the session ends. Heard: what it heard since the
  // last ForgetHeard, once nothing more has come for a moment (and, when
  // something is awaited, after waiting up to waitForFirst for it to come:
  // anything at all, or what makes awaited true).
  using TAwaited = std::function<bool(const std::vector<THeardEvent>&)>;
  bool StartListening();
  std::vector<THeardEvent> Heard(std::chrono::milliseconds waitForFirst = std::chrono::milliseconds(0)) const;
  std::vector<THeardEvent> Heard(const TAwaited& awaited, std::chrono::milliseconds waitForFirst) const;
  void ForgetHeard();
  std::vector<THeardEvent> HeardAndForget(std::chrono::milliseconds waitForFirst = std::chrono::milliseconds(0));
  std::vector<THeardEvent> HeardAndForget(const TAwaited& awaited, std::chrono::milliseconds waitForFirst);

  // xdotool key names, as "alt+f", "Escape", "Tab", "x"; one press each, in
  // order, then a pause for the program to answer.
  void Keys(const std::vector<std::string>& keys);
  // Types text character by character, as a user does.
  void Type(const std::string& text);
  // Moves the mouse to a point of the screen; a button held stays held.
  void MoveMouse(QPoint screen);
  void Click(QPoint screen);
  // The left button, held down and let go where the mouse is: a drag is
  // Press, MoveMouse on the way, Release.
  void Press();
  void Release();
  // xdotool with these arguments on the session's display, for what the
  // calls above do not cover; true when it succeeded.
  bool Xdotool(const std::vector<std::string>& args) const;
  // Waits for the program to answer what it was asked: at least time, and
  // on while the session's processes (the editor, the X server, the window
  // manager, the buses and the listener) still run or wait for a processor,
  // which on a busy machine or under the sanitizers takes longer.
  void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(400)) const;
  // Xvfb's keyboard puts no modifier behind Scroll Lock, so its light never
  // goes on; this gives it one, as many PC keyboards have. False when the
  // keyboard could not be changed.
  bool GiveScrollLockALight();

  // The whole screen as it shows now.
  QImage Screen() const;
  // The main window's place on the screen.
  QRect MainWindow() const { return mainWindow_; }
  // Visible top-level windows of the program other than the main window
  // (open menus, dialogs, the help window), in screen coordinates.
  std::vector<QRect> OtherWindows() const;
  // The first visible window whose title holds text, waiting up to timeout;
  // empty when none shows. Its place through Geometry.
  std::string FindWindow(const std::string& text, std::chrono::milliseconds timeout) const;
  // A window's client area on the screen (without a window manager's frame).
  QRect Geometry(const std::string& window) const;
  // The main window's id, as FindWindow gives ids.
  const std::string& MainWindowId() const { return mainWindowId_; }
  // The window as it shows: with the window manager's frame around it.
  QRect Frame(const std::string& window) const;
  // What xprop tells of a window's property, such as "WM_NORMAL_HINTS".
  std::string Property(const std::string& window, const std::string& name) const;
  // Once the editor ended: starts it again in the same session (display,
  // window manager, settings folders); true once its main window shows.
  bool StartAgain();
  // Whether the program still runs; its exit code once it ended.
  bool Running();
  std::optional<int> ExitCode() const { return exitCode_; }
  // Waits up to timeout for the program to end.
  bool WaitForExit(std::chrono::milliseconds timeout);

  const std::filesystem::path& SettingsDir() const { return dir_; }
  // The editor's own settings folder (XDG_CONFIG_HOME).
  std::filesystem::path ConfigDir() const { return dir_ / "config"; }
  // VELMORAW.INI in the settings directory as it is on disk now.
  std::string SettingsFile() const { return ReadFile(dir_ / "VELMORAW.INI"); }
  // A file's bytes; empty when it cannot be read.
  static std::string ReadFile(const std::filesystem::path& path);

  // The share of the rectangle's pixels in colour, 0 to 1.
  static double Share(const QImage& image, const QRect& rect, const QColor& colour);
  // The share of pixels darker than mid grey (text).
  static double DarkShare(const QImage& image, const QRect& rect);

 private:
  // A tool run on the session's display: its output, and in status its exit
  // status (-1 when it could not run).
  std::string Run(const std::vector<std::string>& argv, int* status = nullptr) const;
  bool StartEditor();
  bool StartMessageBus(std::string& reason);
  bool StartWindowManager(std::string& reason);
  // The tools the session needs and lacks, named for apt-get; empty when
  // it has them all.
  std::string MissingTools() const;
  // What was heard since the last ForgetHeard; lineCount: the lines read.
  std::vector<THeardEvent> HeardUpTo(std::size_t& lineCount, const TAwaited& awaited,
                                     std::chrono::milliseconds waitForFirst) const;
  // The processes that answer the editor's input: the session's own and
  // what they started (the accessibility bus and its registry).
  std::vector<pid_t> Processes() const;
  void MoveInSteps(QPoint screen) const;
  std::string ProgramLog() const;
  std::vector<std::string> VisibleWindows() const;
  void Stop();

  std::filesystem::path dir_;
  std::string display_;
  pid_t server_ = -1;
  pid_t bus_ = -1;
  pid_t windowManagerPid_ = -1;
  bool windowManager_ = false;
  std::string theme_;
  std::vector<std::pair<std::string, std::string>> configFiles_;
  std::vector<std::string> args_;
  std::string mainWindowId_;
  std::string busAddress_;
  bool screenReader_ = false;
  pid_t program_ = -1;
  pid_t listener_ = -1;
  std::size_t heardBefore_ = 0;
  std::optional<int> exitCode_;
  QRect mainWindow_;
};

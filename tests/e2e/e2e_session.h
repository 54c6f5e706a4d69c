#pragma once
// The real editor (build/bin/quorvane) on an X server of its own (Xvfb),
// worked as a user works it: keys and mouse moves through xdotool, pictures
// of the screen through ImageMagick's import. One session per test: its own
// display, its own settings directory (WINDIR) holding the VELMORAW.INI it
// was given.
//
// Start() returns false with a reason when the tools are missing or no X
// server can start; tests then skip with that reason. QV_E2E_PROGRAM names
// another build of the editor to work instead of the one built here.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>

class TE2ESession {
 public:
  TE2ESession() = default;
  ~TE2ESession();
  TE2ESession(const TE2ESession&) = delete;
  TE2ESession& operator=(const TE2ESession&) = delete;

  // Starts Xvfb (1024 x 768) and the editor on settings; true once the main
  // window shows. reason says why not.
  bool Start(const std::string& settings, std::string& reason);

  // xdotool key names, as "alt+f", "Escape", "Tab", "x"; one press each, in
  // order, then a pause for the program to answer.
  void Keys(const std::vector<std::string>& keys);
  // Moves the mouse, no button held, to a point of the screen.
  void MoveMouse(QPoint screen);
  void Click(QPoint screen);
  // Waits a little for the program to paint what it was asked.
  void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(400));

  // The whole screen as it shows now.
  QImage Screen() const;
  // The main window's place on the screen.
  QRect MainWindow() const { return mainWindow_; }
  // Visible top-level windows of the program other than the main window
  // (open menus, dialogs, the help window), in screen coordinates.
  std::vector<QRect> OtherWindows() const;
  // Whether the program still runs; its exit code once it ended.
  bool Running();
  std::optional<int> ExitCode() const { return exitCode_; }
  // Waits up to timeout for the program to end.
  bool WaitForExit(std::chrono::milliseconds timeout);

  const std::filesystem::path& SettingsDir() const { return dir_; }

  // The share of the rectangle's pixels in colour, 0 to 1.
  static double Share(const QImage& image, const QRect& rect, const QColor& colour);
  // The share of pixels darker than mid grey (text).
  static double DarkShare(const QImage& image, const QRect& rect);

 private:
  std::string Command(const std::string& args) const;
  std::vector<std::string> VisibleWindows() const;
  QRect Geometry(const std::string& window) const;
  void Stop();

  std::filesystem::path dir_;
  std::string display_;
  pid_t server_ = -1;
  pid_t program_ = -1;
  std::optional<int> exitCode_;
  QRect mainWindow_;
};

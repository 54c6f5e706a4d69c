#pragma once
// A virtual X server (Xvfb) of its own for a test, and what the test does on
// it: start a program, send keys and the mouse with xdotool, take a picture
// of the screen with ImageMagick's import. Everything started is ended with
// the session.
#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <map>
#include <string>
#include <vector>

class TXSession {
 public:
  // Starts the server; Ready() tells whether it runs, Why() why not.
  TXSession();
  ~TXSession();
  TXSession(const TXSession&) = delete;
  TXSession& operator=(const TXSession&) = delete;

  bool Ready() const { return display_ >= 0; }
  const std::string& Why() const { return why_; }
  std::string Display() const { return std::string(":").append(std::to_string(display_)); }

  // Starts program in directory with env added to the session's own.
  bool Start(const std::string& program, const std::string& directory,
             const std::map<std::string, std::string>& env);
  // Whether the program started last still runs.
  bool ProgramRuns();

  // The first visible window whose name holds text, waiting up to seconds.
  std::string FindWindow(const std::string& text, int seconds);
  QRect Geometry(const std::string& window);
  // xdotool with these arguments; true when it succeeded.
  bool Xdotool(const std::vector<std::string>& args);
  void Key(const std::string& keys);
  void MoveMouse(QPoint screen);
  void Press();
  void Release();
  QImage Screen();

 private:
  std::string Run(const std::vector<std::string>& args, int* status = nullptr);

  int display_ = -1;
  pid_t server_ = -1;
  pid_t program_ = -1;
  std::string why_;
};

// Whether a program of that name is on the PATH.
bool HasProgram(const std::string& name);

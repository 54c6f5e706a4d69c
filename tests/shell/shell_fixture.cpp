/*
 * Starts the program for a test on a fixed screen size and takes it down again. SetUp writes the
 * settings file before it builds and starts the application, so that the start finds it. Commands
 * are posted to the frame and arrive when the pending events run, so their effects can be checked
 * as soon as Choose returns.
 */
#include "shell_fixture.h"

#include <chrono>

#include <stdlib.h>

#include <QApplication>
#include <QTimer>

#include <fstream>
#include <iterator>

#include "host/interpreter.h"
#include "platform/base/command_enabler.h"
#include "platform/gdi/system_metrics.h"
#include "resources/program_resources.h"
#include "support/gui_environment.h"

namespace shell_test {

TModule& Module() {
  static TModule module("quorvane", ProgramResources());
  return module;
}

EnvScope::EnvScope(const char* name, const char* value) : name_(name) {
  if (const char* old = std::getenv(name)) saved_ = old;
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

// A variable that was unset before is unset again, not left as an empty string.
EnvScope::~EnvScope() {
  if (saved_)
    setenv(name_.c_str(), saved_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

void WhenModalOpens(std::function<void(QWidget&)> action) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // The timer stops before the action runs, as events handled inside the action would
      // otherwise fire it again. It is deleted later because its own signal is still being
      // delivered here.
      poll->stop();
      poll->deleteLater();
      action(*modal);
    }
  });
  poll->start(5);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
  // Written a while ago: a file written moments ago is read only once it has
  // held still.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(1));
}

void ShellTest::SetUp() {
  SetScreenSizeOverride(1024, 768);
  WriteFile(SettingsPath(), kSettings);
  app = std::make_unique<TestApp>();
  ASSERT_TRUE(app->IsReady());
  ASSERT_TRUE(app->StartInstance());
  ProcessPendingEvents();
}

void ShellTest::TearDown() {
  // The application ends while the script is still installed, so a box opened on the way out is
  // still answered.
  app.reset();
  ProcessPendingEvents();
  script.reset();
  SetScreenSizeOverride(0, 0);
}

void ShellTest::Choose(int command) {
  Frame().PostMessage(WM_COMMAND, WPARAM(command), 0);
  ProcessPendingEvents();
}

bool ShellTest::IsEnabled(int command) {
  TCommandEnabler enabler(command);
  Frame().RouteCommandEnable(enabler);
  return enabler.IsEnabled();
}

std::string ShellTest::HostText(int number, const char* fallback) const {
  char text[vmInterpreter::kHostTextSize];
  vmInterpreter().GetHostText(std::uint16_t(number), text, fallback);
  return text;
}

}  // namespace shell_test

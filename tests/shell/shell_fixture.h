#pragma once
// What the shell's tests share: the program's module, a settings directory of
// their own (WINDIR), and the application object started without its loop.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

class QWidget;

#include "platform/base/module.h"
#include "support/modal_script.h"
#include "support/temp_dir.h"
#include "platform/window/window.h"
#include "client_pages.h"
#include "shell/int_cfg_client.h"
#include "shell/configuration_app.h"

namespace shell_test {

TModule& Module();

// Sets an environment variable for the life of the object; null unsets it.
class EnvScope {
 public:
  EnvScope(const char* name, const char* value);
  ~EnvScope();
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// Runs action on the first modal window that opens (a dialog's own loop).
void WhenModalOpens(std::function<void(QWidget&)> action);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

// The application with the hooks a test needs to start it without a loop.
class TestApp : public vmIntConfigurationApp {
 public:
  TestApp() : vmIntConfigurationApp(&Module()) {}
  using vmIntConfigurationApp::StartInstance;
};

// A started program on a 1024 x 768 screen whose VELMORAW.INI (in its own
// WINDIR) holds kSettings. The modal script answers every box and dialog.
class ShellTest : public testing::Test {
 protected:
  static constexpr const char* kSettings =
      "; kept by hand\r\n"
      "[Integration]\r\n"
      "OpenButtons=7\r\n"
      "AutoLoad=NO\r\n"
      "Unknown=kept\r\n"
      "[Other]\r\n"
      "Key=value\r\n";

  void SetUp() override;
  void TearDown() override;

  std::string SettingsPath() const { return dir.File("VELMORAW.INI"); }
  TWindow& Frame() const { return *app->GetMainWindow(); }
  vmIntCfgClient& Client() const { return *app->GetClient(); }
  // Posts a command as the menu does, and lets it arrive.
  void Choose(int command);
  bool IsEnabled(int command);
  std::string HostText(int number, const char* fallback = nullptr) const;

  TempDir dir;
  EnvScope windir{"WINDIR", dir.Path().c_str()};
  // The user's preferences (the recent files, the window's place), the test's own.
  TempDir configHome;
  EnvScope configHomeScope{"XDG_CONFIG_HOME", configHome.Path().c_str()};
  std::unique_ptr<TModalScript> script = std::make_unique<TModalScript>();
  std::unique_ptr<TestApp> app;
};

}  // namespace shell_test

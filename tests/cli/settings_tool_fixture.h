#pragma once
// The command-line tool run in the test's process on a settings file the
// test wrote: its own output streams, and an environment variable set for
// one test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/settings_tool.h"
#include "settings/settings_test_support.h"

inline constexpr const char* kFile =
    "; kept by hand\r\n"
    "[Integration]\r\n"
    "AutoLoad=no\r\n"
    "OpenButtons=7\r\n"
    "Unknown=kept\r\n"
    "[AppTable]\r\n"
    "WORD=WD,%FO,CALLER\r\n"
    "excel=XL\r\n"
    "[Other]\r\n"
    "Key=value\r\n";

// Sets an environment variable for one test.
class EnvVarScope {
 public:
  EnvVarScope(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    ::setenv(name, value, 1);
  }
  ~EnvVarScope() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
    else ::unsetenv(name_);
  }
  EnvVarScope(const EnvVarScope&) = delete;
  EnvVarScope& operator=(const EnvVarScope&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

class SettingsToolTest : public SettingsDirTest {
 protected:
  void SetUp() override {
    SettingsDirTest::SetUp();
    file = WriteFile("VELMORAW.INI", kFile);
  }

  int Run(std::vector<std::string> args, const std::string& input = {}) {
    out.str({});
    err.str({});
    std::istringstream in(input);
    vmSettingsTool tool(out, err, in);
    return tool.Run(args);
  }
  // Runs on the test's file, named by --file after the command's words.
  int RunOnFile(std::vector<std::string> args, const std::string& input = {}) {
    args.push_back("--file");
    args.push_back(file);
    return Run(std::move(args), input);
  }

  std::string file;
  std::ostringstream out, err;
};


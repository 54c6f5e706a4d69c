#pragma once
// What every end-to-end test starts with: the editor on a settings file of
// its own, the test skipped, saying why, when this machine cannot run it and
// failed when the editor does not come up. Then places in the main window,
// pictures of the screen and the file as the editor saved it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e_session.h"

// How long a test waits for the editor to end once asked: under the leak
// checker its exit takes a while on a busy machine.
inline constexpr std::chrono::seconds kEnds{30};

class TE2EFixture : public testing::Test {
 protected:
  // For SetUp: the test body runs only once the editor is up.
  void StartEditor(const std::string& settings);

  // A place in the main window, on the screen.
  QPoint At(QPoint inWindow) const { return inWindow + session.MainWindow().topLeft(); }
  QRect At(const QRect& inWindow) const { return inWindow.translated(session.MainWindow().topLeft()); }
  // The screen as it shows now; the part with the program's windows is
  // saved as build/screenshots/e2e_<name>.png.
  QImage Picture(const std::string& name) const;
  // The settings file once the editor wrote it over the one it started
  // with, or as it is when timeout passed first.
  std::string SavedFile(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  const std::string& Settings() const { return settings_; }
  // Whether holds comes true within timeout, asked again while the program
  // is still getting there (a busy machine, the sanitizers).
  static bool Eventually(const std::function<bool()>& holds, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // The value of the first key of that name in a settings file's text.
  static std::optional<std::string> ValueOf(const std::string& file, const std::string& key);
  // tests/data/pages/VELMORAW.INI: every fixed key, five calling
  // applications, comments and sections of the host's own.
  static std::string RealisticSettings();
  // A settings file's text with each line as it was replaced by the line as
  // it is saved, the first of each; a line the text lacks fails the test.
  static std::string WithLines(std::string text, const std::vector<std::pair<std::string, std::string>>& lines);

  TE2ESession session;

 private:
  std::string settings_;
};

#pragma once
// The editor started in the benchmark's own process on the offscreen
// platform, driven as the user drives it, and the paints that end what a
// figure times.
#include <chrono>
#include <functional>
#include <string>

#include "platform/base/module.h"
#include "settings/settings_groups.h"
#include "shell/configuration_app.h"

class QObject;

using TBenchClock = std::chrono::steady_clock;

// Runs the toolkit's queued events (and deferred deletions) until none are
// left.
void ProcessBenchEvents();

// A file written a while ago: the settings engine reads a file written
// moments ago only once it has held still.
void WriteBenchFile(const std::string& path, const std::string& bytes);

class TBenchEditor {
 public:
  // Offscreen, with the user's preferences in the folder of the file.
  explicit TBenchEditor(const std::string& file);
  ~TBenchEditor();

  bool Started() const { return started_; }
  vmIntConfigurationApp& App() { return *app_; }
  TModule& Module() { return module_; }

  // Posts a command as the menu does, and lets it arrive.
  void Choose(int command);
  // A click on a page's control, as the user's.
  void Click(vmSettingsGroup group, int control);

 private:
  TModule module_;
  std::unique_ptr<vmIntConfigurationApp> app_;
  bool started_ = false;
};

// Watches the paints of the widgets `painted` accepts while it lives: the
// time from start to the end of the last of them, once each has run.
// firstPaint, when given, runs after the first.
class TPaintWatch {
 public:
  TPaintWatch(TBenchClock::time_point start, std::function<bool(QObject*)> painted,
              std::function<void()> firstPaint = {});
  ~TPaintWatch();
  TPaintWatch(const TPaintWatch&) = delete;
  TPaintWatch& operator=(const TPaintWatch&) = delete;

  bool Painted() const;
  double Milliseconds() const;
  // Runs events until a watched paint came and its pass of the event loop
  // ended, 60 seconds at most; the milliseconds to the last watched paint,
  // 0 when none came.
  double Wait();

 private:
  class TFilter;
  std::unique_ptr<TFilter> filter_;
};

#pragma once
// Private to the platform layer: the boundary between the toolkit's event
// loop and the program. The layer enters program code (window procedures,
// the application's filter, idle time) through Run, so that no exception ever
// unwinds into the toolkit: a call that throws is abandoned where it entered,
// and the application is asked, once the loop is back in charge, to report
// why (TApplication::ReportUnhandledError).
#include <exception>
#include <string>
#include <vector>

class TProgramCall {
 public:
  // Runs call. Calls made from inside it run unguarded, so that the program
  // sees its own exceptions; a call entered from another event loop (a modal
  // dialog's, inside a program call) has a boundary of its own. Returns
  // false when call threw and was abandoned.
  template <class F>
  static bool Run(F&& call) {
    const int level = LoopLevel();
    if (!levels_.empty() && levels_.back() == level) {
      call();
      return true;
    }
    levels_.push_back(level);
    bool completed = false;
    try {
      call();
      completed = true;
    } catch (const std::exception& error) {
      Report(error.what());
    } catch (...) {
      Report("an unknown error");
    }
    levels_.pop_back();
    return completed;
  }

 private:
  static int LoopLevel();
  static void Report(const std::string& what);

  static inline std::vector<int> levels_;
};

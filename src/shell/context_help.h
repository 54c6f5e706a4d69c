#pragma once
// Context-sensitive help for the application: F1 shows the help index,
// Shift+F1 (or F1 held while a menu is open) turns the next command into
// its help topic (the command's number is the topic's context number), and
// Escape leaves that mode; Escape never reaches a page, which as a dialog
// would close on it. The Help menu's two commands, and the help engine's
// quit when the program closes after the menu showed help.
#include <cstdint>
#include <memory>

class TApplication;
class TCursor;
struct TMsg;

class vmContextHelp {
 public:
  static constexpr const char* kHelpFile = "vmintmgr.hlp";

  explicit vmContextHelp(TApplication& app);
  ~vmContextHelp();
  vmContextHelp(const vmContextHelp&) = delete;
  vmContextHelp& operator=(const vmContextHelp&) = delete;

  // Sees a message taken from the queue (no modal loop running): true when
  // it was the help's and must not be dispatched.
  bool Filter(TMsg& msg);
  // The Help menu: the index, and help on the help engine.
  void ShowContents();
  void ShowUsing();
  // The program closes: the help engine quits if the Help menu showed it.
  void QuitIfShown();
  // Leaves context-help mode; the help cursor goes.
  void Leave();
  bool IsActive() const { return mode != 0; }

 private:
  bool Request(unsigned command, std::uintptr_t data);
  void Enter();
  bool FilterKeyDown(const TMsg& msg);

  TApplication& app;
  std::uint16_t mode = 0;
  std::unique_ptr<TCursor> cursor;
  bool shown = false;
};

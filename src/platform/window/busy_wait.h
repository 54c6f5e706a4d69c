#pragma once
// For a program that must wait inside a call on the user-interface thread (a
// save waiting for another program to finish writing the file): while the
// object lives, Pump lets the windows paint and the timers run, holds the
// queued messages back (commands from menus, accelerators and gadgets go on
// once it is gone) and drops keyboard and mouse input, noting Escape. So the
// window stays drawn and nothing the user does starts another command
// meanwhile. One at a time.
#include <memory>

class TBusyWait {
 public:
  TBusyWait();
  ~TBusyWait();
  TBusyWait(const TBusyWait&) = delete;
  TBusyWait& operator=(const TBusyWait&) = delete;

  // Handles what is due now; true once Escape has been pressed.
  bool Pump();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

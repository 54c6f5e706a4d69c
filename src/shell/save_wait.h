#pragma once
// While a save (or its review) waits for another program, for the lock of
// the settings file or for a file it is still writing: the main window keeps
// painting, the cursor shows busy, the status bar says "Waiting for another
// program to finish writing <path>", and Escape gives up, so that the save
// writes nothing and keeps the edits. Nothing else the user does is taken
// meanwhile: no menu, no second save. The object is the profile engine's
// wait hook for its life.
#include <memory>
#include <optional>
#include <string>

#include "platform/profile/profile.h"

class TBusyWait;
class TCursor;
class TMessageBar;
class TWindow;

class vmSaveWait {
 public:
  explicit vmSaveWait(TWindow* mainWindow);
  ~vmSaveWait();
  vmSaveWait(const vmSaveWait&) = delete;
  vmSaveWait& operator=(const vmSaveWait&) = delete;

  // The user pressed Escape while the save waited.
  bool GaveUp() const { return gaveUp_; }

  // "Waiting for another program to finish writing <path>"
  static std::string WaitingText(const char* path);

 private:
  bool Waiting(const char* path);

  TWindow* main_;
  TProfileWaitHook previous_;
  std::unique_ptr<TBusyWait> busy_;  // from the first wait on
  std::unique_ptr<TCursor> cursor_;
  const TCursor* cursorBefore_ = nullptr;
  TMessageBar* bar_ = nullptr;
  std::optional<std::string> hintBefore_;
  bool gaveUp_ = false;
};

#pragma once
// The application object: one per program. It owns the main window, runs
// the message loop and is the last stop of command routing (its response
// table answers after the windows').
//
// When no QApplication exists the constructor makes one (the program);
// tests make their own first.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/event_handler.h"
#include "platform/base/window_constants.h"

class TModule;
class TWindow;

// A message as the application's filter sees it. hwnd is the target: the
// focus window for keys, the window under the mouse (or holding the capture)
// for mouse input, the addressee of a queued message (null for WM_QUIT).
struct TMsg {
  TWindow* hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class TApplication : public TEventHandler {
 public:
  explicit TApplication(const char* name = nullptr, TModule* module = nullptr);
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The application object that exists, or null.
  static TApplication* Current();

  // Chooses where the program is shown, before the first application object
  // is made: the toolkit's platform named (platform, as -platform names it;
  // else QT_QPA_PLATFORM), or the one the toolkit would take (Wayland where
  // the session has a compositor, then X). False, with the reason in why,
  // when none can be used: the toolkit would end the process at its start.
  // The application object then starts the toolkit on the one chosen.
  static bool ChooseDisplay(const std::string& platform, std::string& why);
  // The toolkit's own command-line options (-style NAME, -platformtheme
  // NAME, -reverse, ...), each word as given, for the toolkit that the first
  // application object starts; set before ChooseDisplay, which takes a
  // -display there over DISPLAY. A style named there (or in
  // QT_STYLE_OVERRIDE) replaces the layer's own.
  static void SetToolkitOptions(std::vector<std::string> options);

  // How StartInstance shows the main window (SW_SHOWNORMAL, SW_SHOWMAXIMIZED).
  int nCmdShow = SW_SHOWNORMAL;

  const char* GetName() const { return name_.c_str(); }
  TModule* GetModule() const { return module_; }

  // StartInstance, then the message loop until PostQuitMessage; returns the
  // exit code (the status when StartInstance failed).
  int Run();
  void PostQuitMessage(int exitCode = 0);

  // The application takes ownership of the main window and deletes it at
  // its end; the previous one is handed back to the caller.
  TWindow* SetMainWindow(TWindow* window);
  TWindow* GetMainWindow() const { return mainWindow_.get(); }

  // Asked before the main window closes; the default asks the main window.
  virtual bool CanClose();
  // Sees every queued message and every key and mouse input before it is
  // dispatched; true consumes it. Not called while a modal dialog or box
  // runs its own loop (see IsModalActive). The default consumes nothing.
  virtual bool ProcessAppMsg(TMsg& msg);
  // Idle time after queued messages and input; true asks to be called again.
  // The default passes it to the main window.
  virtual bool IdleAction(long idleCount);
  // An operation of the program ended in an error it did not handle (what
  // says which); the operation was abandoned and the program goes on. Called
  // from the message loop once the failed call has returned. The default
  // shows what in a message box owned by the main window.
  virtual void ReportUnhandledError(const char* what);

  // A modal dialog or message box runs its own loop.
  static bool IsModalActive();
  // Modal loops of the layer announce themselves.
  static void EnterModal();
  static void LeaveModal();

 protected:
  // BuildMainWindow, then creates and shows the main window. False when
  // there is no main window or it cannot be created.
  virtual bool StartInstance();
  // Makes the main window (SetMainWindow); the default makes none.
  virtual void BuildMainWindow() {}

  int status_ = 0;

 private:
  struct Toolkit;

  std::string name_;
  TModule* module_ = nullptr;
  std::unique_ptr<Toolkit> toolkit_;
  std::unique_ptr<TWindow> mainWindow_;
};

#pragma once
// Resources for the frame tests (menu 100 with File, Edit and Help popups,
// hint strings, accelerator table 1, glyphs and an icon), an application
// whose filter and response table record what they see, and a decorated
// frame with a client, a control bar, a tool box and a status bar.
#include <string>
#include <vector>

#include "platform/window/application.h"
#include "platform/base/command_enabler.h"
#include "platform/frame/decorated_frame.h"
#include "platform/base/module.h"

namespace frame_test {

constexpr int kMenu = 100;
constexpr int kAccelerators = 1;
constexpr int kIcon = 1001;
constexpr int kOpen = 24332;    // handled by the application; hint "Opens a file"
constexpr int kSave = 24333;    // grayed at first; the application's enabler decides
constexpr int kSaveAs = 24334;  // nobody handles it
constexpr int kCut = 24322;     // no menu item; Shift+Delete
constexpr int kAbout = 24389;   // in a submenu of Help; hint "About"
constexpr int kPage = 25001;    // a tool box button

// Menu positions.
constexpr int kFilePopup = 0;
constexpr int kOpenPos = 0, kSeparatorPos = 1, kSavePos = 2, kSaveAsPos = 3, kExitPos = 5;

const TModule& Module();
TModule* MutableModule();

// Filter: records "filter:<message>:<id>:<code>" for commands and
// "filter:idle" for a menu's idle message; in help mode (entered by F1 held
// while a menu is idle, which posts an Enter key to the main window) a
// command is recorded as "help:<id>" and consumed. Escape is always
// consumed. consumeCommands consumes every command.
class TRecordingApp : public TApplication {
 public:
  TRecordingApp() : TApplication("frame test", MutableModule()) {}

  bool Find(TEventInfo& info) override;
  bool ProcessAppMsg(TMsg& msg) override;
  bool CanClose() override { return allowClose && TApplication::CanClose(); }

  void CmOpen() { trace.push_back("app:" + std::to_string(kOpen)); }
  void CmCut() { trace.push_back("app:" + std::to_string(kCut)); }
  void CmSave() { trace.push_back("app:" + std::to_string(kSave)); }
  void CeSave(TCommandEnabler& enabler) { enabler.Enable(saveEnabled); }

  std::vector<std::string> trace;
  bool saveEnabled = false;
  bool consumeCommands = false;
  bool allowClose = true;
  bool helpMode = false;
};

// A window that fills itself with one colour, standing for the client.
class TColourClient : public TWindow {
 public:
  TColourClient() : TWindow(nullptr, "client") { SetBkgndColor(RGB(255, 255, 255)); }
};

bool Contains(const std::vector<std::string>& trace, const std::string& entry);

}  // namespace frame_test

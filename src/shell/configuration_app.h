#pragma once
// The application object. It binds the two host libraries before anything
// else (a program that cannot bind them shows why and ends without a window),
// builds the main frame with its client window, bars and page tool box,
// loads VELMORAW.INI, answers the file and help commands, filters input for
// context help (Shift+F1, F1, Escape) and decides whether the program may
// close.
//
// Saving is checked: a save that the profile refuses or cannot flush leaves
// the file as it was, says why in a message box and keeps every page
// modified; the question to save changes then keeps the program open.
#include <cstdint>
#include <memory>
#include <string>

#include "host/host_binding.h"
#include "host/interpreter.h"
#include "platform/window/application.h"
#include "platform/modal/open_save_dialog.h"
#include "settings/configuration.h"
#include "shell/settings_file_state.h"

class TCommandEnabler;
class TCursor;
class TFrameWindow;
class TModule;
class vmIntCfgClient;

class vmIntConfigurationApp : public TApplication {
 public:
  static constexpr const char* kAppName = "Quorvane";
  static constexpr const char* kSettingsFile = "VELMORAW.INI";
  static constexpr const char* kVersion = QV_VERSION;
  static constexpr const char* kHelpFile = "vmintmgr.hlp";
  static constexpr const char* kIniFilter = "INI Files (*.INI)|*.INI|";
  static constexpr int kFrameWidth = 532;
  static constexpr int kFrameHeight = 410;
  // Exit code of a program that could not bind its host libraries.
  static constexpr int kLibrariesMissing = 2;

  explicit vmIntConfigurationApp(TModule* module);
  ~vmIntConfigurationApp() override;

  bool Find(TEventInfo& info) override;
  bool CanClose() override;
  bool ProcessAppMsg(TMsg& msg) override;
  void ReportUnhandledError(const char* what) override;

  // The file loaded at start instead of VELMORAW.INI.
  void SetStartFile(std::string file) { startFile = std::move(file); }

  // Both host libraries were bound at construction.
  bool IsReady() const { return ready; }

  // The settings operations: pages <-> settings file.
  void LoadSettings(const char* name);
  // True when every setting reached the file. Failure (no file open, a
  // refused value, a failed flush) has been shown to the user and leaves
  // the pages modified.
  bool SaveSettings();
  bool AnyPageModified() const;
  void ClearPagesModified();

  // The file commands.
  void OpenSettingsFile();
  void SaveSettingsAs();
  void UpdateTitle();
  // True when the program may go on to close or replace the file: nothing
  // changed, the user drops the changes, or they were saved.
  bool AskSaveChanges();

  // Command handlers.
  void CmNothing() {}
  void CmSave() { SaveSettings(); }
  void CmHelpContents();
  void CmHelpUsing();
  void CmAbout();
  // Enablers.
  void CeFileOpen(TCommandEnabler& ce);
  void CeSave(TCommandEnabler& ce);

  vmHostBinding& HostBinding() { return binding; }
  vmIntCfgClient* GetClient() const { return client; }
  const vmConfiguration& GetConfiguration() const { return configuration; }
  const TOpenSaveDialogData& GetOpenData() const { return openData; }
  bool IsHelpMode() const { return helpMode != 0; }

 protected:
  bool StartInstance() override;
  void BuildMainWindow() override;

 private:
  void BindHostLibraries();
  void ReportUnboundLibrary(const char* headline, const std::string& why);
  void ShowError(const char* text);
  void PlaceFrame(TWindow& frame) const;
  void AssignMainAccelerators(TFrameWindow& frame) const;
  bool RequestHelp(unsigned command, std::uintptr_t data);
  void EnterHelpMode();
  void LeaveHelpMode();
  bool FilterKeyDown(const TMsg& msg);
  void HostText(std::uint16_t number, char* out, const char* fallback = nullptr) const;

  // The saver's steps, each a page's StoreControls (when filled) and writes.
  bool SavePages(const char* file, std::string& reason);
  void ReportSaveFailure(const std::string& reason);
  // After a load: one message listing what a save would change although
  // nobody edits anything, and the lines that stay although they look like
  // the editor's own; none when there is nothing to tell.
  void ShowLoadWarnings();
  // The file changed on disk since it was loaded or saved: true when the
  // user wants it saved over all the same.
  bool AskSaveOverOutsideChanges();
  // A Save As target that does not exist starts as a copy of the open file;
  // createdPath is then the file made (links followed), else empty.
  bool PrepareNewTarget(const std::string& target, std::string& createdPath);

  vmInterpreter interpreter;
  vmIntCfgClient* client = nullptr;  // owned by the frame
  TOpenSaveDialogData openData{OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kIniFilter};
  std::uint16_t helpMode = 0;
  std::unique_ptr<TCursor> helpCursor;
  vmConfiguration configuration;
  vmHostBinding binding;
  std::string startFile = kSettingsFile;
  vmSettingsFileState fileState;
  bool helpShown = false;
  bool ready = false;
};

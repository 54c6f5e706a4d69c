#pragma once
// The application object. It binds the two host libraries before anything
// else (a program that cannot bind them shows why and ends without a window),
// builds the main frame with its client window, bars and page tool box,
// loads VELMORAW.INI, answers the file and help commands, and decides
// whether the program may close. The settings file itself is the settings
// document's (shell/settings_document.h), context help the context help's
// (shell/context_help.h); the operations below hand over to them.
#include <cstdint>
#include <string>

#include "host/host_binding.h"
#include "platform/window/application.h"
#include "platform/window/drop_files.h"
#include "shell/context_help.h"
#include "shell/recent_files.h"
#include "shell/settings_document.h"
#include "shell/user_preferences.h"

class TCommandEnabler;
class TFrameWindow;
class TModule;
class vmCfgWindow;
class vmIntCfgClient;

class vmIntConfigurationApp : public TApplication {
 public:
  static constexpr const char* kAppName = "Quorvane";
  static constexpr const char* kSettingsFile = "VELMORAW.INI";
  static constexpr const char* kVersion = QV_VERSION;
  static constexpr int kFrameWidth = 532;
  static constexpr int kFrameHeight = 410;
  // Exit code of a program that could not bind its host libraries.
  static constexpr int kLibrariesMissing = 2;

  explicit vmIntConfigurationApp(TModule* module);
  ~vmIntConfigurationApp() override;

  bool Find(TEventInfo& info) override;
  bool CanClose() override;
  bool ProcessAppMsg(TMsg& msg) override;
  bool IdleAction(long idleCount) override;
  void ReportUnhandledError(const char* what) override;

  // The file loaded at start instead of VELMORAW.INI.
  void SetStartFile(std::string file) { startFile = std::move(file); }

  // Both host libraries were bound at construction.
  bool IsReady() const { return ready; }

  // The settings operations: pages <-> settings file.
  void LoadSettings(const char* name) { document.Load(name); }
  // True when every setting reached the file; see vmSettingsDocument::Save.
  bool SaveSettings() { return document.Save(); }
  bool AnyPageModified() const { return document.AnyPageModified(); }
  void ClearPagesModified() { document.ClearPagesModified(); }

  // The file commands.
  void OpenSettingsFile();
  void SaveSettingsAs();
  // The settings file at path (a recent file, a file dropped on the window),
  // opened as Open opens the one it asks for: the question about unsaved
  // changes first. A file that cannot be read is named with the reason
  // first, and nothing changes.
  bool OpenNamedFile(const std::string& path);
  // File > 1 to 4: a file opened last; one that is gone leaves the list.
  void CmRecentFile(int id);
  void UpdateTitle() { document.UpdateTitle(); }
  bool AskSaveChanges() { return document.AskSaveChanges(); }

  // Command handlers.
  void CmNothing() {}
  void CmSave() { SaveSettings(); }
  void CmReviewChanges() { document.ReviewChanges(); }
  void CmRevert() { document.Revert(); }
  void CmUndo() { document.Changes().Undo(); }
  void CmRedo() { document.Changes().Redo(); }
  // The setting of the control with the keyboard, and the page in front.
  void CmReset();
  void CmResetPage();
  // Edit > Highlight Settings Not at Default: on or off, kept for the user.
  void CmHighlight();
  // Edit > Find Setting: the page of the setting found, the keyboard on it.
  void CmFindSetting();
  void CmHelpContents() { help.ShowContents(); }
  void CmHelpUsing() { help.ShowUsing(); }
  void CmAbout();
  // Enablers.
  void CeFileOpen(TCommandEnabler& ce);
  void CeSave(TCommandEnabler& ce);
  void CeRevert(TCommandEnabler& ce);
  void CeUndo(TCommandEnabler& ce);
  void CeRedo(TCommandEnabler& ce);
  void CeReset(TCommandEnabler& ce);
  void CeResetPage(TCommandEnabler& ce);
  void CeHighlight(TCommandEnabler& ce);

  vmHostBinding& HostBinding() { return binding; }
  vmIntCfgClient* GetClient() const { return client; }
  const vmConfiguration& GetConfiguration() const { return document.Configuration(); }
  vmSettingsDocument& Document() { return document; }
  const TOpenSaveDialogData& GetOpenData() const { return document.OpenData(); }
  // The user's own preferences: where the window was, the files opened last.
  vmUserPreferences& Preferences() { return preferences; }
  const vmRecentFiles& RecentFiles() const { return recentFiles; }
  bool IsHelpMode() const { return help.IsActive(); }

 protected:
  bool StartInstance() override;
  void BuildMainWindow() override;

 private:
  void BindHostLibraries();
  void ReportUnboundLibrary(const char* headline, const std::string& why);
  void ShowError(const char* text);
  void PlaceFrame(TWindow& frame);
  // The file open now goes first among the recent files, when it exists.
  void NoteOpened();
  void ShowRecentFiles();
  // Started where the settings file does not exist yet: which file in which
  // folder a save will create.
  void TellOfMissingStartFile();
  // The first of the files dropped on the main window is opened.
  void OpenDropped(HDROP drop);
  void AssignMainAccelerators(TFrameWindow& frame) const;
  // The page in front and its control that has the keyboard (0: none).
  vmCfgWindow* PageInFront() const;
  int ControlWithKeyboard(const vmCfgWindow& page) const;

  vmIntCfgClient* client = nullptr;  // owned by the frame
  vmUserPreferences preferences = vmUserPreferences::ForThisUser();
  vmRecentFiles recentFiles{preferences};
  vmHostBinding binding;
  vmSettingsDocument document{*this, binding};
  vmContextHelp help{*this};
  std::string startFile = kSettingsFile;
  bool ready = false;
};

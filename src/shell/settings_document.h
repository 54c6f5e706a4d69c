#pragma once
// The settings file the program edits, between the pages and the disk: the
// record of the open file, the load with its warnings, the save with the
// question about changes made outside and the backup, Save As, Open, Revert
// to Saved, the question to save changes and the window title, and the
// history of the user's changes (shell/change_tracker.h). Its message boxes
// and dialogs belong to the application's main window.
//
// Saving is checked: a save that the profile refuses or cannot flush leaves
// the file as it was, says why in a message box and keeps every page
// modified; the question to save changes then keeps the program open.
#include <cstdint>
#include <string>
#include <vector>

#include "host/interpreter.h"
#include "platform/modal/open_save_dialog.h"
#include "settings/configuration.h"
#include "settings/save_review.h"
#include "settings/settings_model.h"
#include "shell/change_tracker.h"
#include "shell/settings_file_state.h"

class TApplication;
class vmHostBinding;
class vmIntCfgClient;

class vmSettingsDocument {
 public:
  static constexpr const char* kIniFilter = "INI Files (*.INI)|*.INI|";

  vmSettingsDocument(TApplication& app, vmHostBinding& binding);

  // The pages that show the model's settings; none until it is set.
  void SetClient(vmIntCfgClient* pages);
  // The settings of the open file: the pages show its groups.
  vmSettingsModel& Model() { return model; }
  const vmSettingsModel& Model() const { return model; }
  // The user's changes: Undo, Redo, the resets, the marks.
  vmChangeTracker& Changes() { return changes; }

  // Pages <-> settings file.
  void Load(const char* name);
  // True when every setting reached the file. Failure (no file open, a
  // refused value, a failed flush) has been shown to the user and leaves
  // the pages modified.
  bool Save();
  // What Save would do to the file now, worked out by the same save up to
  // its flush; the file is not written.
  vmSaveReview ReviewSave();
  // Review Changes: shows that review; Save there saves as Save does, and a
  // line chosen there shows its setting (ShowPlace).
  void ReviewChanges();
  // The page of the setting or entry of a key, with the keyboard on it.
  void ShowPlace(const vmReviewPlace& place);
  // Whether a save would write anything.
  bool AnyPageModified() const;
  void ClearPagesModified();

  // The file commands. Open asks the application's CanClose before it shows
  // its dialog, and answers whether a file was loaded.
  bool Open();
  void SaveAs();
  // Revert to Saved: asked first; Yes reads the file again, dropping every
  // change and the history, and shows the page that was in front.
  void Revert();
  bool CanRevert() const;
  void UpdateTitle();
  // True when the program may go on to close or replace the file: nothing
  // changed, the user drops the changes, or they were saved.
  bool AskSaveChanges();

  const vmConfiguration& Configuration() const { return configuration; }
  const TOpenSaveDialogData& OpenData() const { return openData; }

 private:
  void HostText(std::uint16_t number, char* out, const char* fallback = nullptr) const;
  TWindow* Owner() const;
  // The model's save into file, each page's StoreControls (when filled)
  // before its group is written; beforeFlush may still stop the save. The
  // pages of settings that another program changed meanwhile, which the save
  // kept, show them afterwards, the rest of each page as the user left it.
  vmSaveResult SavePages(const char* file, const vmFlushHook& beforeFlush = {});
  void ReportSaveFailure(const std::string& reason);
  // The open file's settings into the pages, each page unfilled until shown.
  void ReadPages();
  // The host's fields, with which the pages read title templates.
  std::vector<vmTemplateField> TemplateFields() const;
  // After a load: one message listing what a save would change although
  // nobody edits anything, and the lines that stay although they look like
  // the editor's own; none when there is nothing to tell.
  void ShowLoadWarnings();
  // The load's message instead, for a file that holds none of the editor's
  // sections: that it may not be Velmora's, and what a save would add.
  void ShowNoEditorSection();
  // The file changed on disk since it was loaded or saved: true when the
  // user wants it saved all the same. The question names the settings that
  // both the user and the other program changed.
  bool AskSaveOverOutsideChanges(const std::vector<std::string>& bothChanged);
  // Before a load: a file that cannot be read or is not 8-bit text is named
  // with the reason; the pages then show the defaults.
  void ReportUnreadableFile();
  // A Save As target that does not exist starts as a copy of the open file;
  // createdPath is then the file made (links followed), else empty.
  bool PrepareNewTarget(const std::string& target, std::string& createdPath);

  TApplication& app;
  vmHostBinding& binding;
  vmInterpreter interpreter;
  vmIntCfgClient* client = nullptr;  // owned by the frame
  TOpenSaveDialogData openData{OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kIniFilter};
  vmConfiguration configuration;
  vmSettingsFileState fileState;
  vmSettingsModel model;
  vmChangeTracker changes{model};
};

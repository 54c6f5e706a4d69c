#pragma once
// The user's changes over all pages, as the settings document keeps them:
// each change a page tells of (pages/page_changes.h) reaches the settings
// model at once and becomes a step of the history (settings/change_history.h),
// which Undo takes back and Redo makes again, showing the step's page with
// the keyboard on its control. Resets to the defaults are steps too. The
// marks of what changed follow every step: beside the controls, on the
// pages' tool box buttons, and in the status bar's pane that says the file
// has unsaved changes.
//
// The history lives as long as the file: page switches and saves keep it,
// a load (Open, Revert to Saved) starts it again.
#include <span>
#include <string>
#include <string_view>

#include "pages/page_changes.h"
#include "settings/change_history.h"
#include "settings/settings_model.h"
#include "settings/unsaved_entries.h"

class vmIntCfgClient;

class vmChangeTracker : public vmPageChanges {
 public:
  explicit vmChangeTracker(vmSettingsModel& model) : model_(model) {}

  // The pages whose changes it keeps; each page tells it of them from now on.
  void SetClient(vmIntCfgClient* client);

  // A file was loaded: no steps; the marks show the file as it is.
  void Restart();
  // A save succeeded: the marks show what is left to save (nothing, but for
  // what the save could not take).
  void Saved();
  // Before a save: the typing of a step ends there.
  void CloseOpenStep() { history_.CloseOpenStep(); }
  // A save took another program's changes of group into the model.
  void TookFromOutside(vmSettingsGroup group);
  // At idle: typing ends once the keyboard has left its control.
  void Idle();

  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  // What Undo (Redo) would take back (make again): "Worklist"; empty when
  // there is nothing.
  std::string UndoName() const;
  std::string RedoName() const;
  void Undo();
  void Redo();

  // Whether a save would write anything. Of the table, which can be long,
  // only the entries a step touched are looked at again.
  bool Unsaved() const;

  // Edit > Highlight Settings Not at Default.
  bool Highlighting() const { return highlight_; }
  void SetHighlighting(bool on);

  // Shows the page of setting with the keyboard on control (or on the
  // first control that shows the setting), and an entry of the table.
  void ShowSetting(const vmFixedSetting& setting, int control = 0);
  void ShowEntry(std::string_view name);

  // vmPageChanges.
  void ControlChanged(vmCfgWindow& page, int control, bool typing) override;
  void ControlLeft(vmCfgWindow& page, int control) override;
  void PageFilled(vmCfgWindow& page) override;
  bool CanReset(const vmCfgWindow& page, int control) const override;
  void Reset(vmCfgWindow& page, int control) override;
  bool CanResetPage(const vmCfgWindow& page) const override;
  void ResetPage(vmCfgWindow& page) override;

  const vmChangeHistory& History() const { return history_; }

 private:
  vmSettingsGroup GroupOf(const vmCfgWindow& page) const;
  vmCfgWindow& PageOf(vmSettingsGroup group) const;
  // The page's change since the history last looked becomes a step.
  // entry: the one entry the change can have touched, when the page knows.
  void Record(vmCfgWindow& page, int control, bool typing, std::string name = {}, std::string_view entry = {});
  // Whether the table differs from the file, after the entries of names changed.
  void NoteEntries(std::span<const std::string> names);
  std::string NameOf(const vmCfgWindow& page, const vmChangeStep& step) const;
  void Take(const vmChangeStep* step);
  // The step's page in front, the keyboard on its control.
  void Reveal(const vmChangeStep& step);
  // The control that shows setting first on page.
  int ControlOf(const vmCfgWindow& page, const vmFixedSetting& setting) const;
  bool GroupChanged(vmSettingsGroup group) const;
  // The marks of group's page, its tool box button and the status bar.
  void ShowState(vmSettingsGroup group);
  void ShowStateOfAll();
  void ShowUnsaved();

  vmSettingsModel& model_;
  vmIntCfgClient* client_ = nullptr;
  vmChangeHistory history_;
  vmUnsavedEntries unsavedEntries_;
  bool tableChanged_ = false;
  bool highlight_ = false;
};

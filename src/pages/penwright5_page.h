#pragma once
// The Penwright 5.x page: the comparison program and the macro file of each
// word-processor event (dialog resource 24). The user picks an
// event in the sorted list (each line carries its event's index) and edits
// its macro file below; what the user types goes into the settings at once.
// Browse serves the edit used last, the list counting as the macro edit.
//
// Both paths are taken from the edits cut to kPathLength characters, and
// typing stops there; a longer path from the file is kept as it was loaded
// unless the user changes that path. (StoreControls takes the program path
// cut to kStoredProgramLength.) A warning sign beside either path says when
// its file does not exist on this machine (pages/path_warning.h).
#include <cstdint>

#include "pages/cfg_window.h"
#include "pages/control_layout.h"
#include "settings/settings_catalog.h"
#include "settings/penwright5_settings.h"

class TListBox;
class vmPathWarning;

class vmPenwright5Dlg : public vmCfgWindow {
 public:
  // The macro files share the program path's limit.
  static constexpr int kPathLength = FixedSetting(vm_keys::kDocCompare).limit;
  static_assert(kPathLength == FixedSetting(vm_keys::kMacroEventKeys[0]).limit);
  // One more than the edit takes: a longer path loaded into it loses one
  // character less.
  static constexpr int kStoredProgramLength = kPathLength + 1;
  // Where Browse puts the path it finds.
  enum class BrowseTarget : std::int16_t { Program = 0, Macro = 1 };

  // settings: the group the page shows, the settings model's.
  vmPenwright5Dlg(TWindow* parent, vmPenwright5Settings& settings, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  void StoreControls() override;
  void LayoutControls() override;
  // The macro edit and the event list show the selected event's macro file;
  // the list's mark tells of every event's.
  const vmFixedSetting* SettingOf(int control) const override;
  // Each event's macro file, named by its event, after the program's path.
  std::vector<vmShownSetting> ShownSettings() const override;
  // A macro file shows with its event selected.
  void Reveal(const vmFixedSetting* setting, int control) override;

  void CmBrowse();
  // The notifications: a line of the list selected (the macro edit shows
  // its file), an edit's text changed, an edit took the focus.
  void EventSelected();
  void TextChanged(int id);
  void ProgramFocused() { browseTarget = BrowseTarget::Program; }
  void MacroFocused() { browseTarget = BrowseTarget::Macro; }

  vmPenwright5Settings& settings;
  BrowseTarget browseTarget = BrowseTarget::Program;

 protected:
  void SetupPage() override;
  // Settings to controls: the program path and one line per event, none
  // selected.
  void FillPage() override;
  // The selected event and the edit Browse serves.
  void KeepView() override;
  void RestoreView() override;
  std::span<const vmSettingControl> SettingControls() const override;
  vmControlMarks MarksOf(int control, const vmMarkFacts& facts) const override;

 private:
  // The event of the selected line, -1 when none is selected.
  int SelectedEvent() const;
  void FollowWarnings();

  TListBox* list_;
  int keptEvent_ = -1;  // the event selected before a refresh
  BrowseTarget keptTarget_ = BrowseTarget::Program;
  vmPathWarning* programWarning_;  // child windows, owned by the page
  vmPathWarning* macroWarning_;
  vmLayoutReference reference_;
  std::int16_t bottomGap_ = 0;
  bool programEdited_ = false;  // the user changed the program path since the fill
  bool macroEdited_ = false;    // ... the macro path since the line was selected
};

#pragma once
// The Penwright 6.0 page: where the document comparison program lives
// (dialog resource 20). The path is typed or browsed for.
//
// A warning sign beside the path says when its file does not exist on this
// machine (pages/path_warning.h); it never stops a save.
//
// The path is stored cut to kPathLength characters, and typing stops there;
// the file dialog refuses a longer path with a message (its buffer holds no
// more); a longer path from the file is stored as it was loaded unless the user
// changes it.
#include "pages/cfg_window.h"
#include "pages/control_layout.h"
#include "platform/modal/open_save_dialog.h"
#include "settings/settings_catalog.h"
#include "settings/penwright6_settings.h"

class vmPathWarning;

class vmPenwrightDlg : public vmCfgWindow {
 public:
  static constexpr int kPathLength = FixedSetting(vm_keys::kCompareRite).limit;

  // settings: the group the page shows, the settings model's.
  vmPenwrightDlg(TWindow* parent, vmPenwright6Settings& settings, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  void StoreControls() override;
  void LayoutControls() override;

  void CmBrowse();
  // The path's text changed, by the user or the program.
  void PathChanged();

  vmPenwright6Settings& settings;
  // Kept from one Browse to the next.
  TOpenSaveDialogData fileData;

 protected:
  void FillPage() override;
  std::span<const vmSettingControl> SettingControls() const override;

 private:
  vmLayoutReference reference_;
  vmPathWarning* pathWarning_;  // a child window, owned by the page
  bool pathEdited_ = false;  // the user changed the path since the fill
};

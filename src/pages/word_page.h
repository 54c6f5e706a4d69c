#pragma once
// The MS Word page: document type, header/footer and normal-template
// options (dialog resource 25). The header/footer file can be typed or
// browsed only while a header or a footer is chosen; Neither greys the path
// out and keeps it. While the path is in use, a warning sign beside it says
// when its file does not exist on this machine (pages/path_warning.h).
//
// The path is stored cut to kPathLength characters, and typing stops there;
// the file dialog refuses a longer path with a message (its buffer holds no
// more); a longer path from the file is stored as it was loaded unless the user
// changes it.
#include "pages/cfg_window.h"
#include "pages/control_layout.h"
#include "platform/modal/open_save_dialog.h"
#include "settings/settings_catalog.h"
#include "settings/word_settings.h"

class vmPathWarning;

class vmWord6Dlg : public vmCfgWindow {
 public:
  static constexpr int kPathLength = FixedSetting(vm_keys::kHeaderFooterPath).limit;

  // settings: the group the page shows, the settings model's.
  vmWord6Dlg(TWindow* parent, vmWordSettings& settings, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  void StoreControls() override;
  void LayoutControls() override;

  // The header/footer choice shows in its ticked radio button.
  void Reveal(const vmFixedSetting* setting, int control) override;

  void CmBrowse();
  // Header, Footer or Neither was chosen.
  void CmPlacement(int id);
  // A check box was clicked.
  void CmOption(int id);
  // The path's text changed, by the user or the program.
  void PathChanged();

  vmWordSettings& settings;
  // Kept from one Browse to the next.
  TOpenSaveDialogData fileData;

 protected:
  void FillPage() override;
  std::span<const vmSettingControl> SettingControls() const override;

 private:
  void EnablePath(bool enable);

  vmLayoutReference reference_;
  vmPathWarning* pathWarning_;  // a child window, owned by the page
  bool pathEdited_ = false;  // the user changed the path since the fill
};

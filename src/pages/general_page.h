#pragma once
// The General page: four yes/no options of the integration as check boxes
// (dialog resource 21). A setting is on when its text is "YES" in any letter
// case; the page stores exactly "YES" or "NO". Its default button lies above
// the page's top edge and has no handler, so Enter does nothing here.
#include "pages/cfg_window.h"
#include "settings/general_settings.h"

class vmGeneralDlg : public vmCfgWindow {
 public:
  // settings: the group the page shows, the settings model's.
  vmGeneralDlg(TWindow* parent, vmGeneralSettings& settings, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  void StoreControls() override;
  // A check box was clicked.
  void CmOption(int id);

  vmGeneralSettings& settings;

 protected:
  void FillPage() override;
  std::span<const vmSettingControl> SettingControls() const override;
};

#pragma once
// The General page: four yes/no options of the integration (dialog
// resource 21).
#include <cstdint>

#include "pages/cfg_window.h"
#include "settings/general_settings.h"

class vmGeneralDlg : public vmCfgWindow {
 public:
  explicit vmGeneralDlg(TWindow* parent, TModule* module = nullptr);

  void SetupWindow() override;
  // Settings to controls; sets isFilled. Filling never marks the page changed.
  void FillControls() override;
  void StoreControls() override;
  bool IsModified() const override { return isModified != 0; }
  void SetModified(bool modified) override { isModified = modified ? 1 : 0; }

  vmGeneralSettings settings;
  std::int16_t isModified = 0;
};

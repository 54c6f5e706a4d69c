#pragma once
// The Application Table page: the calling applications and what the host
// does when a document is opened from each (dialog resource 23).
#include <cstdint>

#include "pages/cfg_window.h"
#include "settings/app_table_settings.h"

class vmOpenActionDlg : public vmCfgWindow {
 public:
  explicit vmOpenActionDlg(TWindow* parent, TModule* module = nullptr);

  void SetupWindow() override;
  // Settings to controls; sets isFilled. Filling never marks the page changed.
  void FillControls() override;
  void StoreControls() override;
  bool IsModified() const override { return isModified != 0; }
  void SetModified(bool modified) override { isModified = modified ? 1 : 0; }

  vmAppTableSettings settings;
  std::int16_t isModified = 0;
};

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
  // Controls to settings; the saver calls it while isFilled is set.
  void StoreControls();

  vmAppTableSettings settings;
  std::int16_t isModified = 0;
};

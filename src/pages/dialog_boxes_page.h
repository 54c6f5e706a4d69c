#pragma once
// The Dialog Boxes page: which buttons the host's Open, New and Save As
// dialogs offer (dialog resource 27).
#include <cstdint>

#include "pages/cfg_window.h"
#include "settings/dialog_boxes_settings.h"

class vmConfigDialogDlg : public vmCfgWindow {
 public:
  explicit vmConfigDialogDlg(TWindow* parent, TModule* module = nullptr);

  void SetupWindow() override;
  // Settings to controls; sets isFilled. Filling never marks the page changed.
  void FillControls() override;
  void StoreControls() override;
  bool IsModified() const override { return isModified != 0; }
  void SetModified(bool modified) override { isModified = modified ? 1 : 0; }

  vmDialogBoxesSettings settings;
  std::int16_t isModified = 0;
};

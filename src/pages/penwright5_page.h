#pragma once
// The Penwright 5.x page: the comparison program and the macro file of each
// of twelve word-processor events (dialog resource 24).
#include <cstdint>

#include "pages/cfg_window.h"
#include "settings/penwright5_settings.h"

class vmPenwright5Dlg : public vmCfgWindow {
 public:
  explicit vmPenwright5Dlg(TWindow* parent, TModule* module = nullptr);

  void SetupWindow() override;
  // Settings to controls; sets isFilled. Filling never marks the page changed.
  void FillControls() override;
  void StoreControls() override;
  bool IsModified() const override { return isModified != 0; }
  void SetModified(bool modified) override { isModified = modified ? 1 : 0; }

  vmPenwright5Settings settings;
  std::int16_t isModified = 0;
};

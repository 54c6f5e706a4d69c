#pragma once
// The Penwright 6.0 page: where the document comparison program lives
// (dialog resource 20).
#include <cstdint>

#include "pages/cfg_window.h"
#include "settings/penwright6_settings.h"

class vmPenwrightDlg : public vmCfgWindow {
 public:
  explicit vmPenwrightDlg(TWindow* parent, TModule* module = nullptr);

  void SetupWindow() override;
  // Settings to controls; sets isFilled. Filling never marks the page changed.
  void FillControls() override;
  void StoreControls() override;
  bool IsModified() const override { return isModified != 0; }
  void SetModified(bool modified) override { isModified = modified ? 1 : 0; }

  vmPenwright6Settings settings;
  std::int16_t isModified = 0;
};

#pragma once
// The MS Word page: document type, header/footer and normal-template
// options (dialog resource 25).
#include <cstdint>

#include "pages/cfg_window.h"
#include "settings/word_settings.h"

class vmWord6Dlg : public vmCfgWindow {
 public:
  explicit vmWord6Dlg(TWindow* parent, TModule* module = nullptr);

  void SetupWindow() override;
  // Settings to controls; sets isFilled. Filling never marks the page changed.
  void FillControls() override;
  void StoreControls() override;
  bool IsModified() const override { return isModified != 0; }
  void SetModified(bool modified) override { isModified = modified ? 1 : 0; }

  vmWordSettings settings;
  std::int16_t isModified = 0;
};

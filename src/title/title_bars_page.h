#pragma once
// The Title Bars page: the two templates from which the host builds window
// titles for documents with and without a profile (dialog resource 26).
#include <cstdint>

#include "pages/cfg_window.h"
#include "settings/title_bars_settings.h"

class vmConfigTitleDlg : public vmCfgWindow {
 public:
  // The bit of flags that is the page's own change flag.
  static constexpr std::uint16_t kModifiedFlag = 4;

  explicit vmConfigTitleDlg(TWindow* parent, TModule* module = nullptr);

  void SetupWindow() override;
  void FillControls() override;
  void StoreControls() override;

  // The page counts as changed when its own flag is set.
  bool IsModified() const override;
  void SetModified(bool value) override;

  vmTitleBarsSettings settings;
  std::uint16_t flags = 0;
};

#pragma once
// The General page: four yes/no options of the integration as check boxes
// (dialog resource 21). A setting is on when its text is "YES" in any letter
// case; the page stores exactly "YES" or "NO". Its default button lies above
// the page's top edge and has no handler, so Enter does nothing here.
#include <cstdint>

#include "pages/cfg_window.h"
#include "settings/general_settings.h"

class vmGeneralDlg : public vmCfgWindow {
 public:
  explicit vmGeneralDlg(TWindow* parent, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  bool DialogFunction(UINT msg, WPARAM w, LPARAM l) override;
  void SetupWindow() override;
  // Settings to controls; sets isFilled. Filling never marks the page changed.
  void FillControls() override;
  void StoreControls() override;
  bool IsModified() const override { return isModified != 0; }
  void SetModified(bool modified) override { isModified = modified ? 1 : 0; }

  void CmOk() { CloseWindow(IDOK); }

  vmGeneralSettings settings;
  std::int16_t isModified = 0;
};

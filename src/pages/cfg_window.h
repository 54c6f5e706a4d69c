#pragma once
// Base of the seven configuration pages: a modeless child dialog of the
// client window that translates its texts when it is set up, paints in the
// button-face colour, and waits off-screen until the client shows it.
//
// isLoaded: the page's settings hold a loaded file's values.
// isFilled: the controls were filled from the settings since the last load,
// so the controls, not the settings, hold the page's current values.
#include <cstdint>

#include "host/interpreter.h"
#include "platform/controls/dialog.h"

class vmCfgWindow : public TDialog {
 public:
  // Where a page waits until the client window shows it.
  static constexpr int kParkedX = -2000;
  static constexpr int kParkedY = -2000;

  vmCfgWindow(TWindow* parent, int resourceId, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  bool DialogFunction(UINT msg, WPARAM w, LPARAM l) override;
  void SetupWindow() override;
  // Translates the window's text, then each descendant's through this same
  // virtual operation.
  virtual void TranslateWindow(TWindow* window);
  // Settings to controls; sets isFilled. The client window calls it when it
  // shows a page that is loaded but not filled.
  virtual void FillControls() = 0;
  // Controls to settings; the saver calls it while isFilled is set.
  virtual void StoreControls() = 0;
  // Whether the user changed the page since the last load or save.
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;
  // Every page disables the clipboard commands while the focus is in it.
  void CeDisable(TCommandEnabler& enabler);

  vmInterpreter interpreter;
  std::int16_t isLoaded = 0;
  std::int16_t isFilled = 0;

 protected:
  // A page's set-up ends with this: a page created after a load fills at once.
  void FillIfLoaded();
};

#pragma once
// Base of the configuration pages: a modeless child dialog of the
// client window that translates its texts when it is set up, paints in the
// button-face colour, and waits off-screen until the client shows it.
//
// isLoaded: the page's settings hold a loaded file's values.
// isFilled: the controls were filled from the settings since the last load,
// so the controls, not the settings, hold the page's current values.
// isModified: the user changed the page since the last load or save.
//
// What every page does alike lives here: filling keeps the modified flag as
// it was, a page set up after a load fills at once, OK closes, and the
// clipboard commands are disabled while the focus is in a page.
#include <cstdint>
#include <functional>

#include "pages/translated_dialog.h"

class vmCfgWindow : public vmTranslatedDialog {
 public:
  // Where a page waits until the client window shows it.
  static constexpr int kParkedX = -2000;
  static constexpr int kParkedY = -2000;

  vmCfgWindow(TWindow* parent, int resourceId, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  // The platform's set-up, the texts translated, the page parked, the page's
  // own SetupPage, then a fill when the page is loaded already.
  void SetupWindow() final;
  // The caption without the first '&' of its text.
  void ShowCaptionWithoutMnemonic();
  // Settings to controls (the page's FillPage); sets isFilled and leaves the
  // modified flag as it was. The client window calls it when it shows a page
  // that is loaded but not filled.
  void FillControls();
  // Controls to settings; the saver calls it while isFilled is set.
  virtual void StoreControls() = 0;
  // Whether the user changed the page since the last load or save.
  virtual bool IsModified() const { return isModified; }
  virtual void SetModified(bool modified) { isModified = modified; }
  // Called before a load replaces the page's settings: the controls let go
  // of whatever of the settings they are bound to, so that nothing reaches
  // a setting that is gone. The page stays unfilled until it is next shown.
  virtual void ReleaseControls() {}
  // After a save that kept other programs' writes in settings the page
  // shows: change brings the settings up to date, and the controls show them
  // again with what the user chose to look at (a dialog kind, a selected
  // line) kept. A page not filled only takes the change.
  void RefreshControls(const std::function<void()>& change);
  // The control that takes the focus when the client shows the page;
  // preset is the one the page table names.
  virtual int FocusControlId(int preset) const { return preset; }
  // Every page disables the clipboard commands while the focus is in it.
  void CeDisable(TCommandEnabler& enabler);
  void CmOk() { CloseWindow(IDOK); }
  // A size change: the platform's handling of it, then LayoutControls, which
  // pages whose controls follow their size override.
  LRESULT EvSize(WPARAM w, LPARAM l);
  virtual void LayoutControls() {}

  std::int16_t isLoaded = 0;
  std::int16_t isFilled = 0;
  bool isModified = false;

 protected:
  // The page's part of the set-up, before a loaded page is filled.
  virtual void SetupPage() {}
  // The page's own settings-to-controls step.
  virtual void FillPage() = 0;
  // What the user chose to look at on the page, noted before a refresh and
  // shown again after it (RefreshControls).
  virtual void KeepView() {}
  virtual void RestoreView() {}
  // Sets the text of control id as the program, not the user: the change
  // notification it raises comes while IsProgramText() holds.
  void SetProgramText(int id, const char* text);
  bool IsProgramText() const { return programText_ > 0; }

 private:
  int programText_ = 0;
};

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
//
// The user's changes reach the history of changes (pages/page_changes.h)
// as they are made, without a page doing anything for it: after a control's
// notification has been handled, the page base tells the listener which
// control the user acted on (notifications of a fill, of text the program
// sets, and those raised while another is handled are part of that one).
// The listener then takes the page's controls into its settings
// (StoreControls). Each page names, in a table, the settings its controls
// show (SettingControls); from it the page base answers which setting a
// control shows, what the user reads for it, where to show it again, and
// keeps a mark beside each control whose setting changed since the load or
// differs from its default (vmSettingMark), which a screen reader reads in
// the control's description. A control's context menu holds Reset to
// Default and Reset Page to Defaults.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pages/translated_dialog.h"

struct vmFixedSetting;
class vmPageChanges;
class vmSettingMark;
class vmSettingsModel;

class vmCfgWindow : public vmTranslatedDialog {
 public:
  // Where a page waits until the client window shows it.
  static constexpr int kParkedX = -2000;
  static constexpr int kParkedY = -2000;

  // A control of the page and the fixed setting it shows, by its key
  // (settings_keys.h); a null key: the page says which (SettingOf), or the
  // control shows the application table.
  struct vmSettingControl {
    int control;
    const char* key;
  };
  // A setting the page shows, the control that shows it and what the user
  // reads for it there.
  struct vmShownSetting {
    const vmFixedSetting* setting;
    int control;
    std::string label;
  };
  // How what a control shows stands: changed since the load (a save would
  // write it), and otherwise than its default.
  struct vmControlMarks {
    bool changed = false;
    bool notDefault = false;
  };
  // What the marks are made from: the settings, whether the application
  // table changed (found once by the caller, as it can be long), and whether
  // settings not at their defaults are marked.
  struct vmMarkFacts {
    const vmSettingsModel& model;
    bool tableChanged = false;
    bool notDefault = false;
  };

  vmCfgWindow(TWindow* parent, int resourceId, TModule* module = nullptr);
  ~vmCfgWindow() override;

  bool Find(TEventInfo& info) override;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override;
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

  // Whoever keeps the history of the user's changes; none until set.
  void SetChangeListener(vmPageChanges* listener) { changes_ = listener; }
  // The setting control shows now; null for a control that shows none.
  virtual const vmFixedSetting* SettingOf(int control) const;
  // Every setting the page shows, in the order of the page, as Find
  // Setting offers them.
  virtual std::vector<vmShownSetting> ShownSettings() const;
  // What the user reads for a control: a button's text, another control's
  // label; without the mnemonic's marker, a closing colon or "...".
  virtual std::string ControlLabel(int control) const;
  // Shows setting in control (its dialog kind chosen, its event selected)
  // and gives control the keyboard; with a null setting only the keyboard.
  virtual void Reveal(const vmFixedSetting* setting, int control);
  // The same for an entry of the application table (only its page has
  // any), its line selected.
  virtual void RevealEntry(std::string_view name, int control);
  // The one entry of the table whose parts a change of control can touch
  // (a detail of the selected entry); empty when it may be any or none.
  virtual std::string EntryEditedBy(int control) const;
  // The control of the page that holds window (the control itself or a
  // window inside it); 0 for none.
  int ControlHolding(const TWindow* window) const;
  // The marks beside the controls, and what a screen reader reads of them:
  // what changed since the load, and what differs from its default when
  // notDefault asks for it.
  void ShowMarks(const vmMarkFacts& facts);
  // The controls' marks follow them: placed beside each, shown with it.
  void FollowMarks();
  // The mark beside a control; null while it has none.
  const vmSettingMark* MarkOf(int control) const;

  // The context menu of control at point (screen coordinates; x -1: beside
  // the control, asked from the keyboard).
  LRESULT EvContextMenu(WPARAM w, LPARAM l);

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

  // The page's controls and the settings they show.
  virtual std::span<const vmSettingControl> SettingControls() const { return {}; }
  // How the settings of control stand; the page answers for a control of
  // several settings or of the table.
  virtual vmControlMarks MarksOf(int control, const vmMarkFacts& facts) const;
  // The window a screen reader meets for control (a template box inside its
  // frame).
  virtual TWindow* AccessibleWindowOf(int control) const { return ChildWithId(control); }
  // The user's change that no notification of a control tells (a field code
  // dragged): told once the present message is done, as control's.
  void PostChange(int control, bool typing);

 private:
  // A control's notification has been handled.
  void Notified(int control, std::uint16_t code);

  int programText_ = 0;
  int handling_ = 0;       // notifications being handled, nested
  bool filling_ = false;   // FillControls runs
  vmPageChanges* changes_ = nullptr;
  std::map<int, vmSettingMark*> marks_;  // child windows, owned by the page
};

#pragma once
// The Title Bars page (dialog resource 26): the two templates from which the
// host builds window titles for documents with and without a profile, each in
// a template box of literal text and field codes. Below them the list of the
// fields the host knows; Insert (or a double click in the list) puts the
// selected field at the caret, Default puts both default templates back, and
// a field code can be dragged with the mouse within a box, into the other
// box, or out of both frames (which deletes it; title/code_drag_drop.h).
//
// Under each box, the title the host would build from the template for a
// sample document (settings/title_preview.h), from the template as a save
// would store it, brought up to date whenever the program is idle after
// input.
//
// A box the user did not change keeps its template exactly as it was read,
// so a template holding what the syntax drops (a % that starts no known code,
// a single @) survives a save. When the host lists no fields, each box holds
// its template as it is written, the list says so in lines that carry no
// code, and what the user types in a box is saved as typed.
#include <cstdint>
#include <memory>
#include <vector>

#include "pages/cfg_window.h"
#include "pages/control_layout.h"
#include "settings/settings_catalog.h"
#include "settings/title_bars_settings.h"
#include "settings/title_preview.h"
#include "settings/title_template.h"
#include "title/code_drag_drop.h"
#include "title/editor_item_data.h"

class TButton;
class TListBox;
class TStatic;
class vmCodeEditBox;
class vmEditorCode;
class vmHostBinding;
class vmPopupStatic;
class vmStatic;

class vmConfigTitleDlg : public vmCfgWindow {
 public:
  // What Default puts back: the templates a file without them gives.
  static constexpr const char* kDefaultProfiled = FixedSetting(vm_keys::kTitleProfiled).defaultValue;
  static constexpr const char* kDefaultNonProfiled = FixedSetting(vm_keys::kTitleNonProfiled).defaultValue;

  // settings: the group the page shows, the settings model's.
  vmConfigTitleDlg(TWindow* parent, vmTitleBarsSettings& settings, TModule* module = nullptr);
  ~vmConfigTitleDlg() override;

  bool Find(TEventInfo& info) override;
  // The labels' mnemonics lead into the boxes they name.
  bool PreProcessMnemonic(TWindow* from, char ch, bool alt) override;

  virtual void InsertField();
  virtual void ListDoubleClicked();
  virtual void RestoreDefaults();
  void StoreControls() override;
  // The controls follow the page's size.
  void LayoutControls() override;

  // A template is named by its label, read by a screen reader in its box,
  // and shown with the keyboard in the box where its caret was.
  std::string ControlLabel(int control) const override;
  void Reveal(const vmFixedSetting* setting, int control) override;

  // The page's own flag or either template box's changed flag.
  bool IsModified() const override;
  void SetModified(bool value) override;

  // The template syntax against the field list (settings/title_template.h);
  // with an empty list the box holds the template as it is written.
  void ParseTemplate(vmCodeEditBox& box, const vmString& text);
  vmString ComposeTemplate(const vmEditorItemList& items) const;
  // What StoreControls would make of box, whose template was read as loaded.
  vmString StoredTemplate(vmCodeEditBox& box, const vmString& loaded) const;
  // The previews follow the boxes; idle time and every fill bring them up
  // to date.
  void UpdatePreviews();
  bool IdleAction(long idleCount) override;
  // The fields of the list, from its top.
  std::vector<vmTemplateField> Fields() const;

  // The messages of the page's table.
  LRESULT EvCtlColorStatic(WPARAM w, LPARAM l);
  LRESULT EvGetMinMaxInfo(WPARAM w, LPARAM l);
  LRESULT EvDrawItem(WPARAM w, LPARAM l);
  LRESULT EvMouseMove(WPARAM w, LPARAM l);
  LRESULT EvLButtonDown(WPARAM w, LPARAM l);
  LRESULT EvLButtonUp(WPARAM w, LPARAM l);
  void FieldSelected();

  vmCodeDragDrop& Drag() { return *drag_; }

  vmTitleBarsSettings& settings;
  TListBox* fieldList;
  vmStatic* profiledFrame;
  vmStatic* nonProfiledFrame;
  vmPopupStatic* spareFrame;
  TStatic* profiledOuterFrame;
  TStatic* nonProfiledOuterFrame;
  vmCodeEditBox* profiledBox;
  vmCodeEditBox* nonProfiledBox;
  vmCodeEditBox* spareBox;
  TButton* insertButton;
  TButton* defaultButton;
  TStatic* profiledPreview;
  TStatic* nonProfiledPreview;
  TSize minTrackSize;

 protected:
  void SetupPage() override;
  void FillPage() override;
  std::span<const vmSettingControl> SettingControls() const override;
  TWindow* AccessibleWindowOf(int control) const override;

 private:
  void FillFieldList();
  void FillFieldList(const vmHostBinding& host);
  // A change of the templates that no control's notification tells (a
  // code dragged), or that a button's notification tells again.
  void SetOwnModified();
  vmCodeEditBox* BoxOf(int control) const;
  bool StaticColor(TDC& dc, const TWindow& control) const;
  void DrawArrow(const void* item) const;

  std::unique_ptr<vmCodeDragDrop> drag_;
  vmLayoutReference reference_;
  std::int16_t bottomGap_ = 0;
  std::vector<std::unique_ptr<vmString>> fieldCodes_;
  // The host's sample value of each field, for the previews.
  std::vector<vmFieldSample> samples_;
  // The list holds the note that the host lists no fields.
  bool noteShown_ = false;
};

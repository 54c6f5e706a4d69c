#pragma once
// The Application Table page: the calling applications and what the host
// does when a document is opened from each (dialog resource 23).
//
// While the page is filled, each line of the list is bound to one entry of
// the table (its item data), the lines in the table's order: adding,
// renaming and removing change lines and entries together, and the details
// edit the selected line's entry at once, so the table always holds what the
// page shows. A load empties the list (ReleaseControls) before it replaces
// the entries, so a line never outlives its entry.
//
// A name becomes a key of "AppTable": it is upper-cased and trimmed, and one
// that is empty, holds '=', begins with '[' or ';', or equals another line's
// name is refused with a message, and the name dialog opens again.
#include <cstdint>
#include <string>

#include "pages/cfg_window.h"
#include "pages/control_layout.h"
#include "settings/app_table_rules.h"
#include "settings/app_table_settings.h"

class TListBox;
class vmCallingAppDlg;

class vmOpenActionDlg : public vmCfgWindow {
 public:
  // What the detail edits let the user type.
  static constexpr int kAppCodeLimit = int(::kAppCodeLimit);
  static constexpr int kKeystrokesLimit = int(kAppKeystrokesLimit);
  // What the details take from the edits.
  static constexpr int kDetailLength = 176;

  // settings: the group the page shows, the settings model's.
  vmOpenActionDlg(TWindow* parent, vmAppTableSettings& settings, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  // Nothing: the table follows every change as it is made.
  void StoreControls() override;
  void ReleaseControls() override;

  // The selected line's entry in the details (show, and a line selected),
  // or empty, disabled details with "prompt" ticked.
  void ShowEntry(bool show);
  void EnableDetails(bool enable);
  void AddApplication();
  void EditApplication();
  void RemoveApplication();
  void LayoutControls() override;
  // The entry's line selected, its details shown, the keyboard on control
  // (a detail of the entry, else the list).
  void RevealEntry(std::string_view name, int control) override;
  // The details edit the selected entry alone.
  std::string EntryEditedBy(int control) const override;
  // The notifications: a line selected or double-clicked, a detail edit's
  // text changed, an open action chosen.
  void EntrySelected();
  void EntryDoubleClicked();
  void TextChanged(int id);
  void CmOpenAction(int id);

  vmAppTableSettings& settings;

 protected:
  // The list shows the table: its mark tells whether the table changed.
  std::span<const vmSettingControl> SettingControls() const override;
  vmControlMarks MarksOf(int control, const vmMarkFacts& facts) const override;
  void SetupPage() override;
  // Settings to controls: one line per entry, none selected.
  void FillPage() override;
  // The selected line, by its name.
  void KeepView() override;
  void RestoreView() override;

 private:
  // The entry bound to line index, null when there is none.
  vmAppTableItem* EntryAt(int index) const;
  vmAppTableItem* SelectedEntry() const;
  enum class NameAnswer { Cancelled, Kept, Chosen };
  // Runs the name dialog, starting with name, until it gives a name that may
  // become a key (trimmed and upper-cased into name): Chosen. Kept when the
  // name equals kept (letter case ignored), the name the entry has now.
  NameAnswer AskName(vmCallingAppDlg& dialog, vmString& name, const vmString* kept);
  void ShowNameError(const char* text);

  TListBox* list_;
  std::string keptSelection_;  // name of the line selected before a refresh; empty: none
  vmLayoutReference reference_;
  std::int16_t bottomGap_ = 0;
};

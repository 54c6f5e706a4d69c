#pragma once
// Find Setting (dialog resource 29): a box where the user types what to
// find, the matches as they type (settings/setting_search.h) and how many
// there are. Up and Down in the box choose a match, Return, Show (while
// there is a match) or a double click shows it (the dialog ends with IDOK and Chosen() tells which), Escape or
// Close ends it with IDCANCEL. A screen reader reads the count as the box's
// description, followed by the match chosen.
#include <span>
#include <string>
#include <vector>

#include "pages/vm_dialog.h"
#include "settings/setting_search.h"

class TEdit;
class TListBox;
class TStatic;

class vmFindSettingDlg : public vmDialog {
 public:
  // items must outlive the dialog.
  vmFindSettingDlg(TWindow* parent, std::span<const vmFindItem> items, TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  void SetupWindow() override;
  bool PreProcessDialogKey(TWindow* from, int vk, bool shift) override;

  // The matches follow the box's text.
  void QueryChanged();
  // The chosen match, told to a screen reader.
  void MatchChosen();
  void CmShow();

  // The item shown, once the dialog ended with IDOK; null otherwise.
  const vmFindItem* Chosen() const { return chosen_; }
  // The matches listed now.
  const std::vector<std::size_t>& Matches() const { return matches_; }
  std::string CountText() const;

 private:
  // The match of the list's selected line; null when none is selected.
  const vmFindItem* Selected() const;
  void Choose(int line);

  std::span<const vmFindItem> items_;
  std::vector<std::size_t> matches_;
  const vmFindItem* chosen_ = nullptr;
  TEdit* query_;
  TListBox* list_;
  TStatic* count_;
};

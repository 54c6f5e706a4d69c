/*
 * Runs the search dialog: each change of the text searches the items again, refills the list and
 * selects its first line. The matches are kept as indices into the caller's items, and a list line
 * is turned back into an item through them. Showing a match stores a pointer to that item and
 * closes the dialog.
 */
#include "shell/find_setting_dialog.h"

#include <algorithm>

#include "host/host_text_numbers.h"
#include "platform/base/response_table.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/static.h"
#include "resources/ids.h"

namespace {

using Dlg = vmFindSettingDlg;
using R = TResponseRow<Dlg>;
constexpr R kResponses[] = {
    R::Command(IDOK, &Dlg::CmShow),
    R::Notify(ids::IDC_EDIT_FINDWHAT, EN_CHANGE, &Dlg::QueryChanged),
    R::Notify(ids::IDC_LIST_FINDMATCHES, LBN_SELCHANGE, &Dlg::MatchChosen),
    R::Notify(ids::IDC_LIST_FINDMATCHES, LBN_DBLCLK, &Dlg::CmShow),
};

// What the user types is a few words.
constexpr int kQueryLimit = 80;

}  // namespace

vmFindSettingDlg::vmFindSettingDlg(TWindow* parent, std::span<const vmFindItem> items, TModule* module)
    : vmDialog(parent, ids::IDD_FINDSETTING, module),
      items_(items),
      query_(new TEdit(this, ids::IDC_EDIT_FINDWHAT, kQueryLimit)),
      list_(new TListBox(this, ids::IDC_LIST_FINDMATCHES)),
      count_(new TStatic(this, ids::IDC_LBL_FINDCOUNT)) {}

bool vmFindSettingDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmDialog::Find(info); }

void vmFindSettingDlg::SetupWindow() {
  // The base class goes first because the search and the focus need the controls' windows. The
  // search then runs once for the initial text, so list, count and button agree from the start.
  vmDialog::SetupWindow();
  QueryChanged();
  query_->SetFocus();
}

std::string vmFindSettingDlg::CountText() const {
  char text[vmInterpreter::kHostTextSize];
  if (matches_.empty()) {
    interpreter.GetHostText(HostTextNumber(vmHostText::NoSettingMatches), text, "[?]No setting matches.");
    return text;
  }
  if (matches_.size() == 1) {
    interpreter.GetHostText(HostTextNumber(vmHostText::OneSettingMatches), text, "[?]1 match");
    return text;
  }
  interpreter.GetHostText(HostTextNumber(vmHostText::SettingsMatch), text, "[?]%d matches");
  std::string shown = text;
  // Only the two characters of %d are replaced, so 12 matches turn "[?]%d matches" into "[?]12
  // matches"; a text without %d is shown as it is.
  if (const std::size_t at = shown.find("%d"); at != std::string::npos)
    shown.replace(at, 2, std::to_string(matches_.size()));
  return shown;
}

void vmFindSettingDlg::QueryChanged() {
  matches_ = FindMatches(items_, query_->GetText());
  list_->ClearList();
  for (const std::size_t match : matches_) list_->AddString(items_[match].Shown().c_str());
  count_->SetText(matches_.empty() && query_->GetText().empty() ? "" : CountText().c_str());
  if (TWindow* show = ChildWithId(IDOK)) show->EnableWindow(!matches_.empty());
  // With no match, -1 selects nothing but still clears the note of the previous match.
  Choose(matches_.empty() ? -1 : 0);
}

void vmFindSettingDlg::Choose(int line) {
  if (line >= 0) list_->SetSelIndex(line);
  // A list box sends no LBN_SELCHANGE for a selection made by the program, so the note is updated
  // here.
  MatchChosen();
}

void vmFindSettingDlg::MatchChosen() {
  const vmFindItem* item = Selected();
  query_->SetAccessibleNote(item ? item->Shown() : std::string());
}

const vmFindItem* vmFindSettingDlg::Selected() const {
  const int line = list_->GetSelIndex();
  // List line n must be matches_[n], so the list has to keep the order in which QueryChanged added
  // the lines.
  return line >= 0 && std::size_t(line) < matches_.size() ? &items_[matches_[std::size_t(line)]] : nullptr;
}

bool vmFindSettingDlg::PreProcessDialogKey(TWindow* from, int vk, bool shift) {
  // In the box, the arrows choose among the matches below it.
  if (from == query_ && (vk == VK_UP || vk == VK_DOWN)) {
    const int count = list_->GetCount();
    if (count > 0) Choose(std::clamp(list_->GetSelIndex() + (vk == VK_DOWN ? 1 : -1), 0, count - 1));
    return true;
  }
  return vmDialog::PreProcessDialogKey(from, vk, shift);
}

void vmFindSettingDlg::CmShow() {
  chosen_ = Selected();
  if (chosen_) CloseWindow(IDOK);
}

/*
 * Lets the user edit a table of applications, each with a name, a code, keystrokes and an open
 * action. Every list line carries the address of its entry as item data, while the settings own
 * the entries, so adding, renaming and removing must keep line and entry in step. The detail
 * controls show the selected entry, and their handlers write straight into it. ShowEntry is the
 * one place that fills them, and it keeps that filling from counting as a user's change.
 */
#include "pages/app_table_page.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/calling_app_dialog.h"
#include "pages/page_controls.h"
#include "platform/base/response_table.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/modal/message_box.h"
#include "resources/ids.h"
#include "settings/vm_string_i.h"

using namespace ids;

namespace {

constexpr const char* kErrorCaption = "Error";
constexpr const char* kNotUnique = "Application must be unique.";
// A comma would split the stored value on the next load.
constexpr const char* kDetailRefused = ",";

// The controls that show the selected entry, and the buttons that need one.
constexpr int kDetailIds[] = {IDC_EDIT_APPCODE,     IDC_LBL_APPCODE,       IDC_EDIT_KEYSTROKES, IDC_LBL_KEYSTROKES,
                              IDC_RADIO_PROMPTUSER, IDC_RADIO_OPENPROFILE, IDC_RADIO_OPENCALLER, IDC_REMOVEAPP,
                              IDC_EDITAPP,          IDC_GRP_OPENACTION};
constexpr int kActionRadios[] = {IDC_RADIO_PROMPTUSER, IDC_RADIO_OPENPROFILE, IDC_RADIO_OPENCALLER};

constexpr vmCfgWindow::vmSettingControl kShown[] = {{IDC_LIST_APPS, nullptr}};

// The code begins the stored value, whose leading blanks a read drops: held
// with them, an entry would never read back as saved and stay unsaved.
vmString WithoutLeadingBlanks(const vmString& text) {
  const char* begin = text.Text();
  while (*begin == ' ' || *begin == '\t') ++begin;
  return vmString(begin);
}

bool IsActionRadio(int id) { return std::ranges::find(kActionRadios, id) != std::end(kActionRadios); }
// A control that shows a part of the selected entry.
bool IsDetail(int id) { return id == IDC_EDIT_APPCODE || id == IDC_EDIT_KEYSTROKES || IsActionRadio(id); }

using Page = vmOpenActionDlg;
using R = TResponseRow<Page>;
constexpr R kResponses[] = {
    R::Command(IDC_ADDAPP, &Page::AddApplication),
    R::Command(IDC_REMOVEAPP, &Page::RemoveApplication),
    R::Command(IDC_EDITAPP, &Page::EditApplication),
    R::Notify(IDC_LIST_APPS, LBN_SELCHANGE, &Page::EntrySelected),
    R::Notify(IDC_LIST_APPS, LBN_DBLCLK, &Page::EntryDoubleClicked),
    R::NotifyAny(EN_CHANGE, &Page::TextChanged),
    R::CommandIn(&IsActionRadio, &Page::CmOpenAction),
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// For a space, a tab, "ab" and a space, begin stops at 2 and end at 4, so SubString(2, 2) gives
// "ab". In a text of blanks alone begin reaches end, and the result is empty.
vmString Trimmed(const vmString& text) {
  int begin = 0;
  int end = text.Length();
  while (begin < end && IsBlank(text.CharAt(begin))) ++begin;
  while (end > begin && IsBlank(text.CharAt(end - 1))) --end;
  return text.SubString(begin, end - begin);
}

// The reverse of CmOpenAction. A stored value that is neither of the two named ones shows as the
// open-caller button, so one button is ticked for any value.
int RadioOf(std::int16_t openAction) {
  switch (openAction) {
    case vmAppTableItem::kPrompt: return IDC_RADIO_PROMPTUSER;
    case vmAppTableItem::kOpenProfile: return IDC_RADIO_OPENPROFILE;
    default: return IDC_RADIO_OPENCALLER;
  }
}

}  // namespace

vmOpenActionDlg::vmOpenActionDlg(TWindow* parent, vmAppTableSettings& settings, TModule* module)
    : vmCfgWindow(parent, IDD_APPTABLE, module), settings(settings), list_(new TListBox(this, IDC_LIST_APPS)) {
  auto* appCode = new TEdit(this, IDC_EDIT_APPCODE, kAppCodeLimit);
  auto* keystrokes = new TEdit(this, IDC_EDIT_KEYSTROKES, kKeystrokesLimit);
  appCode->SetRefusedCharacters(kDetailRefused);
  keystrokes->SetRefusedCharacters(kDetailRefused);
  // The lines sort as the table does.
  list_->SetSortOrder(&CompareAppNames);
  reference_.RecordTemplate(*this);
}

// The page's own rows are tried first; the base class is asked only when none of them matches.
bool vmOpenActionDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmCfgWindow::Find(info); }

std::span<const vmCfgWindow::vmSettingControl> vmOpenActionDlg::SettingControls() const { return kShown; }

vmCfgWindow::vmControlMarks vmOpenActionDlg::MarksOf(int control, const vmMarkFacts& facts) const {
  // The table has no default but the empty one, which no user means.
  return control == IDC_LIST_APPS ? vmControlMarks{facts.tableChanged, false} : vmControlMarks{};
}

// An empty or unknown name leaves the selection alone and sends the focus to the list. A detail
// control can take the focus only once its entry is found, because ShowEntry(true) is what enables
// it; any other control id also ends at the list.
void vmOpenActionDlg::RevealEntry(std::string_view name, int control) {
  const int line = name.empty() ? -1 : list_->FindExactString(std::string(name).c_str(), -1);
  if (line >= 0) {
    list_->SetSelIndex(line);
    ShowEntry(true);
  }
  TWindow* target = ChildWithId(line >= 0 && IsDetail(control) ? control : IDC_LIST_APPS);
  if (target && target->IsWindowEnabled()) target->SetFocus();
}

// Gives the name that RevealEntry takes to come back to the same entry. It is empty for controls
// outside the details and when no line is selected.
std::string vmOpenActionDlg::EntryEditedBy(int control) const {
  const vmAppTableItem* entry = IsDetail(control) ? SelectedEntry() : nullptr;
  return entry ? entry->name.Text() : "";
}

void vmOpenActionDlg::SetupPage() {
  bottomGap_ = GapBelow(*this, IDC_LIST_APPS);
  EnableDetails(false);
}

vmAppTableItem* vmOpenActionDlg::EntryAt(int index) const {
  // LB_ERR stands for a line that does not exist and must be sorted out before the cast, or it
  // would pass for an address.
  const std::intptr_t data = list_->GetItemData(index);
  return data == LB_ERR ? nullptr : reinterpret_cast<vmAppTableItem*>(data);
}

vmAppTableItem* vmOpenActionDlg::SelectedEntry() const {
  const int selected = list_->GetSelIndex();
  return selected >= 0 ? EntryAt(selected) : nullptr;
}

void vmOpenActionDlg::FillPage() {
  list_->ClearList();
  // The table stands in the list's order already: the lines go in at once.
  std::vector<std::string> names;
  // Runs parallel to names: element i is the address bound to line i. Addresses are used rather
  // than table positions, so adding or removing other entries does not disturb a line.
  std::vector<std::intptr_t> entries;
  names.reserve(settings.Size());
  entries.reserve(settings.Size());
  for (const auto& entry : settings.Entries()) {
    names.emplace_back(entry->name.Text());
    entries.push_back(reinterpret_cast<std::intptr_t>(entry.get()));
  }
  list_->AddStrings(std::move(names), entries);
  ShowEntry(false);
  reference_.Record(*this);
  bottomGap_ = GapBelow(*this, IDC_LIST_APPS);
}

// The lines are the table's entries in the table's own order, and each
// change reaches the table as it is made: nothing is left to store.
void vmOpenActionDlg::StoreControls() {}

// The name is kept rather than the line number or address, since filling the list again can change
// both. RestoreView selects nothing when the name has gone in the meantime.
void vmOpenActionDlg::KeepView() {
  const vmAppTableItem* entry = SelectedEntry();
  keptSelection_ = entry ? entry->name.Text() : "";
}

void vmOpenActionDlg::RestoreView() {
  if (keptSelection_.empty()) return;
  const int line = list_->FindExactString(keptSelection_.c_str(), -1);
  if (line < 0) return;
  list_->SetSelIndex(line);
  ShowEntry(true);
}

void vmOpenActionDlg::ReleaseControls() {
  list_->ClearList();
  ShowEntry(false);
}

void vmOpenActionDlg::EnableDetails(bool enable) {
  for (const int id : kDetailIds) EnableControl(*this, id, enable);
}

// isModified is put back to its value on entry, so showing an entry never marks the page as
// changed. Callers that do change the table have to set the flag themselves.
void vmOpenActionDlg::ShowEntry(bool show) {
  const bool wasModified = isModified;
  const vmAppTableItem* entry = show ? SelectedEntry() : nullptr;
  // The entry is also null when show is true but no line is selected, as after the last one is
  // removed; the details are then emptied and disabled.
  if (entry) {
    EnableDetails(true);
    for (const int id : kActionRadios) SetTicked(*this, id, id == RadioOf(entry->openAction));
    SetProgramText(IDC_EDIT_KEYSTROKES, entry->keystrokes.Text());
    SetProgramText(IDC_EDIT_APPCODE, entry->appCode.Text());
  } else {
    for (const int id : kActionRadios) SetTicked(*this, id, id == IDC_RADIO_PROMPTUSER);
    SetProgramText(IDC_EDIT_KEYSTROKES, "");
    SetProgramText(IDC_EDIT_APPCODE, "");
    EnableDetails(false);
  }
  isModified = wasModified;
}

void vmOpenActionDlg::ShowNameError(const char* text) {
  MessageBox(this, text, kErrorCaption, MB_ICONEXCLAMATION | MB_OK);
}

// Asks again until the name is acceptable or the dialog is cancelled; name carries the text into
// the dialog and back. Kept is possible only in a rename: with "WORD" as the old name, typing "
// word " becomes "WORD", is found in the list as the entry's own line and counts as no change
// instead of a duplicate.
vmOpenActionDlg::NameAnswer vmOpenActionDlg::AskName(vmCallingAppDlg& dialog, vmString& name,
                                                     const vmString* kept) {
  dialog.name = &name;
  for (;;) {
    if (dialog.Execute() != IDOK) return NameAnswer::Cancelled;
    // The rules of the command-line tool too; a refused name comes back
    // trimmed and upper-cased for the next try.
    const vmAppNameCheck check = CheckAppName(name.Text());
    name = Trimmed(name);
    name.ToUpper();
    if (!check.ok) {
      ShowNameError(check.why.c_str());
      continue;
    }
    if (list_->FindExactString(name.Text(), -1) < 0) return NameAnswer::Chosen;
    if (kept && vmStringI(name) == vmStringI(*kept)) return NameAnswer::Kept;
    ShowNameError(kNotUnique);
  }
}

void vmOpenActionDlg::AddApplication() {
  vmCallingAppDlg dialog(this, GetModule());
  vmString name;
  if (AskName(dialog, name, nullptr) != NameAnswer::Chosen) return;
  vmAppTableItem added;
  added.name = name;
  vmAppTableItem* entry = settings.Add(std::move(added));
  if (!entry) return;
  // The list is sorted, so the new line can land anywhere; the returned index, not the count, says
  // where to bind the entry.
  const int line = list_->AddString(name.Text());
  list_->SetItemData(line, reinterpret_cast<std::intptr_t>(entry));
  list_->SetSelIndex(line);
  ShowEntry(true);
  isModified = true;
}

void vmOpenActionDlg::EditApplication() {
  const int selected = list_->GetSelIndex();
  if (vmAppTableItem* entry = selected >= 0 ? EntryAt(selected) : nullptr) {
    vmCallingAppDlg dialog(this, GetModule());
    // The dialog works on a copy, so cancelling or a refused name leaves the entry as it was.
    vmString name = entry->name;
    const vmString old = entry->name;
    if (AskName(dialog, name, &old) == NameAnswer::Chosen && settings.Rename(entry, name)) {
      isModified = true;
      // The line is deleted and added again so that it moves to its sorted place. The new line
      // starts without the entry's address, which has to be bound once more.
      list_->DeleteString(selected);
      const int line = list_->AddString(name.Text());
      list_->SetItemData(line, reinterpret_cast<std::intptr_t>(entry));
      list_->SetSelIndex(line);
      ShowEntry(true);
      isModified = true;
    }
  }
  if (list_->GetCount() == 0) ShowEntry(false);
}

void vmOpenActionDlg::RemoveApplication() {
  int selected = list_->GetSelIndex();
  if (selected >= 0) {
    isModified = true;
    // Fetched before the line is deleted, because the line holds the link to the entry.
    const vmAppTableItem* entry = EntryAt(selected);
    // The line goes first, so that no line is ever bound to a destroyed entry.
    list_->DeleteString(selected);
    settings.Remove(entry);
    if (selected == list_->GetCount()) --selected;
    if (selected >= 0) list_->SetSelIndex(selected);
    ShowEntry(true);
  }
  if (list_->GetCount() == 0) ShowEntry(false);
}

void vmOpenActionDlg::EntrySelected() {
  if (list_->GetSelIndex() >= 0) ShowEntry(true);
}

void vmOpenActionDlg::EntryDoubleClicked() {
  if (list_->GetSelIndex() >= 0) EditApplication();
}

void vmOpenActionDlg::TextChanged(int id) {
  // The details shown by the program are the entry's own values already.
  if (IsProgramText()) return;
  isModified = true;
  vmAppTableItem* entry = SelectedEntry();
  if (!entry) return;
  // Only the stored code loses its leading blanks; the edit control keeps what was typed, so the
  // cursor is not disturbed while typing.
  if (id == IDC_EDIT_APPCODE) entry->appCode = WithoutLeadingBlanks(ControlText(*this, id, kDetailLength));
  if (id == IDC_EDIT_KEYSTROKES) entry->keystrokes = ControlText(*this, id, kDetailLength);
}

// Reads the buttons themselves instead of the id it is given, and takes open caller when neither
// of the other two is ticked.
void vmOpenActionDlg::CmOpenAction(int) {
  if (vmAppTableItem* entry = SelectedEntry()) {
    if (IsTicked(*this, IDC_RADIO_PROMPTUSER))
      entry->openAction = vmAppTableItem::kPrompt;
    else if (IsTicked(*this, IDC_RADIO_OPENPROFILE))
      entry->openAction = vmAppTableItem::kOpenProfile;
    else
      entry->openAction = vmAppTableItem::kOpenCaller;
  }
  isModified = true;
}

void vmOpenActionDlg::LayoutControls() {
  const TSize d = reference_.Advance(*this);
  // Without a change in size nothing moves, and the repaint at the end is spared.
  if (d == TSize{}) return;
  for (const int id : {IDC_ADDAPP, IDC_REMOVEAPP, IDC_EDITAPP}) ShiftControl(*this, id, d.cx, 0);
  for (const int id : {IDC_LBL_APPCODE, IDC_LBL_KEYSTROKES, IDC_EDIT_APPCODE, IDC_EDIT_KEYSTROKES})
    ShiftControl(*this, id, d.cx, d.cy);
  // If the page grows by 10 across and 20 down, the buttons beside the list move 10 right, the
  // code and keystroke controls move 10 right and 20 down, and these radio buttons move 20 down
  // and become 10 wider.
  for (const int id : kActionRadios) ShiftControl(*this, id, 0, d.cy, d.cx, 0);
  ShiftControl(*this, IDC_GRP_OPENACTION, 0, d.cy, d.cx, 0);
  // The list takes up the added height, keeping below it the gap measured when the page was last
  // filled.
  StretchToBottom(*this, IDC_LIST_APPS, d.cx, bottomGap_);
  Invalidate(true);
}

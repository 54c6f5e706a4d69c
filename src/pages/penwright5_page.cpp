#include "pages/penwright5_page.h"

#include "pages/page_controls.h"
#include "pages/path_warning.h"
#include "platform/base/response_table.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/modal/open_save_dialog.h"
#include "resources/ids.h"
#include "settings/settings_model.h"

using namespace ids;

namespace {

using Page = vmPenwright5Dlg;
using R = TResponseRow<Page>;
constexpr R kResponses[] = {
    R::Command(IDC_BROWSE, &Page::CmBrowse),
    R::Notify(IDC_LIST_EVENTS, LBN_SELCHANGE, &Page::EventSelected),
    R::Notify(IDC_LIST_EVENTS, LBN_DBLCLK, &Page::CmBrowse),
    R::NotifyAny(EN_CHANGE, &Page::TextChanged),
    // Browse serves the edit that had the focus last.
    R::Notify(IDC_EDIT_PW5COMPARERITE, EN_SETFOCUS, &Page::ProgramFocused),
    R::Notify(IDC_EDIT_MACROFILE, EN_SETFOCUS, &Page::MacroFocused),
};

constexpr vmCfgWindow::vmSettingControl kShown[] = {
    {IDC_LIST_EVENTS, nullptr}, {IDC_EDIT_MACROFILE, nullptr}, {IDC_EDIT_PW5COMPARERITE, vm_keys::kDocCompare}};

const vmFixedSetting& MacroOf(std::size_t event) { return FixedSetting(vm_keys::kMacroEventKeys[event]); }

// How Browse looks for each target's file.
struct BrowseSearch {
  const char* filter;
  const char* preset;
  const char* title;
};
constexpr BrowseSearch kProgramSearch{"Program Files (*.EXE)|*.EXE|All Files (*.*)|*.*|", "*.EXE",
                                      "Find CompareRite Application"};
constexpr BrowseSearch kMacroSearch{"Macro Files (*.PWM)|*.PWM|All Files (*.*)|*.*|", "*.PWM", "Find Macro"};
// The file name and file title buffers of the dialog.
constexpr int kBrowseBuffer = 128;

}  // namespace

vmPenwright5Dlg::vmPenwright5Dlg(TWindow* parent, vmPenwright5Settings& settings, TModule* module)
    : vmCfgWindow(parent, IDD_PW5X, module), settings(settings), list_(new TListBox(this, IDC_LIST_EVENTS)) {
  new TEdit(this, IDC_EDIT_PW5COMPARERITE, kPathLength);
  new TEdit(this, IDC_EDIT_MACROFILE, kPathLength);
  programWarning_ = new vmPathWarning(this, IDC_EDIT_PW5COMPARERITE);
  macroWarning_ = new vmPathWarning(this, IDC_EDIT_MACROFILE);
  reference_.RecordTemplate(*this);
}

bool vmPenwright5Dlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmCfgWindow::Find(info); }

std::span<const vmCfgWindow::vmSettingControl> vmPenwright5Dlg::SettingControls() const { return kShown; }

const vmFixedSetting* vmPenwright5Dlg::SettingOf(int control) const {
  if (control != IDC_EDIT_MACROFILE && control != IDC_LIST_EVENTS) return vmCfgWindow::SettingOf(control);
  const int event = SelectedEvent();
  return event >= 0 ? &MacroOf(std::size_t(event)) : nullptr;
}

std::vector<vmCfgWindow::vmShownSetting> vmPenwright5Dlg::ShownSettings() const {
  std::vector<vmShownSetting> shown = vmCfgWindow::ShownSettings();
  const std::string macro = ControlLabel(IDC_EDIT_MACROFILE);
  for (int k = 0; k < settings.eventCount; ++k)
    shown.push_back({&MacroOf(std::size_t(k)), IDC_EDIT_MACROFILE,
                     std::string(settings.events[std::size_t(k)].eventName.Text()) + " (" + macro + ")"});
  return shown;
}

vmCfgWindow::vmControlMarks vmPenwright5Dlg::MarksOf(int control, const vmMarkFacts& facts) const {
  if (control != IDC_LIST_EVENTS) return vmCfgWindow::MarksOf(control, facts);
  vmControlMarks marks;
  for (std::size_t k = 0; k < vm_keys::kMacroEventKeys.size(); ++k) {
    marks.changed = marks.changed || facts.model.Changed(MacroOf(k));
    marks.notDefault = marks.notDefault || facts.model.NotDefault(MacroOf(k));
  }
  return marks;
}

void vmPenwright5Dlg::Reveal(const vmFixedSetting* setting, int control) {
  for (int line = 0; setting && line < list_->GetCount(); ++line) {
    const std::intptr_t event = list_->GetItemData(line);
    if (event < 0 || event >= settings.eventCount || &MacroOf(std::size_t(event)) != setting) continue;
    list_->SetSelIndex(line);
    EventSelected();
  }
  vmCfgWindow::Reveal(setting, control);
}

// A layout that comes before the fill needs this gap too; with 0 the list would run down to the
// page's bottom edge.
void vmPenwright5Dlg::SetupPage() { bottomGap_ = GapBelow(*this, IDC_LIST_EVENTS); }

int vmPenwright5Dlg::SelectedEvent() const {
  const int selected = list_->GetSelIndex();
  if (selected < 0) return -1;
  const std::intptr_t data = list_->GetItemData(selected);
  return data >= 0 && data < settings.eventCount ? int(data) : -1;
}

void vmPenwright5Dlg::FillPage() {
  SetProgramText(IDC_EDIT_PW5COMPARERITE, settings.docCompare.Text());
  // The loaded path counts as untouched, so StoreControls leaves the setting alone until the user
  // types.
  programEdited_ = false;
  // The list first: with no line selected the macro edit stores nothing.
  list_->ClearList();
  SetProgramText(IDC_EDIT_MACROFILE, "");
  macroEdited_ = false;
  for (int i = 0; i < settings.eventCount; ++i)
    list_->SetItemData(list_->AddString(settings.events[std::size_t(i)].eventName.Text()), i);
  // The size and the gap are measured together, so that the next layout starts from where the
  // controls stand now.
  reference_.Record(*this);
  bottomGap_ = GapBelow(*this, IDC_LIST_EVENTS);
}

void vmPenwright5Dlg::StoreControls() {
  if (programEdited_) settings.docCompare = ControlText(*this, IDC_EDIT_PW5COMPARERITE, kStoredProgramLength);
  // The macro edit belongs to an event only while a line is selected; with none, its text has
  // nowhere to go.
  const int event = SelectedEvent();
  if (event >= 0 && macroEdited_)
    settings.events[std::size_t(event)].macroFile = ControlText(*this, IDC_EDIT_MACROFILE, kPathLength);
}

void vmPenwright5Dlg::KeepView() {
  keptEvent_ = SelectedEvent();
  keptTarget_ = browseTarget;
}

void vmPenwright5Dlg::RestoreView() {
  for (int line = 0; keptEvent_ >= 0 && line < list_->GetCount(); ++line)
    if (list_->GetItemData(line) == keptEvent_) {
      list_->SetSelIndex(line);
      EventSelected();
    }
  browseTarget = keptTarget_;
}

void vmPenwright5Dlg::EventSelected() {
  // Set before the test for an event, so that a click in the list turns Browse to macros in either
  // case.
  browseTarget = BrowseTarget::Macro;
  const int event = SelectedEvent();
  if (event < 0) return;
  // Replacing the text loses nothing of the event selected before: TextChanged has already stored
  // what was typed for it. The flag then starts afresh for the new event.
  SetProgramText(IDC_EDIT_MACROFILE, settings.events[std::size_t(event)].macroFile.Text());
  macroEdited_ = false;
}

void vmPenwright5Dlg::TextChanged(int id) {
  // Comes before the test below, because a path put in by the page needs its sign checked as well.
  FollowWarnings();
  // A text the program shows is the setting itself; taking it back would cut it.
  if (IsProgramText()) return;
  isModified = true;
  if (id == IDC_EDIT_PW5COMPARERITE) {
    programEdited_ = true;
    settings.docCompare = ControlText(*this, id, kPathLength);
  } else if (id == IDC_EDIT_MACROFILE) {
    const int event = SelectedEvent();
    if (event < 0) return;
    macroEdited_ = true;
    settings.events[std::size_t(event)].macroFile = ControlText(*this, id, kPathLength);
  }
}

void vmPenwright5Dlg::CmBrowse() {
  // Remembered because the modal dialog takes the focus; it may be null, hence the test at the
  // end.
  TWindow* focus = GetFocus();
  const bool program = browseTarget == BrowseTarget::Program;
  const BrowseSearch& search = program ? kProgramSearch : kMacroSearch;
  // Only the folder has to exist: the dialog accepts the name of a file that is not there.
  TOpenSaveDialogData data(OFN_PATHMUSTEXIST, search.filter, nullptr, nullptr, 1, kBrowseBuffer);
  data.SetFileName(search.preset);
  data.title = search.title;
  // The path reaches the settings as the edit's change.
  if (BrowseInto(*this, data, program ? IDC_EDIT_PW5COMPARERITE : IDC_EDIT_MACROFILE)) isModified = true;
  if (focus) focus->SetFocus();
}

void vmPenwright5Dlg::LayoutControls() {
  // Advance renews the reference, so it may run only once per layout. If the page grows by 40 by
  // 30, Browse moves 40 right and 30 down, the edits move 30 down and widen by 40, and the list
  // widens by 40 and keeps its gap below.
  const TSize d = reference_.Advance(*this);
  if (d == TSize{}) return;
  ShiftControl(*this, IDC_BROWSE, d.cx, d.cy);
  ShiftControl(*this, IDC_LBL_MACROFILE, 0, d.cy);
  ShiftControl(*this, IDC_LBL_PW5COMPARERITE, 0, d.cy);
  ShiftControl(*this, IDC_EDIT_PW5COMPARERITE, 0, d.cy, d.cx, 0);
  ShiftControl(*this, IDC_EDIT_MACROFILE, 0, d.cy, d.cx, 0);
  ShiftControl(*this, IDC_GRP_MACROS, 0, 0, d.cx, d.cy);
  StretchToBottom(*this, IDC_LIST_EVENTS, d.cx, bottomGap_);
  // Only after the edits have moved, since each sign is placed by its edit's right edge.
  FollowWarnings();
  Invalidate(true);
}

void vmPenwright5Dlg::FollowWarnings() {
  for (vmPathWarning* warning : {programWarning_, macroWarning_}) warning->Follow();
}

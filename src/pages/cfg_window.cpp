#include "pages/cfg_window.h"

#include <algorithm>
#include <cstring>

#include "pages/page_changes.h"
#include "pages/page_controls.h"
#include "pages/setting_mark.h"
#include "platform/base/command_enabler.h"
#include "platform/base/response_table.h"
#include "platform/modal/popup_menu.h"
#include "resources/ids.h"
#include "settings/settings_catalog.h"
#include "settings/settings_model.h"
#include "settings/strip_first_ampersand.h"

namespace {

// Where a context menu asked for from the keyboard opens, inside its control.
constexpr int kMenuOffset = 8;

using R = TResponseRow<vmCfgWindow>;
constexpr R kResponses[] = {
    R::Message(WM_SIZE, &vmCfgWindow::EvSize),
    R::Message(WM_CONTEXTMENU, &vmCfgWindow::EvContextMenu),
    R::Command(IDOK, &vmCfgWindow::CmOk),
    R::Enabler(ids::CM_EDITCUT, &vmCfgWindow::CeDisable),
    R::Enabler(ids::CM_EDITCOPY, &vmCfgWindow::CeDisable),
    R::Enabler(ids::CM_EDITDELETE, &vmCfgWindow::CeDisable),
    R::Enabler(ids::CM_EDITPASTE, &vmCfgWindow::CeDisable),
};

}  // namespace

vmCfgWindow::vmCfgWindow(TWindow* parent, int resourceId, TModule* module)
    : vmTranslatedDialog(parent, resourceId, module) {}

vmCfgWindow::~vmCfgWindow() = default;

bool vmCfgWindow::Find(TEventInfo& info) {
  return FindResponse(kResponses, info) || TDialog::Find(info);
}

void vmCfgWindow::CeDisable(TCommandEnabler& enabler) { enabler.Enable(false); }

LRESULT vmCfgWindow::EvSize(WPARAM w, LPARAM l) {
  const LRESULT result = DefWindowProc(WM_SIZE, w, l);
  LayoutControls();
  FollowMarks();
  return result;
}

LRESULT vmCfgWindow::WindowProc(UINT msg, WPARAM w, LPARAM l) {
  if (msg != WM_COMMAND || l == 0) return TDialog::WindowProc(msg, w, l);
  // A fill, the program's own text and whatever a notification raises while
  // it is handled are no change of the user's of their own.
  const bool users = handling_ == 0 && !filling_ && !IsProgramText();
  ++handling_;
  const LRESULT result = TDialog::WindowProc(msg, w, l);
  --handling_;
  if (users) Notified(LOWORD(w), HIWORD(w));
  return result;
}

void vmCfgWindow::Notified(int control, std::uint16_t code) {
  if (!changes_) return;
  switch (code) {
    case EN_SETFOCUS: return;
    case EN_KILLFOCUS: changes_->ControlLeft(*this, control); return;
    default: changes_->ControlChanged(*this, control, code == EN_CHANGE);
  }
}

void vmCfgWindow::PostChange(int control, bool typing) {
  PostMessage(WM_COMMAND, MAKELONG(std::uint16_t(control), typing ? EN_CHANGE : EN_UPDATE), LPARAM(this));
}

// The settings the controls show.

const vmFixedSetting* vmCfgWindow::SettingOf(int control) const {
  for (const vmSettingControl& row : SettingControls())
    if (row.control == control && row.key) return &FixedSetting(row.key);
  return nullptr;
}

std::vector<vmCfgWindow::vmShownSetting> vmCfgWindow::ShownSettings() const {
  std::vector<vmShownSetting> shown;
  for (const vmSettingControl& row : SettingControls())
    if (row.key) shown.push_back({&FixedSetting(row.key), row.control, ControlLabel(row.control)});
  return shown;
}

std::string vmCfgWindow::ControlLabel(int control) const {
  const TWindow* window = ChildWithId(control);
  if (!window) return {};
  if (window->GetClassName() == "button") return SpokenLabel(window->GetText());
  // Any other control is named by the label right before it.
  const TWindow* before = nullptr;
  for (const TWindow* child = GetFirstChild(); child && child != window; child = child->Next()) before = child;
  return before && before->GetClassName() == "static" ? SpokenLabel(before->GetText()) : std::string();
}

void vmCfgWindow::Reveal(const vmFixedSetting*, int control) {
  if (TWindow* window = ChildWithId(control)) window->SetFocus();
}

void vmCfgWindow::RevealEntry(std::string_view, int control) { Reveal(nullptr, control); }

std::string vmCfgWindow::EntryEditedBy(int) const { return {}; }

int vmCfgWindow::ControlHolding(const TWindow* window) const {
  for (const TWindow* w = window; w && w != this; w = w->GetParent())
    if (w->GetParent() == this) return w->GetId();
  return 0;
}

// The context menu.

LRESULT vmCfgWindow::EvContextMenu(WPARAM w, LPARAM l) {
  if (!changes_) return 0;
  const int control = ControlHolding(reinterpret_cast<const TWindow*>(w));
  TPoint at{std::int16_t(LOWORD(std::uintptr_t(l))), std::int16_t(HIWORD(std::uintptr_t(l)))};
  if (l == LPARAM(-1)) {
    // Asked from the keyboard: over the control's first line.
    const TWindow* window = control ? ChildWithId(control) : this;
    const TRect r = window ? window->GetWindowRect() : GetWindowRect();
    at = {r.left + kMenuOffset, r.top + std::min(r.Height(), kMenuOffset * 2)};
  }
  TMenu menu(CreatePopupMenu(), TMenu::AutoDelete);
  menu.AppendMenu(MF_STRING, UINT_PTR(ids::CM_EDITRESET), "##DP_RESETDEFAULT");
  menu.AppendMenu(MF_SEPARATOR, UINT_PTR(0), "");
  menu.AppendMenu(MF_STRING, UINT_PTR(ids::CM_EDITRESETPAGE), "##DP_RESETPAGE");
  // The translation gives the items their texts anew, states and all.
  interpreter.TranslateMenu(menu);
  const auto offer = [&menu](int command, bool enabled) {
    menu.EnableMenuItem(UINT(command), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  offer(ids::CM_EDITRESET, changes_->CanReset(*this, control));
  offer(ids::CM_EDITRESETPAGE, changes_->CanResetPage(*this));
  switch (TrackPopupMenu(menu, at.x, at.y, this)) {
    case ids::CM_EDITRESET: changes_->Reset(*this, control); break;
    case ids::CM_EDITRESETPAGE: changes_->ResetPage(*this); break;
    default: break;
  }
  return 0;
}

// The marks.

vmCfgWindow::vmControlMarks vmCfgWindow::MarksOf(int control, const vmMarkFacts& facts) const {
  const vmFixedSetting* setting = SettingOf(control);
  if (!setting) return {};
  return {facts.model.Changed(*setting), facts.model.NotDefault(*setting)};
}

void vmCfgWindow::ShowMarks(const vmMarkFacts& facts) {
  for (const vmSettingControl& row : SettingControls()) {
    vmControlMarks marks = MarksOf(row.control, facts);
    marks.notDefault = marks.notDefault && facts.notDefault;
    vmSettingMark*& mark = marks_[row.control];
    if (!mark && (marks.changed || marks.notDefault)) {
      mark = new vmSettingMark(this, row.control);
      if (IsCreated()) mark->Create();
    }
    if (!mark) continue;
    mark->SetState(marks.changed, marks.notDefault);
    if (TWindow* read = AccessibleWindowOf(row.control)) read->SetAccessibleNote(mark->Spoken());
  }
}

void vmCfgWindow::FollowMarks() {
  for (const auto& [control, mark] : marks_)
    if (mark) mark->Follow();
}

const vmSettingMark* vmCfgWindow::MarkOf(int control) const {
  const auto found = marks_.find(control);
  return found == marks_.end() ? nullptr : found->second;
}

void vmCfgWindow::SetupWindow() {
  vmTranslatedDialog::SetupWindow();
  TranslateWindow(this);
  ShowCaptionWithoutMnemonic();
  SetWindowPos(nullptr, kParkedX, kParkedY, 0, 0, SWP_NOSIZE);
  SetupPage();
  if (isLoaded) FillControls();
}

void vmCfgWindow::ShowCaptionWithoutMnemonic() {
  // The host names a page with the text of its menu item, which marks the
  // item's letter; a caption shows the marker as it is.
  char caption[kWindowTextCapacity + 1] = {};
  GetWindowText(caption, sizeof caption);
  if (!std::strchr(caption, '&')) return;
  StripFirstAmpersand(caption);
  SetWindowText(caption);
}

void vmCfgWindow::FillControls() {
  const bool wasModified = IsModified();
  const bool wasFilling = filling_;
  filling_ = true;
  FillPage();
  filling_ = wasFilling;
  SetModified(wasModified);
  isFilled = 1;
  if (changes_) changes_->PageFilled(*this);
}

void vmCfgWindow::SetProgramText(int id, const char* text) {
  TWindow* control = ChildWithId(id);
  if (!control) return;
  // A counter lets calls nest: if a notification sets another text, the depth goes 1, 2, 1, 0, and
  // IsProgramText holds until the outer call is done.
  ++programText_;
  control->SetWindowText(text);
  --programText_;
}

void vmCfgWindow::RefreshControls(const std::function<void()>& change) {
  if (!isFilled) {
    change();
    return;
  }
  filling_ = true;
  KeepView();
  ReleaseControls();
  change();
  FillControls();
  RestoreView();
  filling_ = false;
}

#include "pages/cfg_window.h"

#include <cstring>

#include "pages/window_text.h"
#include "platform/base/command_enabler.h"
#include "platform/base/response_table.h"
#include "platform/gdi/system_metrics.h"
#include "resources/ids.h"
#include "settings/strip_first_ampersand.h"

namespace {

using R = TResponseRow<vmCfgWindow>;
constexpr R kResponses[] = {
    R::Message(WM_SIZE, &vmCfgWindow::EvSize),
    R::Command(IDOK, &vmCfgWindow::CmOk),
    R::Enabler(ids::CM_EDITCUT, &vmCfgWindow::CeDisable),
    R::Enabler(ids::CM_EDITCOPY, &vmCfgWindow::CeDisable),
    R::Enabler(ids::CM_EDITDELETE, &vmCfgWindow::CeDisable),
    R::Enabler(ids::CM_EDITPASTE, &vmCfgWindow::CeDisable),
};

}  // namespace

vmCfgWindow::vmCfgWindow(TWindow* parent, int resourceId, TModule* module)
    : TDialog(parent, resourceId, module) {
  SetBkgndColor(GetSysColor(COLOR_BTNFACE));
}

bool vmCfgWindow::Find(TEventInfo& info) {
  return FindResponse(kResponses, info) || TDialog::Find(info);
}

void vmCfgWindow::CeDisable(TCommandEnabler& enabler) { enabler.Enable(false); }

LRESULT vmCfgWindow::EvSize(WPARAM w, LPARAM l) {
  const LRESULT result = DefWindowProc(WM_SIZE, w, l);
  LayoutControls();
  return result;
}

bool vmCfgWindow::DialogFunction(UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_SYSCOLORCHANGE) SetBkgndColor(GetSysColor(COLOR_BTNFACE));
  return TDialog::DialogFunction(msg, w, l);
}

void vmCfgWindow::SetupWindow() {
  TDialog::SetupWindow();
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

void vmCfgWindow::TranslateWindow(TWindow* window) {
  if (!window) return;
  TranslateOwnText(interpreter, *window);
  for (TWindow* child = window->GetFirstChild(); child; child = child->Next())
    TranslateWindow(child);
}

void vmCfgWindow::FillControls() {
  const bool wasModified = IsModified();
  FillPage();
  SetModified(wasModified);
  isFilled = 1;
}

void vmCfgWindow::SetProgramText(int id, const char* text) {
  TWindow* control = ChildWithId(id);
  if (!control) return;
  ++programText_;
  control->SetWindowText(text);
  --programText_;
}

void vmCfgWindow::RefreshControls(const std::function<void()>& change) {
  if (!isFilled) {
    change();
    return;
  }
  KeepView();
  ReleaseControls();
  change();
  FillControls();
  RestoreView();
}

#include "pages/cfg_window.h"

#include <cstring>

#include "platform/base/command_enabler.h"
#include "platform/base/response_table.h"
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
    : vmTranslatedDialog(parent, resourceId, module) {}

bool vmCfgWindow::Find(TEventInfo& info) {
  return FindResponse(kResponses, info) || TDialog::Find(info);
}

void vmCfgWindow::CeDisable(TCommandEnabler& enabler) { enabler.Enable(false); }

LRESULT vmCfgWindow::EvSize(WPARAM w, LPARAM l) {
  const LRESULT result = DefWindowProc(WM_SIZE, w, l);
  LayoutControls();
  return result;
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

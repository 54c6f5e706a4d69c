#include "title/title_bars_page.h"

#include "resources/ids.h"

vmConfigTitleDlg::vmConfigTitleDlg(TWindow* parent, TModule* module)
    : vmCfgWindow(parent, ids::IDD_TITLE, module) {}

void vmConfigTitleDlg::SetupWindow() {
  vmCfgWindow::SetupWindow();
  FillIfLoaded();
}

void vmConfigTitleDlg::FillControls() { isFilled = 1; }

void vmConfigTitleDlg::StoreControls() {}

bool vmConfigTitleDlg::IsModified() const { return (flags & kModifiedFlag) != 0; }

void vmConfigTitleDlg::SetModified(bool value) {
  flags = value ? (flags | kModifiedFlag) : (flags & ~kModifiedFlag);
}

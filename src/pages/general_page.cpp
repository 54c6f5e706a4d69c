#include "pages/general_page.h"

#include "resources/ids.h"

vmGeneralDlg::vmGeneralDlg(TWindow* parent, TModule* module)
    : vmCfgWindow(parent, ids::IDD_GENERAL, module) {}

void vmGeneralDlg::SetupWindow() {
  vmCfgWindow::SetupWindow();
  FillIfLoaded();
}

void vmGeneralDlg::FillControls() { isFilled = 1; }

void vmGeneralDlg::StoreControls() {}

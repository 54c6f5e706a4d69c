#include "pages/app_table_page.h"

#include "resources/ids.h"

vmOpenActionDlg::vmOpenActionDlg(TWindow* parent, TModule* module)
    : vmCfgWindow(parent, ids::IDD_APPTABLE, module) {}

void vmOpenActionDlg::SetupWindow() {
  vmCfgWindow::SetupWindow();
  FillIfLoaded();
}

void vmOpenActionDlg::FillControls() { isFilled = 1; }

void vmOpenActionDlg::StoreControls() {}

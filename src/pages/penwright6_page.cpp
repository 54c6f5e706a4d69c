#include "pages/penwright6_page.h"

#include "resources/ids.h"

vmPenwrightDlg::vmPenwrightDlg(TWindow* parent, TModule* module)
    : vmCfgWindow(parent, ids::IDD_PW60, module) {}

void vmPenwrightDlg::SetupWindow() {
  vmCfgWindow::SetupWindow();
  FillIfLoaded();
}

void vmPenwrightDlg::FillControls() { isFilled = 1; }

void vmPenwrightDlg::StoreControls() {}

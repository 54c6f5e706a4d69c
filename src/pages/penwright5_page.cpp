#include "pages/penwright5_page.h"

#include "resources/ids.h"

vmPenwright5Dlg::vmPenwright5Dlg(TWindow* parent, TModule* module)
    : vmCfgWindow(parent, ids::IDD_PW5X, module) {}

void vmPenwright5Dlg::SetupWindow() {
  vmCfgWindow::SetupWindow();
  FillIfLoaded();
}

void vmPenwright5Dlg::FillControls() { isFilled = 1; }

void vmPenwright5Dlg::StoreControls() {}

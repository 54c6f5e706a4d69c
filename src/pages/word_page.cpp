#include "pages/word_page.h"

#include "resources/ids.h"

vmWord6Dlg::vmWord6Dlg(TWindow* parent, TModule* module)
    : vmCfgWindow(parent, ids::IDD_MSWORD, module) {}

void vmWord6Dlg::SetupWindow() {
  vmCfgWindow::SetupWindow();
  FillIfLoaded();
}

void vmWord6Dlg::FillControls() { isFilled = 1; }

void vmWord6Dlg::StoreControls() {}

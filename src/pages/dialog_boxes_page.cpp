#include "pages/dialog_boxes_page.h"

#include "resources/ids.h"

vmConfigDialogDlg::vmConfigDialogDlg(TWindow* parent, TModule* module)
    : vmCfgWindow(parent, ids::IDD_DIALOGBOXES, module) {}

void vmConfigDialogDlg::SetupWindow() {
  vmCfgWindow::SetupWindow();
  FillIfLoaded();
}

void vmConfigDialogDlg::FillControls() { isFilled = 1; }

void vmConfigDialogDlg::StoreControls() {}

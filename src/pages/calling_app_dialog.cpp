/*
 * Carries a name between the caller's string and one edit: set-up copies it in and OK copies it
 * out. Browse changes only the edit, so a chosen path reaches the caller through OK, just like a
 * typed one.
 */
#include "pages/calling_app_dialog.h"

#include "pages/page_controls.h"
#include "platform/base/response_table.h"
#include "platform/controls/edit.h"
#include "platform/modal/open_save_dialog.h"
#include "resources/ids.h"

namespace {

using Dlg = vmCallingAppDlg;
using R = TResponseRow<Dlg>;
constexpr R kResponses[] = {
    R::Command(IDOK, &Dlg::CmOk),
    R::Command(IDCANCEL, &Dlg::CmCancel),
    R::Command(ids::IDC_BROWSE, &Dlg::CmBrowse),
};

constexpr const char* kProgramFilter = "Program Files (*.EXE)|*.EXE|";

}  // namespace

vmCallingAppDlg::vmCallingAppDlg(TWindow* parent, TModule* module)
    : vmDialog(parent, ids::IDD_CALLINGAPP, module),
      nameEdit_(new TEdit(this, ids::IDC_EDIT_CALLERNAME, kTextLimit)) {}

bool vmCallingAppDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmDialog::Find(info); }

void vmCallingAppDlg::SetupWindow() {
  // The base set-up comes first, so that the edit has its window before it is given the text.
  vmDialog::SetupWindow();
  if (name) nameEdit_->SetText(name->Text());
}

void vmCallingAppDlg::CmOk() {
  // The edit is read before CloseWindow, while its window still exists.
  if (name) *name = ControlText(*this, ids::IDC_EDIT_CALLERNAME, kNameLength);
  CloseWindow(IDOK);
}

void vmCallingAppDlg::CmCancel() { CloseWindow(IDCANCEL); }

void vmCallingAppDlg::CmBrowse() {
  if (!name) return;
  TOpenSaveDialogData data(OFN_FILEMUSTEXIST, kProgramFilter);
  BrowseInto(*this, data, ids::IDC_EDIT_CALLERNAME);
}

#include "pages/penwright6_page.h"

#include "pages/page_controls.h"
#include "platform/base/response_table.h"
#include "platform/controls/edit.h"
#include "resources/ids.h"

using namespace ids;

namespace {

using Page = vmPenwrightDlg;
using R = TResponseRow<Page>;
constexpr R kResponses[] = {
    R::Command(IDOK, &Page::CmOk),
    R::Command(IDC_BROWSE, &Page::CmBrowse),
};

constexpr const char* kProgramFilter = "Program Files (*.EXE)|*.EXE|";
constexpr const char* kBrowseTitle = "Find CompareRite Application";

}  // namespace

vmPenwrightDlg::vmPenwrightDlg(TWindow* parent, TModule* module)
    : vmCfgWindow(parent, IDD_PW60, module),
      fileData(OFN_FILEMUSTEXIST, kProgramFilter, nullptr, nullptr, 1, kPathLength + 1) {
  new TEdit(this, IDC_EDIT_PW6COMPARERITE, kPathLength);
  reference_.RecordTemplate(*this);
}

bool vmPenwrightDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmCfgWindow::Find(info); }

void vmPenwrightDlg::SetupWindow() {
  vmCfgWindow::SetupWindow();
  FillIfLoaded();
}

void vmPenwrightDlg::FillControls() {
  const std::int16_t wasModified = isModified;
  SetProgramText(IDC_EDIT_PW6COMPARERITE, settings.compareRite.Text());
  pathEdited_ = false;
  reference_.Record(*this);
  isModified = wasModified;
  isFilled = 1;
}

void vmPenwrightDlg::StoreControls() {
  if (pathEdited_) settings.compareRite = ControlText(*this, IDC_EDIT_PW6COMPARERITE, kPathLength);
}

bool vmPenwrightDlg::DialogFunction(UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_COMMAND && HIWORD(w) == EN_CHANGE && LOWORD(w) == IDC_EDIT_PW6COMPARERITE && !IsProgramText()) {
    isModified = 1;
    pathEdited_ = true;
  }
  return vmCfgWindow::DialogFunction(msg, w, l);
}

void vmPenwrightDlg::CmBrowse() {
  fileData.ClearFileName();
  fileData.title = kBrowseTitle;
  if (!BrowseInto(*this, fileData, IDC_EDIT_PW6COMPARERITE)) return;
  isModified = 1;
  settings.compareRite.Assign(fileData.FileName());
}

void vmPenwrightDlg::LayoutControls() {
  const TSize d = reference_.Advance(*this);
  if (d == TSize{}) return;
  ShiftControl(*this, IDC_BROWSE, d.cx, 0);
  ShiftControl(*this, IDC_GRP_DOCCOMPARE, 0, 0, d.cx, 0);
  ShiftControl(*this, IDC_EDIT_PW6COMPARERITE, 0, 0, d.cx, 0);
  Invalidate(true);
}

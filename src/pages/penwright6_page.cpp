/*
 * Shows the path of one program in an edit control and carries it between the settings group and
 * the page. FillPage puts the stored text in the control, PathChanged notes an edit by the user,
 * and StoreControls reads the control back only after such an edit. Browse is the exception: it
 * assigns the chosen name to the settings at once.
 */
#include "pages/penwright6_page.h"

#include "pages/page_controls.h"
#include "pages/path_warning.h"
#include "platform/base/response_table.h"
#include "platform/controls/edit.h"
#include "resources/ids.h"

using namespace ids;

namespace {

using Page = vmPenwrightDlg;
using R = TResponseRow<Page>;
constexpr R kResponses[] = {
    R::Command(IDC_BROWSE, &Page::CmBrowse),
    R::Notify(IDC_EDIT_PW6COMPARERITE, EN_CHANGE, &Page::PathChanged),
};

constexpr vmCfgWindow::vmSettingControl kShown[] = {{IDC_EDIT_PW6COMPARERITE, vm_keys::kCompareRite}};

constexpr const char* kProgramFilter = "Program Files (*.EXE)|*.EXE|";
constexpr const char* kBrowseTitle = "Find CompareRite Application";

}  // namespace

// The file name buffer gets one character more than kPathLength, for the terminating null.
vmPenwrightDlg::vmPenwrightDlg(TWindow* parent, vmPenwright6Settings& settings, TModule* module)
    : vmCfgWindow(parent, IDD_PW60, module), settings(settings),
      fileData(OFN_FILEMUSTEXIST, kProgramFilter, nullptr, nullptr, 1, kPathLength + 1) {
  new TEdit(this, IDC_EDIT_PW6COMPARERITE, kPathLength);
  pathWarning_ = new vmPathWarning(this, IDC_EDIT_PW6COMPARERITE);
  reference_.RecordTemplate(*this);
}

bool vmPenwrightDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmCfgWindow::Find(info); }

std::span<const vmCfgWindow::vmSettingControl> vmPenwrightDlg::SettingControls() const { return kShown; }

void vmPenwrightDlg::FillPage() {
  SetProgramText(IDC_EDIT_PW6COMPARERITE, settings.compareRite.Text());
  pathEdited_ = false;
  reference_.Record(*this);
}

void vmPenwrightDlg::StoreControls() {
  // An unedited path is not read back: the control may hold a cut copy of a longer stored path,
  // and storing that would shorten the setting.
  if (pathEdited_) settings.compareRite = ControlText(*this, IDC_EDIT_PW6COMPARERITE, kPathLength);
}

void vmPenwrightDlg::PathChanged() {
  pathWarning_->Follow();
  // The sign follows the program's own text too, so only the marking as modified comes after this
  // test.
  if (IsProgramText()) return;
  isModified = true;
  pathEdited_ = true;
}

void vmPenwrightDlg::CmBrowse() {
  fileData.ClearFileName();
  fileData.title = kBrowseTitle;
  if (!BrowseInto(*this, fileData, IDC_EDIT_PW6COMPARERITE)) return;
  isModified = true;
  settings.compareRite.Assign(fileData.FileName());
}

void vmPenwrightDlg::LayoutControls() {
  const TSize d = reference_.Advance(*this);
  // Only the width difference is used: when the page grows by 40, the button moves 40 to the right
  // while the group box and the edit control widen by 40.
  if (d == TSize{}) return;
  ShiftControl(*this, IDC_BROWSE, d.cx, 0);
  ShiftControl(*this, IDC_GRP_DOCCOMPARE, 0, 0, d.cx, 0);
  ShiftControl(*this, IDC_EDIT_PW6COMPARERITE, 0, 0, d.cx, 0);
  pathWarning_->Follow();
  Invalidate(true);
}

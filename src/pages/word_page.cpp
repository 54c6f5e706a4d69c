/*
 * Carries the document type, header/footer and normal-template choices between the settings group
 * and the page's controls. FillPage turns the stored words into ticks and StoreControls turns the
 * ticks back into words, while clicks in between only mark the page modified and switch the path
 * controls on or off. The path is handled apart: it is written back only if PathChanged saw an
 * edit by the user.
 */
#include "pages/word_page.h"

#include "pages/page_controls.h"
#include "pages/path_warning.h"
#include "platform/base/response_table.h"
#include "platform/controls/edit.h"
#include "resources/ids.h"
#include "settings/settings_keys.h"

using namespace ids;

namespace {

// These two tests let one table row serve a group of buttons; the handler gets the id of the one
// clicked.
bool IsPlacement(int id) { return id == IDC_RADIO_HEADER || id == IDC_RADIO_FOOTER || id == IDC_RADIO_NEITHER; }
bool IsOption(int id) { return id == IDC_CHK_USEDOCTYPE || id == IDC_CHK_SAVENORMAL; }

using Page = vmWord6Dlg;
using R = TResponseRow<Page>;
constexpr R kResponses[] = {
    R::Command(IDC_BROWSE, &Page::CmBrowse),
    R::Notify(IDC_EDIT_WORDFILE, EN_CHANGE, &Page::PathChanged),
    R::CommandIn(&IsPlacement, &Page::CmPlacement),
    R::CommandIn(&IsOption, &Page::CmOption),
};

using vm_keys::kHeaderFooter;
// The three radio buttons share one setting, so a lookup from the setting to its control is
// ambiguous; Reveal settles it.
constexpr vmCfgWindow::vmSettingControl kShown[] = {
    {IDC_CHK_USEDOCTYPE, vm_keys::kUseDocType}, {IDC_RADIO_HEADER, kHeaderFooter},
    {IDC_RADIO_FOOTER, kHeaderFooter},          {IDC_RADIO_NEITHER, kHeaderFooter},
    {IDC_EDIT_WORDFILE, vm_keys::kHeaderFooterPath}, {IDC_CHK_SAVENORMAL, vm_keys::kSaveNormal},
};

constexpr const char* kWordFilter = "Word Files (*.DOC)|*.DOC|";
constexpr const char* kBrowseTitle = "Find Document";
// Not "NO": what the host reads as an unticked document type.
constexpr const char* kDocTypeOff = FixedSetting(vm_keys::kUseDocType).noWord;

}  // namespace

vmWord6Dlg::vmWord6Dlg(TWindow* parent, vmWordSettings& settings, TModule* module)
    : vmCfgWindow(parent, IDD_MSWORD, module), settings(settings),
      fileData(OFN_FILEMUSTEXIST, kWordFilter, nullptr, nullptr, 1, kPathLength + 1) {
  new TEdit(this, IDC_EDIT_WORDFILE, kPathLength);
  pathWarning_ = new vmPathWarning(this, IDC_EDIT_WORDFILE);
  reference_.RecordTemplate(*this);
}

bool vmWord6Dlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmCfgWindow::Find(info); }

std::span<const vmCfgWindow::vmSettingControl> vmWord6Dlg::SettingControls() const { return kShown; }

// Swaps the given control for the radio button that is ticked, so the current choice is the one
// revealed. Other settings pass through unchanged, and so does the given control if no button is
// ticked.
void vmWord6Dlg::Reveal(const vmFixedSetting* setting, int control) {
  if (setting == &FixedSetting(kHeaderFooter))
    for (const int radio : {IDC_RADIO_HEADER, IDC_RADIO_FOOTER, IDC_RADIO_NEITHER})
      if (IsTicked(*this, radio)) control = radio;
  vmCfgWindow::Reveal(setting, control);
}

// Switches the label, the edit control and the button together; the text itself is untouched, so
// choosing Neither and then Header again brings back the same path.
void vmWord6Dlg::EnablePath(bool enable) {
  for (const int id : {IDC_LBL_WORDFILE, IDC_EDIT_WORDFILE, IDC_BROWSE}) EnableControl(*this, id, enable);
  // A path that neither a header nor a footer uses is not warned about.
  pathWarning_->Follow();
}

void vmWord6Dlg::FillPage() {
  SetTicked(*this, IDC_CHK_USEDOCTYPE, settings.useDocType == vm_keys::kYes);
  // Exactly one button ends up ticked. A stored value that is neither the footer nor the header
  // word shows as Neither, and StoreControls then writes it as kNeither.
  const bool footer = settings.headerFooter == vm_keys::kFooter;
  const bool header = !footer && settings.headerFooter == vm_keys::kHeader;
  SetTicked(*this, IDC_RADIO_HEADER, header);
  SetTicked(*this, IDC_RADIO_FOOTER, footer);
  SetTicked(*this, IDC_RADIO_NEITHER, !header && !footer);
  EnablePath(header || footer);
  SetProgramText(IDC_EDIT_WORDFILE, settings.headerFooterPath.Text());
  // Cleared after the text is set, so that filling the page does not count as an edit.
  pathEdited_ = false;
  SetTicked(*this, IDC_CHK_SAVENORMAL, settings.saveNormal == vm_keys::kYes);
  reference_.Record(*this);
}

void vmWord6Dlg::StoreControls() {
  // The two check boxes store different words when unticked: this one kDocTypeOff, the
  // normal-template one kNo.
  StoreTicked(*this, IDC_CHK_USEDOCTYPE, settings.useDocType, vm_keys::kYes, kDocTypeOff);
  if (IsTicked(*this, IDC_RADIO_HEADER))
    settings.headerFooter.Assign(vm_keys::kHeader);
  else if (IsTicked(*this, IDC_RADIO_FOOTER))
    settings.headerFooter.Assign(vm_keys::kFooter);
  else
    settings.headerFooter.Assign(vm_keys::kNeither);
  // This does not depend on the placement: a path edited before Neither was chosen is still
  // stored.
  if (pathEdited_) settings.headerFooterPath = ControlText(*this, IDC_EDIT_WORDFILE, kPathLength);
  StoreTicked(*this, IDC_CHK_SAVENORMAL, settings.saveNormal, vm_keys::kYes, vm_keys::kNo);
}

void vmWord6Dlg::PathChanged() {
  pathWarning_->Follow();
  if (IsProgramText()) return;
  isModified = true;
  pathEdited_ = true;
}

void vmWord6Dlg::CmPlacement(int id) {
  // Moving between Header and Footer leaves the path controls enabled; only Neither disables them.
  EnablePath(id != IDC_RADIO_NEITHER);
  isModified = true;
}

void vmWord6Dlg::CmOption(int) { isModified = true; }

void vmWord6Dlg::CmBrowse() {
  fileData.ClearFileName();
  fileData.title = kBrowseTitle;
  if (BrowseInto(*this, fileData, IDC_EDIT_WORDFILE)) isModified = true;
}

void vmWord6Dlg::LayoutControls() {
  const TSize d = reference_.Advance(*this);
  // With no change in size there is nothing to move, and the repaint of the whole page is spared.
  if (d == TSize{}) return;
  ShiftControl(*this, IDC_BROWSE, d.cx, 0);
  ShiftControl(*this, IDC_EDIT_WORDFILE, 0, 0, d.cx, 0);
  ShiftControl(*this, IDC_GRP_WORDHF, 0, 0, d.cx, 0);
  pathWarning_->Follow();
  Invalidate(true);
}

#include "shell/int_cfg_client.h"

#include <algorithm>

#include "pages/app_table_page.h"
#include "pages/dialog_boxes_page.h"
#include "pages/general_page.h"
#include "pages/penwright5_page.h"
#include "pages/penwright6_page.h"
#include "pages/word_page.h"
#include "platform/controls/radio_button.h"
#include "platform/base/response_table.h"
#include "resources/ids.h"
#include "title/title_bars_page.h"

namespace {

using R = TResponseRow<vmIntCfgClient>;
constexpr R kResponses[] = {
    R::Command(ids::CM_PAGE_DIALOG, &vmIntCfgClient::CmDialogBoxes),
    R::Command(ids::CM_PAGE_TITLE, &vmIntCfgClient::CmTitleBars),
    R::Command(ids::CM_PAGE_PW60, &vmIntCfgClient::CmPenwright6),
    R::Command(ids::CM_PAGE_MSWORD, &vmIntCfgClient::CmWord),
    R::Command(ids::CM_PAGE_GENERAL, &vmIntCfgClient::CmGeneral),
    R::Command(ids::CM_PAGE_PW5X, &vmIntCfgClient::CmPenwright5),
    R::Command(ids::CM_PAGE_APPTABLE, &vmIntCfgClient::CmAppTable),
    R::Command(ids::CM_PAGE_NEXT, &vmIntCfgClient::CmNextPage),
    R::Command(ids::CM_PAGE_PREVIOUS, &vmIntCfgClient::CmPreviousPage),
};

// The page commands in the tool box's order.
constexpr int kToolBoxOrder[] = {ids::CM_PAGE_DIALOG, ids::CM_PAGE_TITLE,  ids::CM_PAGE_GENERAL, ids::CM_PAGE_APPTABLE,
                                 ids::CM_PAGE_MSWORD, ids::CM_PAGE_PW60,   ids::CM_PAGE_PW5X};

bool IsTicked(const TWindow& page, int id) {
  const auto* radio = dynamic_cast<const TRadioButton*>(page.ChildWithId(id));
  return radio && radio->GetCheck() == BF_CHECKED;
}

}  // namespace

vmIntCfgClient::vmIntCfgClient(TWindow* parent, const char* title, TModule* module)
    : vmCfgClient(parent, title, module) {
  Attr.Style &= ~(WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
  dialogBoxesPage = new vmConfigDialogDlg(this, module);
  titleBarsPage = new vmConfigTitleDlg(this, module);
  penwright5Page = new vmPenwright5Dlg(this, module);
  generalPage = new vmGeneralDlg(this, module);
  wordPage = new vmWord6Dlg(this, module);
  penwright6Page = new vmPenwrightDlg(this, module);
  appTablePage = new vmOpenActionDlg(this, module);
  CreatePagesInWindowOrder();
}

bool vmIntCfgClient::Find(TEventInfo& info) {
  return FindResponse(kResponses, info) || vmCfgClient::Find(info);
}

void vmIntCfgClient::CreatePagesInWindowOrder() {
  // The children's windows are created in the order of the child list; the
  // pages' windows come in this order, whatever order the objects were made.
  const TWindow* order[] = {titleBarsPage, penwright6Page, wordPage, generalPage,
                            penwright5Page, dialogBoxesPage, appTablePage};
  std::stable_sort(children_.begin(), children_.end(), [&](TWindow* a, TWindow* b) {
    auto rank = [&](TWindow* w) { return std::find(std::begin(order), std::end(order), w) - std::begin(order); };
    return rank(a) < rank(b);
  });
}

vmCfgWindow& vmIntCfgClient::PageOf(vmSettingsGroup group) const {
  switch (group) {
    case vmSettingsGroup::DialogBoxes: return *dialogBoxesPage;
    case vmSettingsGroup::TitleBars: return *titleBarsPage;
    case vmSettingsGroup::General: return *generalPage;
    case vmSettingsGroup::Penwright6: return *penwright6Page;
    case vmSettingsGroup::Penwright5: return *penwright5Page;
    case vmSettingsGroup::Word: return *wordPage;
    case vmSettingsGroup::AppTable: return *appTablePage;
  }
  return *dialogBoxesPage;
}

vmSettingsRefs vmIntCfgClient::Settings() const {
  return {dialogBoxesPage->settings, titleBarsPage->settings, generalPage->settings, appTablePage->settings,
          wordPage->settings,        penwright6Page->settings, penwright5Page->settings};
}

int vmIntCfgClient::DialogBoxesFocusId() const {
  if (IsTicked(*dialogBoxesPage, ids::IDC_RADIO_SAVEASDLG)) return ids::IDC_RADIO_SAVEASDLG;
  if (IsTicked(*dialogBoxesPage, ids::IDC_RADIO_NEWDLG)) return ids::IDC_RADIO_NEWDLG;
  return ids::IDC_RADIO_OPENDLG;
}

void vmIntCfgClient::CmDialogBoxes() { ShowPage(*dialogBoxesPage, DialogBoxesFocusId()); }
void vmIntCfgClient::CmTitleBars() { ShowPage(*titleBarsPage, ids::IDC_FRAME_PROFILED); }
void vmIntCfgClient::CmPenwright6() { ShowPage(*penwright6Page, ids::IDC_EDIT_PW6COMPARERITE); }
void vmIntCfgClient::CmWord() { ShowPage(*wordPage, ids::IDC_CHK_USEDOCTYPE); }
void vmIntCfgClient::CmGeneral() { ShowPage(*generalPage, ids::IDC_CHK_AUTOLOAD); }
void vmIntCfgClient::CmPenwright5() { ShowPage(*penwright5Page, ids::IDC_EDIT_PW5COMPARERITE); }
void vmIntCfgClient::CmAppTable() { ShowPage(*appTablePage, ids::IDC_LIST_APPS); }

void vmIntCfgClient::CmNextPage() { ShowNeighbour(1); }
void vmIntCfgClient::CmPreviousPage() { ShowNeighbour(-1); }

void vmIntCfgClient::ShowNeighbour(int step) {
  const vmCfgWindow* order[] = {dialogBoxesPage, titleBarsPage, generalPage, appTablePage,
                                wordPage,        penwright6Page, penwright5Page};
  const auto* at = std::find(std::begin(order), std::end(order), currentPage);
  if (at == std::end(order)) return;
  const int n = int(std::size(order));
  const int next = (int(at - std::begin(order)) + step + n) % n;
  // As the page's own command, so that whatever follows a page command
  // (the tool box's pressed button) follows this too.
  SendMessage(WM_COMMAND, WPARAM(kToolBoxOrder[next]));
}

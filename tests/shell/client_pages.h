#pragma once
// The client's pages by their classes, for tests that work one page's own
// members. The program itself reaches them only as vmCfgWindow, by group.
#include "pages/app_table_page.h"
#include "pages/dialog_boxes_page.h"
#include "pages/general_page.h"
#include "pages/penwright5_page.h"
#include "pages/penwright6_page.h"
#include "pages/word_page.h"
#include "shell/int_cfg_client.h"
#include "settings/settings_catalog.h"
#include "title/title_bars_page.h"

#include <cctype>
#include <string>

// A page's name for the file of its picture: "Penwright 6.0" is penwright_6_0.
inline std::string PictureName(vmSettingsGroup group) {
  std::string name;
  for (const char c : std::string(PageName(group))) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += char(std::tolower(static_cast<unsigned char>(c)));
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  return name;
}

template <class Page>
Page* ClientPage(const vmIntCfgClient& client, vmSettingsGroup group) {
  return &dynamic_cast<Page&>(client.PageOf(group));
}

inline vmConfigDialogDlg* DialogBoxesPageOf(const vmIntCfgClient& c) {
  return ClientPage<vmConfigDialogDlg>(c, vmSettingsGroup::DialogBoxes);
}
inline vmConfigTitleDlg* TitleBarsPageOf(const vmIntCfgClient& c) {
  return ClientPage<vmConfigTitleDlg>(c, vmSettingsGroup::TitleBars);
}
inline vmGeneralDlg* GeneralPageOf(const vmIntCfgClient& c) {
  return ClientPage<vmGeneralDlg>(c, vmSettingsGroup::General);
}
inline vmOpenActionDlg* AppTablePageOf(const vmIntCfgClient& c) {
  return ClientPage<vmOpenActionDlg>(c, vmSettingsGroup::AppTable);
}
inline vmWord6Dlg* WordPageOf(const vmIntCfgClient& c) { return ClientPage<vmWord6Dlg>(c, vmSettingsGroup::Word); }
inline vmPenwrightDlg* Penwright6PageOf(const vmIntCfgClient& c) {
  return ClientPage<vmPenwrightDlg>(c, vmSettingsGroup::Penwright6);
}
inline vmPenwright5Dlg* Penwright5PageOf(const vmIntCfgClient& c) {
  return ClientPage<vmPenwright5Dlg>(c, vmSettingsGroup::Penwright5);
}

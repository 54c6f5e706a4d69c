#pragma once
// The client window of this program: makes the seven configuration pages at
// its construction, creates their windows with its own, and shows them on the
// page commands (25001 Dialog Boxes, 25000 Title Bars, 24002 Penwright 6.0,
// 24003 MS Word, 24004 General, 24005 Penwright 5.x, 24600 Application Table).
#include "settings/settings.h"
#include "settings/settings_group.h"
#include "shell/cfg_client.h"

class vmCfgWindow;
class vmConfigDialogDlg;
class vmConfigTitleDlg;
class vmGeneralDlg;
class vmOpenActionDlg;
class vmPenwright5Dlg;
class vmPenwrightDlg;
class vmWord6Dlg;

class vmIntCfgClient : public vmCfgClient {
 public:
  vmIntCfgClient(TWindow* parent, const char* title, TModule* module);

  bool Find(TEventInfo& info) override;

  // The page commands' handlers.
  void CmDialogBoxes();
  void CmTitleBars();
  void CmPenwright6();
  void CmWord();
  void CmGeneral();
  void CmPenwright5();
  void CmAppTable();
  // The page after (before) the one in front, in the tool box's order,
  // round from the last to the first; nothing before any page is shown.
  void CmNextPage();
  void CmPreviousPage();

  // The page that holds a group of settings.
  vmCfgWindow& PageOf(vmSettingsGroup group) const;
  // Every group of settings, where the pages hold them.
  vmSettingsRefs Settings() const;

  // Owned as child windows: destroyed with the client.
  vmConfigDialogDlg* dialogBoxesPage = nullptr;
  vmConfigTitleDlg* titleBarsPage = nullptr;
  vmPenwright5Dlg* penwright5Page = nullptr;
  vmGeneralDlg* generalPage = nullptr;
  vmWord6Dlg* wordPage = nullptr;
  vmPenwrightDlg* penwright6Page = nullptr;
  vmOpenActionDlg* appTablePage = nullptr;

 private:
  void CreatePagesInWindowOrder();
  // The Dialog Boxes page's focus goes to its ticked dialog-kind radio button.
  int DialogBoxesFocusId() const;
  void ShowNeighbour(int step);
};

#pragma once
// The client window of this program: makes the configuration pages at its
// construction (in the order their windows are to be made), creates their
// windows with its own, and shows a page on its command. The pages and their
// commands come from the page table (shell/page_table.h).
#include <array>

#include "settings/settings_groups.h"
#include "shell/cfg_client.h"

class vmCfgWindow;

class vmIntCfgClient : public vmCfgClient {
 public:
  // settings: the settings model's, each page showing its group of them.
  vmIntCfgClient(TWindow* parent, const char* title, vmSettings& settings, TModule* module);

  bool Find(TEventInfo& info) override;

  // The page commands' handler: shows the page of command.
  void CmPage(int command);
  // Shows the Dialog Boxes page, as start-up and Open do after a load.
  void CmDialogBoxes();
  // The page after (before) the one in front, in the tool box's order,
  // round from the last to the first; nothing before any page is shown.
  void CmNextPage();
  void CmPreviousPage();

  // The page that shows a group of settings.
  vmCfgWindow& PageOf(vmSettingsGroup group) const;

 private:
  void ShowNeighbour(int step);
  // By group; owned as child windows, destroyed with the client.
  std::array<vmCfgWindow*, kSettingsGroups.size()> pages_{};
};

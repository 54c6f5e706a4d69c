#include "shell/find_items.h"

#include <optional>

#include "pages/cfg_window.h"
#include "pages/page_controls.h"
#include "platform/base/program_directories.h"
#include "platform/modal/help_file.h"
#include "resources/ids.h"
#include "settings/settings_model.h"
#include "shell/context_help.h"
#include "shell/int_cfg_client.h"
#include "shell/page_table.h"

namespace {

// The help file the help engine shows; none when it cannot be read, and the
// settings are found by their names and keys alone.
std::optional<THelpFile> HelpFile() {
  const std::string path = FindDataFile(vmContextHelp::kHelpFile);
  return path.empty() ? std::nullopt : THelpFile::Load(path);
}

}  // namespace

std::vector<vmFindItem> FindItemsOf(const vmIntCfgClient& pages, const vmSettingsModel& model) {
  const std::optional<THelpFile> help = HelpFile();
  std::vector<vmFindItem> items;
  for (const vmPageRow& row : PageRows()) {
    const vmCfgWindow& page = pages.PageOf(row.group);
    const std::string pageName = SpokenLabel(page.GetText());
    // A page's topic has the page's command as its context number.
    const THelpTopic* topic = help ? help->Find(std::uintptr_t(row.command)) : nullptr;
    for (const vmCfgWindow::vmShownSetting& shown : page.ShownSettings()) {
      const std::string words = topic ? HelpWordsAbout(topic->paragraphs, shown.setting->key) : std::string();
      items.push_back({shown.label, pageName, row.group, shown.setting, shown.control, words});
    }
    if (row.group != vmSettingsGroup::AppTable) continue;
    for (const auto& entry : model.AppTable().Entries())
      items.push_back({entry->name.Text(), pageName, row.group, nullptr, ids::IDC_LIST_APPS, {}});
  }
  return items;
}

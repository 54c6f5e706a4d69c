#include "pages/general_page.h"

#include <array>

#include "pages/page_controls.h"
#include "platform/base/response_table.h"
#include "resources/ids.h"
#include "settings/settings_keys.h"

using namespace ids;

namespace {

// Each check box and the setting it shows.
struct Option {
  int id;
  vmStringI vmGeneralSettings::*setting;
  const char* key;
};
constexpr Option kOptions[] = {
    {IDC_CHK_AUTOLOAD, &vmGeneralSettings::autoLoad, vm_keys::kAutoLoad},
    {IDC_CHK_NONPROFILED, &vmGeneralSettings::nonProfiled, vm_keys::kOdmNonProfiled},
    {IDC_CHK_HOMEDEFAULT, &vmGeneralSettings::homeDefault, vm_keys::kDefaultHomeDs},
    {IDC_CHK_ONOFFMESSAGE, &vmGeneralSettings::onOffMessage, vm_keys::kOnOffMessage},
};
constexpr auto kShown = [] {
  std::array<vmCfgWindow::vmSettingControl, std::size(kOptions)> shown{};
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = {kOptions[i].id, kOptions[i].key};
  return shown;
}();

// Lets one response row serve the whole table: a box added to kOptions needs no row of its own.
bool IsOption(int id) {
  for (const Option& option : kOptions)
    if (option.id == id) return true;
  return false;
}

using R = TResponseRow<vmGeneralDlg>;
constexpr R kResponses[] = {
    R::CommandIn(&IsOption, &vmGeneralDlg::CmOption),
};

}  // namespace

vmGeneralDlg::vmGeneralDlg(TWindow* parent, vmGeneralSettings& settings, TModule* module) : vmCfgWindow(parent, IDD_GENERAL, module), settings(settings) {}

bool vmGeneralDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmCfgWindow::Find(info); }

void vmGeneralDlg::CmOption(int) { isModified = true; }

std::span<const vmCfgWindow::vmSettingControl> vmGeneralDlg::SettingControls() const { return kShown; }

void vmGeneralDlg::FillPage() {
  for (const Option& option : kOptions) SetTicked(*this, option.id, settings.*option.setting == vm_keys::kYes);
}

void vmGeneralDlg::StoreControls() {
  for (const Option& option : kOptions)
    StoreTicked(*this, option.id, settings.*option.setting, vm_keys::kYes, vm_keys::kNo);
}

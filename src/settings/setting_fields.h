#pragma once
// Where each fixed setting of the catalog lives in the groups of a
// vmSettingsRefs, so that what goes through the catalog setting by setting
// (the load, the refresh of the pages after a save) reaches its value.
// Standard library only.
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "settings/settings_catalog.h"

// The setting's value as the saver writes it (a mask as a signed decimal).
std::string SettingValue(const vmSettingsRefs& settings, const vmFixedSetting& setting);
// Puts value, read as the loader reads the setting, into its field.
void SetSettingValue(const vmSettingsRefs& settings, const vmFixedSetting& setting, std::string_view value);

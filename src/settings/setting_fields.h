#pragma once
// A fixed setting's value in the fields of a vmSettings, reached through the
// group table (settings_groups.h), so that what goes through the catalog
// setting by setting (the load, the save, the model) reaches its value.
// Standard library only.
#include <string>
#include <string_view>

#include "settings/settings_catalog.h"
#include "settings/settings_groups.h"

// The setting's value as the saver writes it (a mask as a signed decimal).
std::string SettingValue(const vmSettings& settings, const vmFixedSetting& setting);
// Puts value, read as the loader reads the setting, into its field.
void SetSettingValue(vmSettings& settings, const vmFixedSetting& setting, std::string_view value);

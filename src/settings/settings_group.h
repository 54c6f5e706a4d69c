#pragma once
// The seven groups of settings, one per page, in the one order in which the
// loader reads a file and the saver writes it back.
#include <array>

enum class vmSettingsGroup { DialogBoxes, TitleBars, General, Penwright6, Penwright5, Word, AppTable };

inline constexpr std::array<vmSettingsGroup, 7> kSettingsGroups = {
    vmSettingsGroup::DialogBoxes, vmSettingsGroup::TitleBars, vmSettingsGroup::General,
    vmSettingsGroup::Penwright6,  vmSettingsGroup::Penwright5, vmSettingsGroup::Word,
    vmSettingsGroup::AppTable,
};

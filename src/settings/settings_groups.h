#pragma once
// The groups of settings, one per page, each named here once: the group
// table. A row gives the group's place in the order in which the loader
// reads a file and the saver writes it, its page's name, its fixed settings
// (by key, in the order the saver writes them) with the field in vmSettings
// that holds each, and the steps that load and save what it holds beyond
// them. Everything that goes through the groups one by one reads this table:
// the load and the save, the settings model, the catalog (a setting's group),
// the page table (a page's group), the command line's show. Standard library
// only.
//
// A setting's section, default, value form and limit are the catalog's
// (settings_catalog.h), which refuses to build unless each of its settings
// lies in exactly one group here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "settings/app_table_settings.h"
#include "settings/dialog_boxes_settings.h"
#include "settings/general_settings.h"
#include "settings/penwright5_settings.h"
#include "settings/penwright6_settings.h"
#include "settings/settings_keys.h"
#include "settings/title_bars_settings.h"
#include "settings/word_settings.h"

#include <vector>

class vmLoadedSettings;
struct vmPlannedWrite;

enum class vmSettingsGroup { DialogBoxes, TitleBars, General, Penwright6, Penwright5, Word, AppTable };

// Every setting of one settings file, by group. The settings model owns one;
// each page refers to its group in it.
struct vmSettings {
  vmDialogBoxesSettings dialogBoxes;
  vmTitleBarsSettings titleBars;
  vmGeneralSettings general;
  vmPenwright6Settings penwright6;
  vmPenwright5Settings penwright5;
  vmWordSettings word;
  vmAppTableSettings appTable;
};

// Where a fixed setting's value lives: a text, or a mask.
struct vmSettingField {
  vmString* text = nullptr;
  std::int16_t* mask = nullptr;
};

// A fixed setting of a group: its key, and how to reach its field.
struct vmGroupSetting {
  const char* key;
  vmSettingField (*field)(vmSettings& settings);
};

// Fills buffer (size bytes) with host text number; may leave it empty.
using vmHostTextSource = std::function<void(int number, char* buffer, int size)>;

struct vmSettingsGroupRow {
  vmSettingsGroup group;
  const char* pageName;  // the page's caption, for grouping settings as the editor shows them
  std::span<const vmGroupSetting> settings;
  // What the group holds beyond its fixed settings: after they are read, load
  // takes it from what the file holds; after their writes, save adds the
  // writes it needs (settings_file.h).
  void (*load)(const vmLoadedSettings& read, vmSettings& settings, const vmHostTextSource& hostTexts) = nullptr;
  void (*save)(const char* file, const vmSettings& settings, const vmLoadedSettings& loaded,
               std::vector<vmPlannedWrite>& writes) = nullptr;
};

// The steps beyond the fixed settings (settings_file.cpp). The Penwright 5.x
// events take their names from host texts, which are never stored; the
// application table is its own section.
void LoadEventNames(const vmLoadedSettings& read, vmSettings& settings, const vmHostTextSource& hostTexts);
void LoadAppTableGroup(const vmLoadedSettings& read, vmSettings& settings, const vmHostTextSource& hostTexts);
void AppTableGroupWrites(const char* file, const vmSettings& settings, const vmLoadedSettings& loaded,
                         std::vector<vmPlannedWrite>& writes);

namespace vm_groups {

using G = vmSettingsGroup;
using namespace vm_keys;

template <auto group, auto member>
vmSettingField Text(vmSettings& s) {
  return {&(s.*group.*member)};
}
template <auto group, auto member>
vmSettingField Mask(vmSettings& s) {
  return {nullptr, &(s.*group.*member)};
}
template <std::size_t k>
vmSettingField MacroFile(vmSettings& s) {
  return {&s.penwright5.events[k].macroFile};
}

inline constexpr vmGroupSetting kDialogBoxes[] = {
    {kOpenButtons, Mask<&vmSettings::dialogBoxes, &vmDialogBoxesSettings::openMask>},
    {kNewButtons, Mask<&vmSettings::dialogBoxes, &vmDialogBoxesSettings::newMask>},
    {kSaveAsButtons, Mask<&vmSettings::dialogBoxes, &vmDialogBoxesSettings::saveAsMask>},
};
inline constexpr vmGroupSetting kTitleBars[] = {
    {kTitleProfiled, Text<&vmSettings::titleBars, &vmTitleBarsSettings::profiled>},
    {kTitleNonProfiled, Text<&vmSettings::titleBars, &vmTitleBarsSettings::nonProfiled>},
};
// Written in another order than the catalog reads them; the file's keys keep
// their places either way, only missing ones are appended in this order.
inline constexpr vmGroupSetting kGeneral[] = {
    {kAutoLoad, Text<&vmSettings::general, &vmGeneralSettings::autoLoad>},
    {kDefaultHomeDs, Text<&vmSettings::general, &vmGeneralSettings::homeDefault>},
    {kOdmNonProfiled, Text<&vmSettings::general, &vmGeneralSettings::nonProfiled>},
    {kOnOffMessage, Text<&vmSettings::general, &vmGeneralSettings::onOffMessage>},
};
inline constexpr vmGroupSetting kPenwright6[] = {
    {kCompareRite, Text<&vmSettings::penwright6, &vmPenwright6Settings::compareRite>},
};
// DocCompare, then each event's macro file in the order of kMacroEventKeys.
inline constexpr auto kPenwright5 = [] {
  std::array<vmGroupSetting, 1 + kMacroEventKeys.size()> settings{};
  settings[0] = {kDocCompare, Text<&vmSettings::penwright5, &vmPenwright5Settings::docCompare>};
  [&]<std::size_t... k>(std::index_sequence<k...>) {
    ((settings[1 + k] = {kMacroEventKeys[k], MacroFile<k>}), ...);
  }(std::make_index_sequence<kMacroEventKeys.size()>());
  return settings;
}();
inline constexpr vmGroupSetting kWord[] = {
    {kUseDocType, Text<&vmSettings::word, &vmWordSettings::useDocType>},
    {kHeaderFooterPath, Text<&vmSettings::word, &vmWordSettings::headerFooterPath>},
    {kHeaderFooter, Text<&vmSettings::word, &vmWordSettings::headerFooter>},
    {kSaveNormal, Text<&vmSettings::word, &vmWordSettings::saveNormal>},
};

// In the order of the load and the save.
inline constexpr vmSettingsGroupRow kRows[] = {
    {G::DialogBoxes, "Dialog Boxes", kDialogBoxes},
    {G::TitleBars, "Title Bars", kTitleBars},
    {G::General, "General", kGeneral},
    {G::Penwright6, "Penwright 6.0", kPenwright6},
    {G::Penwright5, "Penwright 5.x", kPenwright5, &LoadEventNames},
    {G::Word, "MS Word", kWord},
    {G::AppTable, "Application Table", {}, &LoadAppTableGroup, &AppTableGroupWrites},
};

constexpr bool EachGroupOnceAtItsPlace() {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<std::size_t>(kRows[i].group) != i) return false;
  return true;
}
static_assert(EachGroupOnceAtItsPlace(), "the rows follow the groups' enumeration, each once");

}  // namespace vm_groups

inline constexpr std::span<const vmSettingsGroupRow> kSettingsGroupRows = vm_groups::kRows;

// The groups in the order of the load and the save.
inline constexpr auto kSettingsGroups = [] {
  std::array<vmSettingsGroup, std::size(vm_groups::kRows)> groups{};
  for (std::size_t i = 0; i < groups.size(); ++i) groups[i] = vm_groups::kRows[i].group;
  return groups;
}();

constexpr const vmSettingsGroupRow& GroupRow(vmSettingsGroup group) {
  return vm_groups::kRows[static_cast<std::size_t>(group)];
}

// The page's caption, for grouping settings as the editor shows them.
constexpr const char* PageName(vmSettingsGroup group) { return GroupRow(group).pageName; }

// The group that holds the fixed setting of key; at compile time a key no
// group holds does not build.
constexpr vmSettingsGroup GroupOfKey(std::string_view key) {
  for (const vmSettingsGroupRow& row : vm_groups::kRows)
    for (const vmGroupSetting& setting : row.settings)
      if (key == setting.key) return row.group;
  throw "no group holds this key";
}

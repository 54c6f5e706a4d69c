#include "settings/setting_fields.h"

#include <array>
#include <cstdint>

using namespace vm_keys;

namespace {

// A setting's field: a text, or a mask.
struct Field {
  vmString* text = nullptr;
  std::int16_t* mask = nullptr;
};
using FieldOf = Field (*)(const vmSettingsRefs&);

struct Row {
  const char* key;
  FieldOf field;
};

template <std::size_t K>
Field Macro(const vmSettingsRefs& s) {
  return {&s.penwright5.events[K].macroFile};
}

// In the catalog's order, which the check below holds it to.
constexpr Row kRows[] = {
    {kOpenButtons, [](const vmSettingsRefs& s) { return Field{nullptr, &s.dialogBoxes.openMask}; }},
    {kNewButtons, [](const vmSettingsRefs& s) { return Field{nullptr, &s.dialogBoxes.newMask}; }},
    {kSaveAsButtons, [](const vmSettingsRefs& s) { return Field{nullptr, &s.dialogBoxes.saveAsMask}; }},
    {kTitleProfiled, [](const vmSettingsRefs& s) { return Field{&s.titleBars.profiled}; }},
    {kTitleNonProfiled, [](const vmSettingsRefs& s) { return Field{&s.titleBars.nonProfiled}; }},
    {kAutoLoad, [](const vmSettingsRefs& s) { return Field{&s.general.autoLoad}; }},
    {kOdmNonProfiled, [](const vmSettingsRefs& s) { return Field{&s.general.nonProfiled}; }},
    {kDefaultHomeDs, [](const vmSettingsRefs& s) { return Field{&s.general.homeDefault}; }},
    {kOnOffMessage, [](const vmSettingsRefs& s) { return Field{&s.general.onOffMessage}; }},
    {kCompareRite, [](const vmSettingsRefs& s) { return Field{&s.penwright6.compareRite}; }},
    {kDocCompare, [](const vmSettingsRefs& s) { return Field{&s.penwright5.docCompare}; }},
    {kMacroEventKeys[0], Macro<0>},
    {kMacroEventKeys[1], Macro<1>},
    {kMacroEventKeys[2], Macro<2>},
    {kMacroEventKeys[3], Macro<3>},
    {kMacroEventKeys[4], Macro<4>},
    {kMacroEventKeys[5], Macro<5>},
    {kMacroEventKeys[6], Macro<6>},
    {kMacroEventKeys[7], Macro<7>},
    {kMacroEventKeys[8], Macro<8>},
    {kMacroEventKeys[9], Macro<9>},
    {kMacroEventKeys[10], Macro<10>},
    {kMacroEventKeys[11], Macro<11>},
    {kUseDocType, [](const vmSettingsRefs& s) { return Field{&s.word.useDocType}; }},
    {kHeaderFooterPath, [](const vmSettingsRefs& s) { return Field{&s.word.headerFooterPath}; }},
    {kHeaderFooter, [](const vmSettingsRefs& s) { return Field{&s.word.headerFooter}; }},
    {kSaveNormal, [](const vmSettingsRefs& s) { return Field{&s.word.saveNormal}; }},
};

constexpr bool RowsFollowTheCatalog() {
  if (std::size(kRows) != kFixedSettings.size()) return false;
  for (std::size_t i = 0; i < kFixedSettings.size(); ++i)
    if (std::string_view(kRows[i].key) != kFixedSettings[i].key) return false;
  return true;
}
static_assert(RowsFollowTheCatalog(), "every fixed setting has its field, in the catalog's order");

Field FieldOfSetting(const vmSettingsRefs& settings, const vmFixedSetting& setting) {
  return kRows[IndexOfSetting(setting)].field(settings);
}

}  // namespace

std::string SettingValue(const vmSettingsRefs& settings, const vmFixedSetting& setting) {
  const Field field = FieldOfSetting(settings, setting);
  return field.mask ? std::to_string(*field.mask) : std::string(field.text->Text());
}

void SetSettingValue(const vmSettingsRefs& settings, const vmFixedSetting& setting, std::string_view value) {
  const Field field = FieldOfSetting(settings, setting);
  if (field.mask)
    *field.mask = MaskNumber(value);
  else
    field.text->Assign(std::string(value).c_str());
}

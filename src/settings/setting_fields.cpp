/*
 * Maps a catalog setting to its place in a vmSettings through a table built at compile time from
 * the group rows, so that reading and writing a value share one lookup by IndexOfSetting.
 */
#include "settings/setting_fields.h"

#include <array>

namespace {

// Each catalog setting's field, in the catalog's order.
constexpr auto kFields = [] {
  std::array<vmSettingField (*)(vmSettings&), kFixedSettings.size()> fields{};
  // Rows are matched by key alone, without the section, so a key must be unique in the whole
  // catalog.
  for (const vmSettingsGroupRow& row : kSettingsGroupRows)
    for (const vmGroupSetting& member : row.settings)
      for (std::size_t i = 0; i < kFixedSettings.size(); ++i)
        if (std::string_view(kFixedSettings[i].key) == member.key) fields[i] = member.field;
  return fields;
}();

vmSettingField FieldOf(const vmSettings& settings, const vmFixedSetting& setting) {
  // The fields are the settings' own; reading one changes nothing.
  return kFields[IndexOfSetting(setting)](const_cast<vmSettings&>(settings));
}

}  // namespace

std::string SettingValue(const vmSettings& settings, const vmFixedSetting& setting) {
  const vmSettingField field = FieldOf(settings, setting);
  return field.mask ? std::to_string(*field.mask) : std::string(field.text->Text());
}

void SetSettingValue(vmSettings& settings, const vmFixedSetting& setting, std::string_view value) {
  const vmSettingField field = FieldOf(settings, setting);
  // A field without a mask pointer is taken as text.
  if (field.mask)
    *field.mask = MaskNumber(value);
  else
    field.text->Assign(std::string(value).c_str());
}

/*
 * Parses the stored template into a row and joins the pieces from left to right, replacing each
 * code through ShownValue; with no fields it skips parsing.
 */
#include "settings/title_preview.h"

#include <algorithm>

namespace {

// A sample with an empty value counts as no sample, so the search goes on past it.
std::string ShownValue(const vmTemplateItem& code, std::span<const vmFieldSample> samples) {
  const auto sample = std::find_if(samples.begin(), samples.end(), [&](const vmFieldSample& s) {
    return s.code == code.text && !s.value.empty();
  });
  return sample != samples.end() ? sample->value : code.name;
}

}  // namespace

std::string TitlePreview(std::string_view storedTemplate, std::span<const vmTemplateField> fields,
                         std::span<const vmFieldSample> samples) {
  if (fields.empty()) return std::string(storedTemplate);
  std::string title;
  for (const vmTemplateItem& item : ParseTitleTemplate(storedTemplate, fields))
    title += item.IsCode() ? ShownValue(item, samples) : item.text;
  return title;
}

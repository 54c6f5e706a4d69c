#pragma once
// The window title the host builds from a title template for a sample
// document, for showing beside the template while it is edited. The
// template is read in its stored form with the syntax of title_template.h,
// so the preview shows exactly what the settings file will hold: literal
// text as it reads back, each field code by its field's sample value, or by
// its display name where the host gives no sample. Standard library only.
#include <span>
#include <string>
#include <string_view>

#include "settings/title_template.h"

// A sample value of one field, named by the field's code.
struct vmFieldSample {
  std::string code;
  std::string value;
};

// With no fields the template is shown as it is written: no code can be
// told from its text then, and the save keeps it so.
std::string TitlePreview(std::string_view storedTemplate, std::span<const vmTemplateField> fields,
                         std::span<const vmFieldSample> samples);

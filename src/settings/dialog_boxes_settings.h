#pragma once
// Settings of the Dialog Boxes page: the button masks of the host's Open, New
// and Save As dialogs; -1 means every button.
#include <cstdint>

struct vmDialogBoxesSettings {
  std::int16_t openMask = -1;
  std::int16_t newMask = -1;
  std::int16_t saveAsMask = -1;
};

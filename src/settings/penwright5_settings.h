#pragma once
// Settings of the Penwright 5.x page: the comparison program and the macro
// events, one per key of kMacroEventKeys (settings_keys.h), in that order.
#include <array>
#include <cstdint>

#include "settings/macro_item.h"
#include "settings/settings_keys.h"
#include "settings/vm_string_i.h"

struct vmPenwright5Settings {
  static constexpr int kEventCount = int(vm_keys::kMacroEventKeys.size());

  vmStringI docCompare;          // DocCompare
  std::int16_t eventCount = 0;   // kEventCount once loaded
  std::array<vmMacroItem, kEventCount> events;
};

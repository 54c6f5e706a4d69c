#pragma once
// Settings of the Penwright 5.x page: the comparison program and the twelve
// macro events, in the order of kMacroEventKeys (settings_keys.h).
#include <array>
#include <cstdint>

#include "settings/macro_item.h"
#include "settings/vm_string_i.h"

struct vmPenwright5Settings {
  static constexpr int kEventCount = 12;

  vmStringI docCompare;          // DocCompare
  std::int16_t eventCount = 0;   // kEventCount once loaded
  std::array<vmMacroItem, kEventCount> events;
};

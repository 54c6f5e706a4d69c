#pragma once
// The record of the settings file being edited.
#include <cstdint>

#include "settings/vm_string.h"

class vmConfiguration {
 public:
  static constexpr std::int16_t kFileOpen = 1;  // bit 0 of status

  vmConfiguration() = default;
  explicit vmConfiguration(const vmString& name);

  bool IsFileOpen() const { return (status & kFileOpen) != 0; }

  std::int16_t status = 0;
  vmString fileName;  // as named by the user or the start-up, not normalised
};

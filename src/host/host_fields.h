#pragma once
// The fields the host can put into a window title, from its texts: from
// number 3500 on, a description and then its code (% and one to three
// characters), pair after pair, up to an empty text or the end marker
// "%%%%%%%%%%". Standard library only.
#include <string>
#include <vector>

#include "host/host_binding.h"

struct vmHostField {
  std::string description;
  std::string code;
};

inline constexpr int kFirstFieldText = 3500;
inline constexpr const char* kFieldListEnd = "%%%%%%%%%%";

// Empty when the host delivers no field list.
std::vector<vmHostField> HostFields(const vmHostBinding& host);

#pragma once
// The fields the host can put into a window title, from its texts: from
// number 3500 on, a description and then its code (% and one to three
// characters), pair after pair, up to an empty text or the end marker
// "%%%%%%%%%%". The sample value of the field at place k of that list, for
// previews of titles, is the text numbered kFirstFieldSample + k; a host
// without samples delivers none. Standard library only.
#include <string>
#include <vector>

#include "host/host_binding.h"

struct vmHostField {
  std::string description;
  std::string code;
  std::string sample;  // empty when the host gives none
};

inline constexpr int kFirstFieldText = 3500;
inline constexpr const char* kFieldListEnd = "%%%%%%%%%%";
inline constexpr int kFirstFieldSample = 4100;

// Empty when the host delivers no field list.
std::vector<vmHostField> HostFields(const vmHostBinding& host);

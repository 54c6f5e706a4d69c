/*
 * Collects the host's field list pair by pair up to the first gap, and looks up each field's
 * sample by its place.
 */
#include "host/host_fields.h"

#include <cstring>

namespace {

constexpr std::size_t kTextCapacity = 255;
constexpr int kLastTextNumber = 0xFFFF;

bool Fetch(const vmHostBinding& host, int number, char* text) {
  return host.GetString(std::uint16_t(number), text, kTextCapacity) == kHostTextDelivered && text[0] != '\0';
}

}  // namespace

std::vector<vmHostField> HostFields(const vmHostBinding& host) {
  std::vector<vmHostField> fields;
  // The last possible pair is 65534 and 65535, so number + 1 still fits the 16 bits that Fetch
  // casts to.
  for (int number = kFirstFieldText; number < kLastTextNumber; number += 2) {
    char description[kTextCapacity + 1] = "";
    char code[kTextCapacity + 1] = "";
    if (!Fetch(host, number, description) || std::strcmp(description, kFieldListEnd) == 0) break;
    if (!Fetch(host, number + 1, code)) break;
    char sample[kTextCapacity + 1] = "";
    // The size before the push is this pair's place: the third pair, 3504 and 3505, takes sample
    // 4102.
    if (!Fetch(host, kFirstFieldSample + int(fields.size()), sample)) sample[0] = '\0';
    fields.push_back({description, code, sample});
  }
  return fields;
}

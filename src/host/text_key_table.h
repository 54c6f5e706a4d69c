#pragma once
// The fixed table that maps text key names (the part of a "##" key after the
// two number signs) to host text numbers. Standard library only.
#include <span>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct vmTextKey {
  const char* key = nullptr;
  std::uint16_t number = 0;
};

// The entries in lookup order, ended by an entry with number 0 and no key.
// Two keys occur twice, each time with the same number (DM_CONFIGDLG, DP_EXIT).
extern const std::span<const vmTextKey> TextKeyTable;

// The program's own keys, for what it offers beyond the classic texts (Review
// Changes, the path warning); their texts are numbered past the host's, from
// 4000 on, and are looked up after the fixed table. A host that has no such
// text gets the key's fallback, marked "[?]" as every fallback is.
struct vmProgramTextKey {
  const char* key = nullptr;
  std::uint16_t number = 0;
  const char* fallback = nullptr;
};
extern const std::span<const vmProgramTextKey> ProgramTextKeyTable;

// The fallback of the program's own key of that number; null for any other
// number.
const char* ProgramTextFallback(std::uint16_t number);

// The number of the first entry of the fixed table, then of the program's
// own, whose key equals name exactly (case matters, the whole name, no
// prefix), or 0 when no entry does.
std::uint16_t FindTextKey(std::string_view name);

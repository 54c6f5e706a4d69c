// A host whose VIGetString ignores every caller's buffer size.
#include <cstdint>
#include <cstring>

namespace {
constexpr std::size_t kLongText = 1000;
// As much as the binding's own buffer holds, without a terminator.
constexpr std::size_t kUnterminated = 4096;
}  // namespace

// 1: a 1000-character text; 2: writes nothing at all but claims delivery;
// 3: fills 4096 bytes with no terminator; others: missing.
extern "C" __attribute__((visibility("default"))) std::uint16_t VIGetString(std::uint16_t number,
                                                                            char* buffer) {
  switch (number) {
    case 1:
      std::memset(buffer, 'x', kLongText);
      buffer[kLongText] = '\0';
      return 20;
    case 2:
      return 20;
    case 3:
      std::memset(buffer, 'y', kUnterminated);
      return 20;
    default:
      buffer[0] = '\0';
      return 7;
  }
}

/*
 * Converts Windows-1252 bytes to UTF-16 units and back through one 32-entry table, so both
 * directions agree. Each byte gives one unit, while the first unit without a byte makes the whole
 * reverse conversion fail.
 */
#include "platform/modal_ansi_impl.h"

#include <array>

namespace modal_ansi {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t CodePointOf(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return char16_t(byte);
}

// Units outside the special range are their own byte; the others are searched for in the table.
// U+20AC at index 0 gives 0x80, while U+0080 has no slot and is refused.
std::optional<char> ByteOf(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return char(unit);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == unit) return char(0x80 + i);
  return std::nullopt;
}

}  // namespace

QString ToQString(std::string_view text) {
  QString result;
  result.reserve(qsizetype(text.size()));
  for (char c : text) result.append(QChar(CodePointOf(static_cast<unsigned char>(c))));
  return result;
}

std::optional<std::string> FromQString(const QString& text) {
  std::string result;
  result.reserve(std::size_t(text.size()));
  for (QChar c : text) {
    const auto byte = ByteOf(c.unicode());
    if (!byte) return std::nullopt;
    result.push_back(*byte);
  }
  return result;
}

}  // namespace modal_ansi

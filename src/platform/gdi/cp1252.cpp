/*
 * Converts between Windows-1252 bytes and UTF-16 one character at a time. Values outside 0x80 to
 * 0x9F are the same number on both sides; that range goes through one table, read by index in one
 * direction and searched in the other.
 */
#include "platform/gdi/cp1252_impl.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; 0 marks a byte without one.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t CharOfByte(unsigned char byte) {
  if (byte < 0x80 || byte > 0x9F) return byte;
  const char16_t c = kHighControls[byte - 0x80];
  return c ? c : char16_t(0xFFFD);
}

bool ByteOfChar(char16_t c, char& byte) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    byte = char(c);
    return true;
  }
  // U+2122 is found at index 25 and becomes byte 0x99. The control characters U+0080 to U+009F
  // also get here, match no entry and fail.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == c) {
      byte = char(0x80 + i);
      return true;
    }
  }
  return false;
}

}  // namespace

QString QStringFromCp1252(std::string_view bytes) {
  QString text(qsizetype(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char b : bytes) *out++ = QChar(CharOfByte(static_cast<unsigned char>(b)));
  return text;
}

bool Cp1252FromQString(const QString& text, std::string& out) {
  // The bytes are collected apart from out, so a failure halfway leaves no partial result there.
  std::string bytes;
  bytes.reserve(std::size_t(text.size()));
  // A surrogate half has no byte either, so characters beyond U+FFFF fail here.
  for (const QChar c : text) {
    char byte = 0;
    if (!ByteOfChar(c.unicode(), byte)) return false;
    bytes.push_back(byte);
  }
  out = std::move(bytes);
  return true;
}

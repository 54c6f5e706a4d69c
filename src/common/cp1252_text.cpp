#include "common/cp1252_text.h"

#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where the code page defines none.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<char> ByteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c && c != 0) return static_cast<char>(0x80 + i);
  return std::nullopt;
}

// The next code point of text from pos, advancing pos; none when malformed.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[pos++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  return c;
}

}  // namespace

std::string Utf8FromCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80 || b >= 0xA0) {
      AppendUtf8(out, b);
    } else {
      const char32_t c = kHighControls[b - 0x80];
      AppendUtf8(out, c ? c : char32_t{0xFFFD});
    }
  }
  return out;
}

std::optional<std::string> Cp1252FromUtf8(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::optional<char32_t> c = NextCodePoint(text, pos);
    if (!c) return std::nullopt;
    const std::optional<char> byte = ByteOf(*c);
    if (!byte) return std::nullopt;
    out += *byte;
  }
  return out;
}

std::size_t Utf8SequenceAt(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  const std::optional<char32_t> c = NextCodePoint(text, end);
  // Overlong forms, surrogates and values beyond the last code point are not
  // UTF-8 either.
  if (!c || *c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF)) return 0;
  const std::size_t length = end - pos;
  const std::size_t shortest = *c < 0x80 ? 1 : *c < 0x800 ? 2 : *c < 0x10000 ? 3 : 4;
  return length == shortest ? length : 0;
}

std::string Cp1252ShownFromUtf8(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, pos);
    if (length == 0) {
      out += '?';
      ++pos;
      continue;
    }
    const std::optional<std::string> byte = Cp1252FromUtf8(text.substr(pos, length));
    out += byte ? *byte : "?";
    pos += length;
  }
  return out;
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, pos);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++pos;
      continue;
    }
    out.append(text.substr(pos, length));
    pos += length;
  }
  return out;
}

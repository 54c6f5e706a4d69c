#include "cli/console_text.h"

#include <cstdio>

namespace {

void AppendEscaped(std::string& out, char c) {
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
  out += escaped;
}

bool IsControl(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
}

}  // namespace

std::string EscapedForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (IsControl(c)) AppendEscaped(out, c);
    else out += c;
  }
  return out;
}

std::string ShownSettingText(std::string_view bytes) { return EscapedForTerminal(Utf8FromCp1252(bytes)); }

std::string ShownFileText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, pos);
    if (length == 0 || IsControl(text[pos])) {
      AppendEscaped(out, text[pos]);
      ++pos;
      continue;
    }
    out.append(text.substr(pos, length));
    pos += length;
  }
  return out;
}

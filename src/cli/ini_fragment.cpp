/*
 * Splits INI text into section, key and value entries in one pass, cutting a line at a time off
 * the front of the view. Each entry takes the section line last seen and its own line number.
 * Parsing stops at the first bad line, and entries read before it stay in the vector.
 */
#include "cli/ini_fragment.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string Where(int line) { return "line " + std::to_string(line) + ": "; }

}  // namespace

bool ParseIniFragment(std::string_view text, std::vector<vmFragmentEntry>& entries, std::string& why) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::string section;
  // Kept apart from section, since a line [] opens a section with an empty name.
  bool inSection = false;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']') {
        why = Where(number) + "a section line ends with ]";
        return false;
      }
      // A lone [ was refused above, so the line has at least two characters and the length cannot
      // go below zero.
      section = Trimmed(line.substr(1, line.size() - 2));
      inSection = true;
      continue;
    }
    // The first = divides, so A=B=C gives key A and value B=C.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      why = Where(number) + "neither [section] nor key=value";
      return false;
    }
    if (!inSection) {
      why = Where(number) + "an entry before the first [section]";
      return false;
    }
    entries.push_back({section, std::string(Trimmed(line.substr(0, equals))),
                       std::string(Trimmed(line.substr(equals + 1))), number});
  }
  return true;
}

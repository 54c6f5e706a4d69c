#include "common/path_check.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "common/cp1252_text.h"

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool InHostNotation(std::string_view path) {
  const bool driveLetter = path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
  return driveLetter || path.find('\\') != std::string_view::npos;
}

vmPathState StateOf(const std::string& name) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  if (std::filesystem::exists(status)) return vmPathState::Present;
  // Only "nothing there" is a finding; a directory that may not be searched
  // tells nothing about the file.
  const bool nothing = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
  return nothing ? vmPathState::Missing : vmPathState::NotChecked;
}

}  // namespace

vmPathState CheckPathHere(std::string_view path) {
  path = Trimmed(path);
  if (path.empty() || InHostNotation(path) || path.front() != '/') return vmPathState::NotChecked;
  // A NUL would cut the name the system sees; such a path names nothing
  // that can be asked about.
  if (path.find('\0') != std::string_view::npos) return vmPathState::NotChecked;
  // The setting is Windows-1252; file names here are UTF-8. A name stored in
  // the old 8-bit form is found as well.
  const std::string name = Utf8FromCp1252(path);
  const vmPathState named = StateOf(name);
  return named != vmPathState::Missing || name == path ? named : StateOf(std::string(path));
}

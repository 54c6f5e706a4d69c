/*
 * Parses filter lists, matches names and edits path strings without touching the file system.
 * ParseFilterList uses one splitter twice, on '|' and then on ';', and copies the pieces into
 * owned strings, so its result outlives the argument. FileTitleOf returns a view into its argument
 * instead.
 */
#include "platform/modal/file_filter.h"

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  // A trailing separator adds no empty field: "a|b|" gives two, while "a||b" keeps the empty
  // middle one.
  while (!text.empty()) {
    const auto end = text.find(separator);
    fields.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return fields;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

}  // namespace

std::vector<TFileFilter> ParseFilterList(std::string_view filter) {
  const auto fields = Split(filter, '|');
  std::vector<TFileFilter> filters;
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    TFileFilter entry{std::string(fields[i]), {}};
    for (auto pattern : Split(fields[i + 1], ';'))
      if (!Trimmed(pattern).empty()) entry.patterns.emplace_back(Trimmed(pattern));
    if (entry.description.empty() && entry.patterns.empty()) continue;
    filters.push_back(std::move(entry));
  }
  return filters;
}

bool MatchesPattern(std::string_view pattern, std::string_view name) {
  // Iterative matching with one backtrack point: the last '*' seen.
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // Tested before the literal match, so a '*' in the name cannot use up the pattern's star.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // The star takes one more character and matching restarts behind it. For "*.txt" and
      // "a.b.txt" it first takes "a", fails at 'b', and ends up holding "a.b".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string_view FileTitleOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string WithDefaultExtension(std::string_view path, std::string_view defaultExt) {
  if (!defaultExt.empty() && defaultExt.front() == '.') defaultExt.remove_prefix(1);
  // Only the last component is searched for a dot: "dir.d/file" with "txt" becomes
  // "dir.d/file.txt".
  const auto title = FileTitleOf(path);
  std::string result(path);
  if (defaultExt.empty() || title.empty() || title.find('.') != std::string_view::npos)
    return result;
  return result + "." + std::string(defaultExt);
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

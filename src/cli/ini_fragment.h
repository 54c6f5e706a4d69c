#pragma once
// A piece of a settings file given to `apply`: section lines and key=value
// lines as the settings file has them, read with the same rules (names and
// values without the blanks around them; blank lines and ';' comments
// skipped; LF or CRLF line ends; a UTF-8 byte-order mark ignored). Standard
// library only.
#include <string>
#include <string_view>
#include <vector>

struct vmFragmentEntry {
  std::string section;
  std::string key;
  std::string value;
  int line = 0;  // 1-based, for messages
};

// The entries of text in order; false with why (naming the line) when a line
// is neither a section, an entry, a comment nor blank, or an entry stands
// before the first section.
bool ParseIniFragment(std::string_view text, std::vector<vmFragmentEntry>& entries, std::string& why);

#pragma once
// What an entry of the application table may hold so that it comes back
// from the file as it was written: the name becomes a key of "AppTable", and
// the code and keystrokes are two comma-separated parts of its value.
// Standard library only.
#include <string>
#include <string_view>

// Longest texts the Application Table page and its name dialog take.
inline constexpr std::size_t kAppNameLimit = 127;
inline constexpr std::size_t kAppCodeLimit = 7;
inline constexpr std::size_t kAppKeystrokesLimit = 19;

struct vmAppNameCheck {
  bool ok = false;
  std::string name;  // trimmed and upper-cased when ok
  std::string why;   // the reason, fit for a message box, when not
};

// A calling application's name as typed: blanks at both ends are dropped and
// the letters upper-cased. Refused: an empty name, one longer than the
// dialog takes, one holding '=' or a line break, one beginning with '[' or
// ';', one holding a control character (each would be read back as
// something else, or not at all).
vmAppNameCheck CheckAppName(std::string_view typed);

// Why a character may not be typed into the application code or the
// keystrokes (a comma would split the stored value, a control character not
// read back); null when it may.
const char* RefusedInAppField(char c);

// The order of the application table, as its page lists the names and the
// saver and the command line take them: letters without regard to case, as
// lower case (so '_' and the other signs between 'Z' and 'a' come before the
// letters), every other byte by its value, and names that differ only in
// letter case by their bytes. Negative when a comes first, 0 for the same
// bytes.
int CompareAppNames(std::string_view a, std::string_view b);
inline bool AppNameBefore(std::string_view a, std::string_view b) { return CompareAppNames(a, b) < 0; }

// The open action for a word: PROMPT 1, PROFILE 2, CALLER 3 (letter case
// ignored; also the numbers 1 to 3); 0 for anything else. The word written
// for an action is vmAppTableItem::ActionWord.
int OpenActionOf(std::string_view word);

#pragma once
// The settings file's texts are Windows-1252; a terminal and JSON speak
// UTF-8. These two functions are the tool's only crossing between them.
#include <optional>
#include <string>
#include <string_view>

// Each byte as UTF-8; the five bytes Windows-1252 leaves undefined become
// U+FFFD.
std::string Utf8FromCp1252(std::string_view bytes);

// The Windows-1252 bytes of a UTF-8 text; none when it holds a character
// that Windows-1252 cannot hold or is not valid UTF-8.
std::optional<std::string> Cp1252FromUtf8(std::string_view text);

// text (UTF-8) for a terminal: each control character (below 0x20, and DEL)
// written as \xNN, so that a value cannot move the cursor or end a line of
// the listing. JSON output escapes them its own way.
std::string EscapedForTerminal(std::string_view text);

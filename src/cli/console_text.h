#pragma once
// Texts for a terminal. The crossing between the settings file's Windows-1252
// and UTF-8 is common/cp1252_text.h.
#include <string>
#include <string_view>

#include "common/cp1252_text.h"

// text (UTF-8) for a terminal: each control character (below 0x20, and DEL)
// written as \xNN, so that a value cannot move the cursor or end a line of
// the listing. JSON output escapes them its own way.
std::string EscapedForTerminal(std::string_view text);

// A text of the settings file (Windows-1252) for a terminal.
std::string ShownSettingText(std::string_view bytes);

// A file name or a text naming one (the profile engine's reasons), whose
// bytes are the system's: UTF-8 as it stands, each other byte and each
// control character as \xNN.
std::string ShownFileText(std::string_view text);

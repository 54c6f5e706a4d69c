#pragma once
// The settings file's texts are Windows-1252; file names, terminals, JSON and
// the desktop speak UTF-8. These functions are the one crossing between them.
// Standard library only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Each byte as UTF-8; the five bytes Windows-1252 leaves undefined become
// U+FFFD.
std::string Utf8FromCp1252(std::string_view bytes);

// The Windows-1252 bytes of a UTF-8 text; none when it holds a character
// that Windows-1252 cannot hold or is not valid UTF-8.
std::optional<std::string> Cp1252FromUtf8(std::string_view text);

// A UTF-8 text (a file name, which may hold any bytes) for a window of the
// program, whose texts are Windows-1252: each character as its byte, '?' for
// one that Windows-1252 cannot hold and for each byte that is not UTF-8.
std::string Cp1252ShownFromUtf8(std::string_view text);

// text with each byte that is not part of valid UTF-8 as U+FFFD, for a form
// that must be UTF-8 (JSON) when text, a file name, may not be.
std::string ValidUtf8(std::string_view text);

// The length of the UTF-8 sequence at text[pos], 0 when none begins there.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t pos);

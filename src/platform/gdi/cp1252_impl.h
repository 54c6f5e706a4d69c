#pragma once
// The program's texts are Windows-1252 bytes; Qt speaks UTF-16. These two
// functions are the only crossing between them.
#include <QString>

#include <string>
#include <string_view>

// Every byte becomes one character; the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD.
QString QStringFromCp1252(std::string_view bytes);

// Converts text to Windows-1252. Returns false, leaving out untouched, when a
// character has no Windows-1252 byte (U+FFFD included, so an undefined byte
// read in never travels back out as something else).
bool Cp1252FromQString(const QString& text, std::string& out);

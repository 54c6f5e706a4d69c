#pragma once
// The stand-in host's built-in English texts, by text number. Texts are 8-bit;
// a "\t" pair (backslash, t) stands before a menu item's shortcut.
#include <cstdint>

// The text of number, or null when the host has none.
const char* FindHostText(std::uint16_t number);

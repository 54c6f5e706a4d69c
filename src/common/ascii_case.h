#pragma once
// Letter case as the settings file knows it: ASCII letters only, as vmStringI
// folds them. Standard library only.
#include <string>
#include <string_view>

std::string UpperCaseAscii(std::string_view text);
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

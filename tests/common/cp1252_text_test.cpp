#include "common/cp1252_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252Text, CrossesBetweenWindows1252AndUtf8) {
  struct {
    const char* cp1252;
    const char* utf8;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xE9", "caf\xC3\xA9"},         // e acute, a byte above 0xA0
      {"\x80", "\xE2\x82\xAC"},           // the euro sign of 0x80
      {"\x9F", "\xC5\xB8"},               // Y with diaeresis
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromCp1252(c.cp1252), c.utf8);
    EXPECT_EQ(Cp1252FromUtf8(c.utf8), c.cp1252);
  }
  EXPECT_EQ(Utf8FromCp1252("\x81"), "\xEF\xBF\xBD") << "an undefined byte shows as the replacement character";
  EXPECT_FALSE(Cp1252FromUtf8("\xE2\x9C\x93")) << "a check mark has no byte";
  EXPECT_FALSE(Cp1252FromUtf8("\xC3")) << "cut UTF-8";
}

// File names are the system's bytes, UTF-8 as a rule but not always.
TEST(Cp1252Text, FileNamesAreShownAndCarriedAsUtf8WhateverTheirBytes) {
  struct {
    const char* name;
    const char* shown;  // in a window, Windows-1252
    const char* valid;  // in JSON
  } cases[] = {
      {"n\xC3\xB6n-\xC3\xA4scii \xE2\x82\xAC.ini", "n\xF6n-\xE4scii \x80.ini", "n\xC3\xB6n-\xC3\xA4scii \xE2\x82\xAC.ini"},
      {"\xE2\x9C\x93.ini", "?.ini", "\xE2\x9C\x93.ini"},                  // no Windows-1252 byte
      {"caf\xE9.ini", "caf?.ini", "caf\xEF\xBF\xBD.ini"},                 // Latin-1, not UTF-8
      {"\xC0\xAF.ini", "??.ini", "\xEF\xBF\xBD\xEF\xBF\xBD.ini"},         // an overlong slash
      {"\xED\xA0\x80", "???", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},    // a surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ShownFromUtf8(c.name), c.shown) << c.name;
    EXPECT_EQ(ValidUtf8(c.name), c.valid) << c.name;
  }
}

}  // namespace

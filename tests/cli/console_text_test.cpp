#include "cli/console_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleText, CrossesBetweenWindows1252AndUtf8) {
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

}  // namespace

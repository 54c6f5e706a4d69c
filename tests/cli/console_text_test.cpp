/*
 * Checks, on one table of texts, how two functions make text fit for a terminal: both escape
 * control bytes and leave valid UTF-8 alone.
 */
#include "cli/console_text.h"

#include <gtest/gtest.h>

namespace {

// The last row separates them: a lone byte E9 passes through EscapedForTerminal but is escaped by
// ShownFileText.
TEST(ConsoleText, ControlBytesAndBytesThatAreNotUtf8AreEscapedForATerminal) {
  struct {
    const char* text;
    const char* value;      // EscapedForTerminal: a value already made UTF-8
    const char* fileText;   // ShownFileText: a file name's own bytes
  } cases[] = {
      {"plain", "plain", "plain"},
      {"a\nb\x1B", "a\\x0Ab\\x1B", "a\\x0Ab\\x1B"},
      {"n\xC3\xB6n \xE2\x82\xAC.ini", "n\xC3\xB6n \xE2\x82\xAC.ini", "n\xC3\xB6n \xE2\x82\xAC.ini"},
      {"caf\xE9.ini", "caf\xE9.ini", "caf\\xE9.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapedForTerminal(c.text), c.value) << c.text;
    EXPECT_EQ(ShownFileText(c.text), c.fileText) << c.text;
  }
}

}  // namespace

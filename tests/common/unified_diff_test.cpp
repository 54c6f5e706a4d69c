#include "common/unified_diff.h"

#include <gtest/gtest.h>

namespace {

TEST(UnifiedDiff, ReadsAsDiffWouldPrintIt) {
  struct {
    const char* what;
    const char* before;
    const char* after;
    const char* hunks;  // without the two label lines
  } cases[] = {
      {"equal texts", "a\nb\n", "a\nb\n", nullptr},
      {"one line changed", "a\nb\nc\n", "a\nB\nc\n", "@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
      {"a line added at the end", "a\n", "a\nb\n", "@@ -1 +1,2 @@\n a\n+b\n"},
      {"into an empty file", "", "x\n", "@@ -0,0 +1 @@\n+x\n"},
      {"CRLF line ends dropped from the shown lines", "k=1\r\n", "k=2\r\n", "@@ -1 +1 @@\n-k=1\n+k=2\n"},
      {"a last line without a newline", "a\nb", "a\nc", "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+c\n"
                                                        "\\ No newline at end of file\n"},
      {"changes far apart make two hunks", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", "X\n2\n3\n4\n5\n6\n7\n8\n9\nY\n",
       "@@ -1,4 +1,4 @@\n-1\n+X\n 2\n 3\n 4\n@@ -7,4 +7,4 @@\n 7\n 8\n 9\n-10\n+Y\n"},
      {"changes near each other share a hunk", "1\n2\n3\n4\n5\n", "X\n2\n3\n4\nY\n",
       "@@ -1,5 +1,5 @@\n-1\n+X\n 2\n 3\n 4\n-5\n+Y\n"},
  };
  for (const auto& c : cases) {
    const std::string diff = UnifiedDiff(c.before, c.after, "old", "new");
    if (!c.hunks) {
      EXPECT_EQ(diff, "") << c.what;
      continue;
    }
    EXPECT_EQ(diff, std::string("--- old\n+++ new\n") + c.hunks) << c.what;
  }
}

}  // namespace

/*
 * Tests the unified diff in two ways: against hunks written out by hand, and against what the
 * installed diff -u prints for the same texts. For the second, the fixture writes both texts to
 * temporary files, runs the program and reduces its output to the form UnifiedDiff gives, without
 * labels and without the CR of CRLF line ends. The last test uses DiffHunks directly to count the
 * lines of each hunk in a large file.
 */
#include "common/unified_diff.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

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
    // A null hunks field stands for equal texts, where the whole result is empty and even the
    // label lines are left out.
    if (!c.hunks) {
      EXPECT_EQ(diff, "") << c.what;
      continue;
    }
    EXPECT_EQ(diff, std::string("--- old\n+++ new\n") + c.hunks) << c.what;
  }
}

// The texts written to files of their own, for diff -u to compare.
class DiffBesideDiffU : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/bin/diff")) GTEST_SKIP() << "diff is not installed";
  }

  // What diff -u prints of the two texts from its first "@@" line on, each
  // line's CR before its LF dropped as the hunks show lines (a last line
  // without a line end keeps what it has).
  std::string HunksOfDiffU(const std::string& before, const std::string& after) const {
    const std::string a = Write("before", before), b = Write("after", after);
    // The paths stand in single quotes for the shell, so the temporary directory's name must not
    // contain one. The -- ends the options.
    FILE* pipe = ::popen(("/usr/bin/diff -u -- '" + a + "' '" + b + "'").c_str(), "r");
    if (!pipe) return "(diff did not start)";
    std::string out;
    char chunk[1 << 16];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, got);
    const int status = ::pclose(pipe);
    // diff exits with 0 for equal files and 1 for different ones, so only a higher status is a
    // failure. The text returned then matches no real hunks and makes the comparison fail visibly.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return "(diff failed)";
    return WithoutCrBeforeLf(SkipLabels(out));
  }

  static std::string SkipLabels(const std::string& diff) {
    // The newline in the search is the one ending the second label line, and the + 1 below steps
    // over it. Equal texts have no hunk and give an empty string.
    const std::size_t hunks = diff.find("\n@@ ");
    return hunks == std::string::npos ? std::string() : diff.substr(hunks + 1);
  }

 private:
  std::string Write(const char* name, const std::string& bytes) const {
    const std::string path = dir_.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  static std::string WithoutCrBeforeLf(const std::string& diff) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < diff.size();) {
      const std::size_t end = diff.find('\n', at);
      lines.push_back(diff.substr(at, end - at));
      at = end == std::string::npos ? diff.size() : end + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string& line = lines[i];
      // A line followed by the "no newline" marker had no LF in its file, so a CR at its end is
      // content and stays. A text with CR alone as its line end is one such line from start to
      // finish.
      const bool lastOfItsFile = i + 1 < lines.size() && lines[i + 1].starts_with("\\ ");
      if (!lastOfItsFile && line.ends_with('\r')) line.pop_back();
      out += line + "\n";
    }
    return out;
  }

  TempDir dir_{"qv_unified_diff"};
};

// Lines of text, each ended by end.
std::string Lines(std::initializer_list<const char*> lines, const char* end = "\n") {
  std::string text;
  for (const char* line : lines) text.append(line).append(end);
  return text;
}

// A settings file of n numbered keys in sections of ten.
std::string Numbered(int n, const char* end = "\r\n") {
  std::string text;
  for (int i = 0; i < n; ++i) {
    // Keys 0, 10, 20 and so on open a new section, so n keys make n lines plus one header for
    // every ten begun.
    if (i % 10 == 0) text.append("[Section").append(std::to_string(i / 10)).append("]").append(end);
    text.append("Key").append(std::to_string(i)).append("=value ").append(std::to_string(i)).append(end);
  }
  return text;
}

TEST_F(DiffBesideDiffU, GivesTheHunksDiffUGives) {
  const std::string file = Numbered(60);
  // Holds runs of equal blank lines, where a removal could be shown at several places and has to
  // be shown where diff shows it.
  const std::string blanks = Lines({"[A]", "k=1", "", "", "", "", "", "[B]", "k=2", "", "", "", "[C]", "k=3"});
  struct {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"no change", file, file},
      {"one line", file, [&] {
         std::string after = file;
         return after.replace(after.find("value 31"), 8, "changed");
       }()},
      {"changes at both ends", file, [&] {
         std::string after = file;
         after.replace(after.find("value 59"), 8, "last");
         // Replaces the first line up to its CR, so the line end stays.
         return after.replace(0, after.find('\r'), "; first");
       }()},
      {"a section added in the middle", file, [&] {
         std::string after = file;
         return after.insert(after.find("[Section3]"), "[New]\r\nKey=new\r\n\r\n");
       }()},
      {"a section added at the end", file, file + "[MS Word]\r\nHeader/Footer=HEADER\r\n"},
      {"a section removed", file, [&] {
         std::string after = file;
         const std::size_t from = after.find("[Section2]");
         // Takes out eleven lines, the header and its ten keys, and stops just before the next
         // header.
         return after.erase(from, after.find("[Section3]") - from);
       }()},
      {"every line changed", Lines({"a", "b", "c", "d"}), Lines({"w", "x", "y", "z", "v"})},
      {"from an empty file", "", Lines({"[S]", "k=v"})},
      {"to an empty file", Lines({"[S]", "k=v"}), ""},
      {"CRLF lines", Lines({"[S]", "a=1", "b=2", "c=3"}, "\r\n"), Lines({"[S]", "a=1", "b=two", "c=3", "d=4"}, "\r\n")},
      {"a line's end alone changed", Lines({"[S]", "a=1", "b=2"}, "\r\n"), "[S]\r\na=1\nb=2\r\n"},
      {"CR-only lines", Lines({"[S]", "a=1", "b=2"}, "\r"), Lines({"[S]", "a=1", "b=3"}, "\r")},
      {"a last line without a line end", "[S]\na=1\nb=2", "[S]\na=1\nb=3"},
      {"a line end added to the last line", "[S]\na=1", "[S]\na=1\n"},
      {"a line added after a last line without a line end", "[S]\na=1", "[S]\na=1\nb=2\n"},
      {"a blank line removed from a run of them", blanks, [&] {
         std::string after = blanks;
         // Removes one LF from the first run of five blank lines; which of the five went cannot be
         // told from the texts.
         return after.erase(after.find("\n\n"), 1);
       }()},
      {"a repeated block added", Lines({"x", "a", "b", "a", "b", "y"}), Lines({"x", "a", "b", "a", "b", "a", "b", "y"})},
      {"a line moved", Lines({"1", "2", "3", "4", "5", "6", "7", "8"}), Lines({"1", "2", "6", "3", "4", "5", "7", "8"})},
      {"a change that could stand in many places among equal lines",
       Lines({"a", "b", "b", "a", "b", "b", "b", "b", "b", "b", "b", "b"}),
       Lines({"b", "a", "b", "b", "a", "b", "b", "b", "b", "b", "b", "b"})},
      {"changes six lines apart share a hunk, seven apart do not", Numbered(40, "\n"), [] {
         std::string after = Numbered(40, "\n");
         // Section headers count among the lines between. From Key24 to Key30 there are five keys
         // and one header, six lines, which three lines of context from each side just cover. From
         // Key17 to Key24 there are six keys and one header, seven lines, so one is left over and
         // the hunks part.
         for (const char* key : {"Key30=value 30", "Key24=value 24", "Key17=value 17"})
           after.replace(after.find(key), std::string(key).size(), "changed");
         return after;
       }()},
  };
  for (const auto& c : cases) {
    const std::string ours = UnifiedDiff(c.before, c.after, "before", "after");
    // Only the hunks are compared, since diff -u puts file paths and times in its label lines.
    EXPECT_EQ(SkipLabels(ours), HunksOfDiffU(c.before, c.after)) << c.what;
  }
}

// Two changes far apart in a large file: two small hunks, not the whole
// middle of the file replaced.
TEST_F(DiffBesideDiffU, ALargeFileWithTwoChangesFarApartGivesTwoSmallHunks) {
  const std::string before = Numbered(80000);
  std::string after = before;
  // The length 7 covers "value 5" without its CRLF, so the line count does not change.
  after.replace(after.find("value 5\r\n"), 7, "changed");
  after += "[MS Word]\r\nHeader/Footer=HEADER\r\n";
  const std::vector<vmDiffHunk> hunks = DiffHunks(before, after);
  ASSERT_EQ(hunks.size(), 2u);
  // Three lines of context on each side, one line removed and one added.
  EXPECT_EQ(hunks[0].lines.size(), 8u);
  // Three lines of context before and the two added lines; the file ends there, so none follow.
  EXPECT_EQ(hunks[1].lines.size(), 5u);
  EXPECT_EQ(SkipLabels(UnifiedDiff(before, after, "before", "after")), HunksOfDiffU(before, after));
}

}  // namespace

/*
 * Pins down the text rules behind the file dialogs: splitting a bar-separated filter list,
 * matching names against wildcards, adding a default extension and taking the file name from a
 * path. Each test passes literal strings to one function and compares the result, so the tests
 * share no state and touch no files.
 */
#include "platform/modal/file_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilter, SplitsClassicListIntoDescriptionsAndPatterns) {
  const auto filters = ParseFilterList("Macro Files (*.PWM)|*.PWM|All Files (*.*)|*.*|");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "Macro Files (*.PWM)");
  EXPECT_EQ(filters[0].patterns, std::vector<std::string>{"*.PWM"});
  EXPECT_EQ(filters[1].description, "All Files (*.*)");
  EXPECT_EQ(filters[1].patterns, std::vector<std::string>{"*.*"});
}

TEST(FileFilter, ToleratesMissingFinalBarSeveralPatternsAndStrayDescription) {
  // "Lonely" has no pattern field after it and is dropped, which leaves one filter. Patterns are
  // split at the semicolon and lose the space after it.
  const auto filters = ParseFilterList("Texts|*.TXT; *.DOC|Lonely");
  ASSERT_EQ(filters.size(), 1u);
  EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.TXT", "*.DOC"}));
  EXPECT_TRUE(ParseFilterList("").empty());
  EXPECT_TRUE(ParseFilterList("||").empty());
}

TEST(FileFilter, PatternsMatchWithoutRegardToLetterCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // The pattern must cover the whole name, so "*.INI" refuses "velmoraw.ini.bak". "*.*" demands a
  // real dot, "*" also takes an empty name, and "?" stands for exactly one character.
  const Case cases[] = {
      {"*.INI", "velmoraw.ini", true},   {"*.INI", "VELMORAW.INI", true},
      {"*.INI", "velmoraw.ini.bak", false}, {"*.EXE", "comprite.exe", true},
      {"*.*", "README", false},          {"*.*", "a.b", true},
      {"*", "", true},                   {"?.PWM", "a.pwm", true},
      {"?.PWM", "ab.pwm", false},        {"*RITE*.EXE", "comprite32.exe", true},
      {"a*b*c", "aXbYbZc", true},        {"a*b*c", "aXbYbZ", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

TEST(FileFilter, DefaultExtensionOnlyForNamesWithout) {
  struct Case {
    const char* path;
    const char* ext;
    const char* expected;
  };
  // Only a dot in the last component counts as an extension, so the one in "v1.2" does not stop
  // ".INI" from being added. A leading dot in the extension is not doubled, and a path ending in a
  // slash stays as it is.
  const Case cases[] = {
      {"/tmp/settings", "INI", "/tmp/settings.INI"},
      {"/tmp/settings.ini", "INI", "/tmp/settings.ini"},
      {"/tmp/v1.2/settings", "INI", "/tmp/v1.2/settings.INI"},
      {"/tmp/settings", ".INI", "/tmp/settings.INI"},
      {"/tmp/settings", "", "/tmp/settings"},
      {"/tmp/", "INI", "/tmp/"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithDefaultExtension(c.path, c.ext), c.expected) << c.path;
}

TEST(FileFilter, FileTitleIsTheLastComponent) {
  EXPECT_EQ(FileTitleOf("/data/velmoraw.ini"), "velmoraw.ini");
  EXPECT_EQ(FileTitleOf("velmoraw.ini"), "velmoraw.ini");
  EXPECT_EQ(FileTitleOf("/data/"), "");
}

}  // namespace

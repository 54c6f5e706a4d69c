#include "host/text_key_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(TextKeyTable, Holds114EntriesEndedByNumberZero) {
  std::size_t count = 0;
  while (TextKeyTable[count].number != 0) ++count;
  EXPECT_EQ(count + 1, TextKeyTable.size()) << "the entry of number 0 ends the table";
  EXPECT_EQ(count, 114u);
  EXPECT_EQ(TextKeyTable[0].key, std::string("DM_CONFIGDLG"));
  EXPECT_EQ(TextKeyTable[113].key, std::string("DM_CALLINGAPP"));
  EXPECT_EQ(TextKeyTable[113].number, 3913);
}

TEST(TextKeyTable, OnlyTheTwoKnownKeysRepeatAndAlwaysWithTheSameNumber) {
  std::map<std::string, int> seen;
  std::map<std::string, int> repeats;
  for (std::size_t i = 0; TextKeyTable[i].number != 0; ++i) {
    const vmTextKey& entry = TextKeyTable[i];
    auto [it, inserted] = seen.emplace(entry.key, entry.number);
    if (!inserted) {
      ++repeats[entry.key];
      EXPECT_EQ(it->second, entry.number) << entry.key;
    }
  }
  EXPECT_EQ(repeats, (std::map<std::string, int>{{"DM_CONFIGDLG", 1}, {"DP_EXIT", 1}}));
  EXPECT_EQ(FindTextKey("DM_CONFIGDLG"), 3900);
  EXPECT_EQ(FindTextKey("DP_EXIT"), 3069);
}

TEST(TextKeyTable, LookupIsExactAndCaseSensitive) {
  // Near misses such as the prefix "DP_O", a trailing blank or lower case must give 0, not the
  // closest entry.
  const struct {
    const char* name;
    int number;
  } cases[] = {
      {"DP_OK", 3019},         {"F", 3027},           {"DP_SAVE", 3040},
      {"DP_BROWSE", 3074},     {"DH_APPNAMEHELP", 3717}, {"DH_CUT", 3714},
      {"DP_ICON_APPTABLE", 3077}, {"dp_ok", 0},       {"DP_OK ", 0},
      {"DP_OKAY", 0},          {"DP_O", 0},           {"DH_CLEAR", 0},
      {"", 0},                 {"#DP_OK", 0},
      // The program's own keys come after the fixed table, past its numbers.
      {"DP_REVIEW", 4010},     {"DH_PATHMISSING", 4020}, {"dp_review", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FindTextKey(c.name), c.number) << '"' << c.name << '"';
}

}  // namespace

// Find Setting's matching: each word of the query, in any letter case, in
// an item's label, key, section or help words; labels first, then keys,
// then help, each in the items' order.
#include "settings/setting_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_keys.h"

namespace {

using namespace vm_keys;
using G = vmSettingsGroup;

// Two items share the label "CompareRite program" and differ in section, key and help, so results
// are told apart by key. The application table entry has no fixed setting; its key is expected to
// be built from its label, as AppTable/WINWORD.
const std::vector<vmFindItem> kItems = {
    {"Worklist", "Dialog Boxes", G::DialogBoxes, &FixedSetting(kOpenButtons), 300, "Worklist 8, Profile Search 3"},
    {"Start Velmora with the application", "General", G::General, &FixedSetting(kAutoLoad), 300,
     "key AutoLoad (YES when missing)"},
    {"CompareRite program", "Penwright 6.0", G::Penwright6, &FixedSetting(kCompareRite), 700,
     "names the document comparison program"},
    {"CompareRite program", "Penwright 5.x", G::Penwright5, &FixedSetting(kDocCompare), 701,
     "the document comparison program used with Penwright 5.x"},
    {"WINWORD", "Application Table", G::AppTable, nullptr, 500, ""},
};

// Keeps the order FindMatches returns, so the expected lists check the ranking as well as the
// matches.
std::vector<std::string> Found(const std::string& query) {
  std::vector<std::string> found;
  for (const std::size_t i : FindMatches(kItems, query)) found.push_back(kItems[i].Key());
  return found;
}

// All words must match, but in any order and in different fields: "program 5.x" finds "program" in
// the label and "5.x" in the section. "start nothing" fails on its second word, and a blank query
// finds nothing.
TEST(SettingSearch, EachWordOfTheQueryIsFoundInAnyLetterCaseLabelsFirst) {
  const struct {
    const char* query;
    std::vector<std::string> found;
  } cases[] = {
      {"worklist", {"Integration/OpenButtons"}},
      {"START velmora", {"Integration/AutoLoad"}},
      {"velmora start", {"Integration/AutoLoad"}},
      {"integration/autoload", {"Integration/AutoLoad"}},
      {"pw integration", {"PW Integration/DocCompare"}},
      {"comparison", {"PWWIN 6.0/CompareRite", "PW Integration/DocCompare"}},
      // The label's matches come before the key's, and those before the help's.
      {"compare", {"PWWIN 6.0/CompareRite", "PW Integration/DocCompare"}},
      {"integration", {"Integration/OpenButtons", "Integration/AutoLoad", "PW Integration/DocCompare"}},
      {"program 5.x", {"PW Integration/DocCompare"}},
      {"winword", {"AppTable/WINWORD"}},
      {"apptable", {"AppTable/WINWORD"}},
      {"start nothing", {}},
      {"  ", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.query), c.found) << '"' << c.query << '"';
  EXPECT_EQ(kItems[0].Shown(), "Worklist - Dialog Boxes - Integration/OpenButtons");
}

TEST(SettingSearch, TheHelpOfAKeyIsTheParagraphsThatNameIt) {
  const std::vector<std::string> topic = {
      "The MS Word page holds the options of section [MS Word].",
      "- Header, Footer, Neither: key Header/Footer, written as HEADER.",
      "- File: key Header/Footer-path, the file that the header or footer is taken from.",
  };
  // The comma ends the name in the second paragraph, while "-path" continues it in the third, so
  // only the second counts.
  EXPECT_EQ(HelpWordsAbout(topic, "Header/Footer"), topic[1] + "\n") << "not the key it begins";
  // Letter case is ignored here too, and the longer key does not bring in the paragraph about the
  // shorter one.
  EXPECT_EQ(HelpWordsAbout(topic, "header/footer-PATH"), topic[2] + "\n");
  EXPECT_EQ(HelpWordsAbout(topic, "SaveNormal"), topic[0] + "\n" + topic[1] + "\n" + topic[2] + "\n")
      << "a key no paragraph names has the whole topic";
}

}  // namespace

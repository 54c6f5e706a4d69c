// The load's warnings name exactly the places where a save without any edit
// changes the file, and the lines that look like the editor's own but stay.
#include "settings/load_warnings.h"

#include <gtest/gtest.h>

#include "platform/profile/profile.h"
#include "settings_test_support.h"

namespace {

class LoadWarningsTest : public SettingsDirTest {};

std::string Long(std::size_t n) { return std::string(n, 'x'); }

TEST_F(LoadWarningsTest, EachPlaceASaveChangesOrLeavesAloneIsListedOnce) {
  const std::string input =
      "[Integration]\r\n"
      "OpenButtons=7\r\n"
      "NewButtons=abc\r\n"
      "TitleProfiled=" + Long(300) + "\r\n"
      "openbuttons=9\r\n"
      "Unknown=" + Long(300) + "\r\n"
      "[MS Word]\r\n"
      "SaveNormal=NO\r\n"
      "[AppTable]\r\n"
      "WORD=WD,%FO,CALLER,EXTRA\r\n"
      "=orphan\r\n"
      "word=second\r\n"
      "EXCEL=XL\r\n";
  const std::string file = WriteFile("v.ini", input);
  std::vector<std::string> listed;
  for (const vmLoadWarning& w : FindLoadWarnings(file.c_str())) listed.push_back(w.section + "|" + w.key + "|" + w.what);
  const std::vector<std::string> expected = {
      "Integration|NewButtons|reads as the number 0, which a save writes",
      "Integration|TitleProfiled|is 300 characters long; a save keeps its first 255",
      "Integration|openbuttons|appears again; the editor uses the first, this line is left as it is",
      "AppTable|WORD|has more than three parts; a save that changes the table keeps WD,%FO,CALLER",
      "AppTable|(no name)|is no name the editor can write back; the line is left as it is",
      "AppTable|word|names a calling application again; a save that changes the table keeps one entry, with the first value",
  };
  EXPECT_EQ(listed, expected);

  // And those are the places a save changes: a save without edits those of
  // the fixed keys, one that changes the table (here, adds an entry) the
  // table's. The rest of the editor's own normalisation (EXCEL=XL gets its
  // missing parts) is no loss.
  vmSettings settings;
  LoadAllSettings(file.c_str(), settings, EventTexts());
  ASSERT_TRUE(SaveAllSettings(file.c_str(), settings).ok);
  std::string saved = ReadFile(file);
  for (const std::string& line : {std::string("NewButtons=0\r\n"), "TitleProfiled=" + Long(255) + "\r\n",
                                  std::string("openbuttons=9\r\n"),
                                  std::string("[AppTable]\r\nWORD=WD,%FO,CALLER,EXTRA\r\n=orphan\r\nword=second\r\n")})
    EXPECT_NE(saved.find(line), std::string::npos) << line;

  settings.appTable.table.push_front(std::make_unique<vmAppTableItem>(vmString("CALC"), vmString("CA")));
  ASSERT_TRUE(SaveAllSettings(file.c_str(), settings).ok);
  saved = ReadFile(file);
  for (const std::string& line : {std::string("=orphan\r\n"), std::string("WORD=WD,%FO,CALLER\r\n")})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  EXPECT_EQ(saved.find("second"), std::string::npos) << "the second WORD folded into the first";
  EXPECT_NE(saved.find("Unknown=" + Long(300)), std::string::npos) << "a key the editor does not own is not cut";
}

TEST_F(LoadWarningsTest, AFileTheEditorTakesAsItIsGivesNone) {
  const std::string file = WriteFile("v.ini",
                                     "[Integration]\r\nOpenButtons=-1\r\nAutoLoad=yes\r\n[AppTable]\r\n"
                                     "WORD=WD,%FO,CALLER\r\nEXCEL=XL,%FO,PROMPT\r\n");
  EXPECT_TRUE(FindLoadWarnings(file.c_str()).empty());
  EXPECT_TRUE(FindLoadWarnings(PathOf("absent.ini").c_str()).empty());
}

TEST_F(LoadWarningsTest, ATemplateWithAPercentThatStartsNoFieldCodeIsNamedWhenTheFieldsAreKnown) {
  const std::string file = WriteFile("v.ini", "[Integration]\r\nTitleProfiled=%D 50%% %Q\r\nTitleNonProfiled=%P%F\r\n");
  const std::vector<vmTemplateField> fields = {{"Library", "%D"}, {"File Path", "%P"}, {"File Name", "%F"}};
  const std::vector<vmLoadWarning> warnings = FindLoadWarnings(file.c_str(), fields);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].key, "TitleProfiled");
  EXPECT_EQ(warnings[0].what, "holds \"%Q\", which starts no field code: kept while the template is not edited, dropped when it is");
  EXPECT_TRUE(FindLoadWarnings(file.c_str()).empty()) << "without the host's fields templates are kept as text";
}

TEST_F(LoadWarningsTest, APathLongerThanItsPageStoresIsNamedAndASaveWithoutEditsKeepsItWhole) {
  const std::string file = WriteFile("v.ini",
                                     "[MS Word]\r\nHeader/Footer-path=" + Long(178) + "\r\n"
                                     "[PWWIN 6.0]\r\nCompareRite=" + Long(177) + "\r\n"
                                     "[PW Integration]\r\nFileOpen=" + Long(177) + "\r\nDocCompare=" + Long(176) + "\r\n");
  std::vector<std::string> listed;
  for (const vmLoadWarning& w : FindLoadWarnings(file.c_str())) listed.push_back(w.section + "|" + w.key + "|" + w.what);
  const std::vector<std::string> expected = {
      "PW Integration|FileOpen|is 177 characters long; the Penwright 5.x page stores at most 176: kept whole while it "
      "is not edited there, cut to 176 when it is",
      "MS Word|Header/Footer-path|is 178 characters long; the MS Word page stores at most 177: kept whole while it is "
      "not edited there, cut to 177 when it is",
  };
  EXPECT_EQ(listed, expected) << "paths at their page's limit are no loss";

  vmSettings settings;
  LoadAllSettings(file.c_str(), settings, EventTexts());
  ASSERT_TRUE(SaveAllSettings(file.c_str(), settings).ok);
  const std::string saved = ReadFile(file);
  EXPECT_NE(saved.find("FileOpen=" + Long(177) + "\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Header/Footer-path=" + Long(178) + "\r\n"), std::string::npos);
}

TEST_F(LoadWarningsTest, ATableBeginningWithBogusIsNamed) {
  const std::string file = WriteFile("v.ini", "[AppTable]\r\nbogus=1\r\nWORD=WD\r\n");
  const std::vector<vmLoadWarning> warnings = FindLoadWarnings(file.c_str());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].key, "bogus");
}

}  // namespace

namespace {

// php.ini, a program's own settings, an empty file: none is Velmora's, so a
// load says so; a file with any one of the editor's sections, even an empty
// one, and a file that is not there are not taken for such a file.
TEST_F(LoadWarningsTest, AFileWithNoneOfTheEditorsSectionsIsTold) {
  struct {
    const char* bytes;
    bool foreign;
  } cases[] = {
      {"[PHP]\r\nengine=On\r\nshort_open_tag=Off\r\n", true},
      {"; only a comment\n", true},
      {"", true},
      {"[integration]\r\n", false},
      {"[PHP]\r\n[MS Word]\r\nSaveNormal=NO\r\n", false},
      {"[AppTable]\r\nWORD=WD\r\n", false},
  };
  for (const auto& c : cases) {
    const std::string file = WriteFile("f.ini", c.bytes);
    ReloadPrivateProfile(file.c_str());
    EXPECT_EQ(HoldsNoEditorSection(file.c_str()), c.foreign) << c.bytes;
  }
  EXPECT_FALSE(HoldsNoEditorSection(PathOf("absent.ini").c_str()));
}

TEST_F(LoadWarningsTest, WhatASaveAddsComesFromTheReviewOfAnUneditedSave) {
  vmSaveReview adds;
  vmReviewHunk hunk;
  hunk.lines = {{vmDiffOp::Same, "PHP", "engine=On"},
                {vmDiffOp::Added, "Integration", "[Integration]"},
                {vmDiffOp::Added, "Integration", "AutoLoad=YES"},
                {vmDiffOp::Added, "MS Word", "[MS Word]"},
                {vmDiffOp::Added, "PWWIN 6.0", "CompareRite="}};
  adds.hunks = {hunk};
  EXPECT_EQ(WhatASaveAdds(adds),
            "A save adds 4 lines to it, in [Integration], [MS Word] and [PWWIN 6.0], whichever setting you change; "
            "Review Changes lists them before anything is written.");
  EXPECT_EQ(WhatASaveAdds(vmSaveReview{}),
            "A save adds only the settings you change, each in its section; Review Changes lists them before anything "
            "is written.");
  vmSaveReview fails;
  fails.ok = false;
  fails.reason = "f.ini is read-only";
  EXPECT_EQ(WhatASaveAdds(fails), "Saving to it would fail: f.ini is read-only");
}

}  // namespace

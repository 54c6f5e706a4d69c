// The load's warnings name the lines that change more than their edit once
// edited, and the lines that look like the editor's own but stay.
#include "settings/load_warnings.h"

#include <gtest/gtest.h>

#include "platform/profile/profile.h"
#include "settings_test_support.h"

namespace {

class LoadWarningsTest : public SettingsDirTest {};

// Builds a value of exactly n characters, so the tests can stand right at a limit or one past it.
std::string Long(std::size_t n) { return std::string(n, 'x'); }

TEST_F(LoadWarningsTest, EachPlaceASaveChangesOrLeavesAloneIsListedOnce) {
  // The lines absent from the expected list matter too: OpenButtons=7 reads as written, the 300
  // characters of Unknown belong to no setting the warnings speak of, and EXCEL=XL has too few
  // parts, not too many.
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
      "Integration|NewButtons|reads as the number 0: kept while its boxes are not changed, written as their number when "
      "they are",
      "Integration|TitleProfiled|is 300 characters long; the editor reads its first 255: kept whole while it is not "
      "edited, cut to 255 when it is",
      "Integration|openbuttons|appears again; the editor uses the first, this line is left as it is",
      "AppTable|WORD|has more than three parts; once the entry is changed only the first three are kept "
      "(WD,%FO,CALLER)",
      "AppTable|(no name)|is no name the editor can write back; the line is left as it is",
      "AppTable|word|names a calling application again; the editor uses the first, and removing the entry removes this "
      "line too",
  };
  EXPECT_EQ(listed, expected);

  // A save without edits changes none of those lines; once edited, each
  // changes as its warning says.
  vmSettings settings;
  // The returned vmLoadedSettings is what a save measures edits against. It serves the next two
  // saves, because the first leaves the file byte for byte as it was loaded.
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  ASSERT_TRUE(SaveAllSettings(file.c_str(), settings, loaded).ok);
  EXPECT_EQ(ReadFile(file), input);

  settings.dialogBoxes.newMask = 3;
  // 254 letters and a y make 255, the longest title the warning allows. The y shows that the new
  // text was written and not the first 255 letters of the old one.
  settings.titleBars.profiled.Assign((Long(254) + "y").c_str());
  for (const auto& entry : settings.appTable.Entries())
    if (std::string(entry->name.Text()) == "WORD") entry->keystrokes.Assign("%FE");
  ASSERT_TRUE(SaveAllSettings(file.c_str(), settings, loaded).ok);
  std::string saved = ReadFile(file);
  // The WORD string spans three lines, so it also proves that =orphan and word=second stayed right
  // behind the edited entry, and that EXTRA is gone.
  for (const std::string& line : {std::string("NewButtons=3\r\n"), "TitleProfiled=" + Long(254) + "y\r\n",
                                  std::string("WORD=WD,%FE,CALLER\r\n=orphan\r\nword=second\r\n"),
                                  "Unknown=" + Long(300)})
    EXPECT_NE(saved.find(line), std::string::npos) << line;

  // The save above changed the file, so the next one needs a new reading to measure against.
  const vmLoadedSettings again = vmLoadedSettings::Read(file.c_str());
  settings.appTable.Remove(settings.appTable.Find("WORD"));
  ASSERT_TRUE(SaveAllSettings(file.c_str(), settings, again).ok);
  saved = ReadFile(file);
  // Removing WORD takes word=second along, as its warning says, while =orphan stays. EXCEL=XL
  // keeps its short form because that entry was not edited.
  EXPECT_NE(saved.find("[AppTable]\r\n=orphan\r\nEXCEL=XL\r\n"), std::string::npos) << saved;
}

TEST_F(LoadWarningsTest, AFileTheEditorTakesAsItIsGivesNone) {
  const std::string file = WriteFile("v.ini",
                                     "[Integration]\r\nOpenButtons=-1\r\nAutoLoad=yes\r\n[AppTable]\r\n"
                                     "WORD=WD,%FO,CALLER\r\nEXCEL=XL,%FO,PROMPT\r\n");
  EXPECT_TRUE(FindLoadWarnings(file.c_str()).empty());
  EXPECT_TRUE(FindLoadWarnings(PathOf("absent.ini").c_str()).empty());
}

TEST_F(LoadWarningsTest, ATemplateWithAPercentThatStartsNoFieldCodeIsNamedWhenTheFieldsAreKnown) {
  // Both titles are looked at, yet one warning comes: %D, %P and %F are in the field list, the
  // doubled percent sign is accepted, and %Q alone matches nothing.
  const std::string file = WriteFile("v.ini", "[Integration]\r\nTitleProfiled=%D 50%% %Q\r\nTitleNonProfiled=%P%F\r\n");
  const std::vector<vmTemplateField> fields = {{"Library", "%D"}, {"File Path", "%P"}, {"File Name", "%F"}};
  const std::vector<vmLoadWarning> warnings = FindLoadWarnings(file.c_str(), fields);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].key, "TitleProfiled");
  EXPECT_EQ(warnings[0].what, "holds \"%Q\", which starts no field code: kept while the template is not edited, dropped when it is");
  EXPECT_TRUE(FindLoadWarnings(file.c_str()).empty()) << "without the host's fields templates are kept as text";
}

TEST_F(LoadWarningsTest, APathLongerThanItsPageStoresIsNamedAndASaveWithoutEditsKeepsItWhole) {
  // Two paths exceed their page by one character: 178 against 177 and 177 against 176. CompareRite
  // at 177 and DocCompare at 176 sit exactly on their limits, so a length of 177 is listed for
  // FileOpen but passes for CompareRite.
  const std::string file = WriteFile("v.ini",
                                     "[MS Word]\r\nHeader/Footer-path=" + Long(178) + "\r\n"
                                     "[PWWIN 6.0]\r\nCompareRite=" + Long(177) + "\r\n"
                                     "[PW Integration]\r\nFileOpen=" + Long(177) + "\r\nDocCompare=" + Long(176) + "\r\n");
  std::vector<std::string> listed;
  for (const vmLoadWarning& w : FindLoadWarnings(file.c_str())) listed.push_back(w.section + "|" + w.key + "|" + w.what);
  // [MS Word] comes first in the file but last here, so the warnings do not follow the order of
  // the file's sections.
  const std::vector<std::string> expected = {
      "PW Integration|FileOpen|is 177 characters long; the Penwright 5.x page stores at most 176: kept whole while it "
      "is not edited there, cut to 176 when it is",
      "MS Word|Header/Footer-path|is 178 characters long; the MS Word page stores at most 177: kept whole while it is "
      "not edited there, cut to 177 when it is",
  };
  EXPECT_EQ(listed, expected) << "paths at their page's limit are no loss";

  vmSettings settings;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  ASSERT_TRUE(SaveAllSettings(file.c_str(), settings, loaded).ok);
  const std::string saved = ReadFile(file);
  EXPECT_NE(saved.find("FileOpen=" + Long(177) + "\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Header/Footer-path=" + Long(178) + "\r\n"), std::string::npos);
}

TEST_F(LoadWarningsTest, ATableBeginningWithBogusIsNamed) {
  // The one warning names the table's first line; WORD=WD after it gets none of its own.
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
  // Section headers decide the answer: [integration] counts in lower case and without a single
  // key, and a [PHP] section beside [MS Word] does not make the file foreign.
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
    // All cases write the same f.ini, so the profile is reloaded before the question is asked of
    // the new content.
    ReloadPrivateProfile(file.c_str());
    EXPECT_EQ(HoldsNoEditorSection(file.c_str()), c.foreign) << c.bytes;
  }
  EXPECT_FALSE(HoldsNoEditorSection(PathOf("absent.ini").c_str()));
}

TEST_F(LoadWarningsTest, WhatASaveAddsComesFromTheReviewOfAnUneditedSave) {
  vmSaveReview adds;
  vmReviewHunk hunk;
  // The count of 4 leaves out the Same line, so PHP is not named either, and takes in header
  // lines. [PWWIN 6.0] is named from its line's section, as no header for it is added here.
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

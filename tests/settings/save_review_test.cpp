/*
 * Checks the review of a settings save against the save itself: what the review lists must be what
 * the file holds once the save has run. Typically a test writes an INI file, loads it, assigns
 * settings and passes ReviewSave a callable that runs SaveAllSettings with the hook it is given.
 * The shared helper records the file and the profile engine's view, reviews, checks that both are
 * as they were, and only then saves and compares. Other tests look at the section each line
 * carries, at refused saves and at the rows made from a review.
 */
#include "settings/save_review.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile/profile.h"
#include "settings/settings_file.h"
#include "settings_test_support.h"

namespace {

// A line without its line end, plus whether it had one. "a\r\n" and "a\n" both become {"a", true},
// while a last line "a" becomes {"a", false}, so a missing final newline counts as a difference
// and the kind of line end does not.
struct TShownLine {
  std::string text;
  bool ended;
  friend bool operator==(const TShownLine&, const TShownLine&) = default;
};

std::vector<TShownLine> ShownLines(const std::string& bytes) {
  std::vector<TShownLine> lines;
  for (std::string_view line : DiffLinesOf(bytes)) {
    const bool ended = line.ends_with('\n');
    // The "\r\n" test runs while the line end is still there, so "x=1\r\n" loses two characters
    // and "x=1\n" one. A "\r" with no "\n" after it stays in the text.
    if (ended) line.remove_suffix(line.ends_with("\r\n") ? 2 : 1);
    lines.push_back({std::string(line), ended});
  }
  return lines;
}

// The file as the review says the save leaves it: its lines before, with
// every hunk's removed lines taken out and its added lines put in. A context
// or removed line that is not the file's line at that place fails the test.
std::vector<TShownLine> Patched(const std::string& before, const vmSaveReview& review) {
  const std::vector<TShownLine> old = ShownLines(before);
  std::vector<TShownLine> out;
  std::size_t next = 0;
  for (const vmReviewHunk& hunk : review.hunks) {
    while (next < hunk.beforeStart) out.push_back(old.at(next++));
    for (const vmReviewLine& line : hunk.lines) {
      // Context and removed lines each use up one old line; added lines use none, so next stays in
      // step with the old file. A review that runs past the end of the old file makes at() throw,
      // which also fails the test.
      if (line.op != vmDiffOp::Added) {
        EXPECT_EQ(line.before, next);
        EXPECT_EQ(old.at(next).text, line.text);
        ++next;
      }
      // Context lines are taken from the review rather than from the old file, so a wrong ended
      // flag on one of them shows up when the caller compares the result with the saved file.
      if (line.op != vmDiffOp::Removed) out.push_back({line.text, line.ended});
    }
  }
  while (next < old.size()) out.push_back(old.at(next++));
  return out;
}

class SaveReviewTest : public SettingsDirTest {
 protected:
  // The path is copied into the callable, but settings and loaded are held by reference and must
  // outlive it. The review therefore works on the same objects that the real save uses afterwards.
  static vmSaveRun SaveOf(const std::string& file, vmSettings& settings, const vmLoadedSettings& loaded) {
    return [file, &settings, &loaded](const vmFlushHook& beforeFlush) {
      return SaveAllSettings(file.c_str(), settings, loaded, {}, beforeFlush);
    };
  }

  // Reviews the save of settings into file, then saves for real: the review
  // must list exactly what the save did, and must not touch the file.
  void ExpectReviewIsTheSave(const std::string& file, vmSettings& settings, const vmLoadedSettings& loaded,
                             bool changes = true) {
    // All of this is read before the review runs, since it is the state the review has to leave
    // behind. was has meaning only if the file existed.
    const std::string before = ReadFile(file);
    struct stat was{};
    const bool existed = ::stat(file.c_str(), &was) == 0;
    const std::shared_ptr<const std::string> view = GetPrivateProfileLoadedBytes(file.c_str());
    const bool changedOutside = PrivateProfileChangedOnDisk(file.c_str());
    const vmSaveReview review = ReviewSave(file.c_str(), SaveOf(file, settings, loaded));
    // A failed ASSERT leaves this helper only; the calling test goes on after it.
    ASSERT_TRUE(review.ok) << review.reason;
    EXPECT_EQ(review.NoChanges(), !changes);
    // The engine still holds the file as loaded, with nothing pending.
    const std::shared_ptr<const std::string> viewAfter = GetPrivateProfileLoadedBytes(file.c_str());
    // No loaded view and an empty one count as equal here. The bytes are compared rather than the
    // pointers, so the engine may hold a new copy with the same content.
    EXPECT_EQ(viewAfter ? *viewAfter : "", view ? *view : "");
    // A change made by another program must still be reported as such after the review; otherwise
    // the save that follows would start from a different state than the one reviewed.
    EXPECT_EQ(PrivateProfileChangedOnDisk(file.c_str()), changedOutside);
    EXPECT_TRUE(GetPrivateProfileConflicts(file.c_str()).empty());
    struct stat is{};
    EXPECT_EQ(::stat(file.c_str(), &is) == 0, existed) << "the review made or removed the file";
    EXPECT_EQ(ReadFile(file), before) << "the review wrote the file";
    // The time stamp can reveal a rewrite with identical bytes, which the comparison of contents
    // cannot.
    if (existed) {
      EXPECT_EQ(is.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
    }

    // The real save comes last because it may change both the file and the engine's view, which
    // the checks above need untouched.
    const vmSaveResult saved = SaveAllSettings(file.c_str(), settings, loaded);
    ASSERT_TRUE(saved.ok) << saved.reason;
    const std::string after = ReadFile(file);
    EXPECT_EQ(review.before, before);
    EXPECT_EQ(review.after, after);
    // The before and after texts could be right while the hunks are wrong, so the hunks are also
    // applied to the old file and must lead to the saved one.
    EXPECT_EQ(Patched(before, review), ShownLines(after));
  }

  // Gives the first line in hunk order with this op and exact text, or null. Unchanged lines can
  // be found only where a hunk includes them as context. The pointer leads into review and is
  // valid only as long as review is.
  static const vmReviewLine* FindLine(const vmSaveReview& review, vmDiffOp op, const std::string& text) {
    for (const vmReviewHunk& hunk : review.hunks)
      for (const vmReviewLine& line : hunk.lines)
        if (line.op == op && line.text == text) return &line;
    return nullptr;
  }
};

TEST_F(SaveReviewTest, ListsExactlyWhatTheSaveWritesToTheRealisticFile) {
  const std::string file =
      WriteFile("VELMORAW.INI", ReadFile(std::string(QV_TEST_DATA_DIR) + "/pages/VELMORAW.INI"));
  vmSettings settings;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  // The three edits cover two plain settings kept in different sections and a new entry in the
  // application table.
  settings.general.autoLoad.Assign("NO");
  settings.penwright6.compareRite.Assign("/opt/cmprite/cmprite");
  settings.appTable.Add(vmAppTableItem(vmString("EDITOR"), vmString("ED,%FO,CALLER")));
  ExpectReviewIsTheSave(file, settings, loaded);
}

TEST_F(SaveReviewTest, ListsExactlyWhatTheSaveWritesToACrlfFileWithForeignLines) {
  // The last line has no line end, so a line written after it would also alter that line's ended
  // flag. The comment, the stray line, the unknown key and the unknown section must come through
  // the save exactly as the review says.
  const std::string file = WriteFile("VELMORAW.INI",
                                     "; kept by hand\r\n"
                                     "stray line before any section\r\n"
                                     "[Integration]\r\n"
                                     "AutoLoad=yes\r\n"
                                     "Unknown=kept\r\n"
                                     "\r\n"
                                     "[Other]\r\n"
                                     "Key=value\r\n"
                                     "[MS Word]\r\n"
                                     "UseDocType=NO");
  vmSettings settings;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  settings.word.headerFooter.Assign("HEADER");
  ExpectReviewIsTheSave(file, settings, loaded);
}

// Another program changes the file between the load and the save: a key the
// user leaves alone keeps its value and a key both changed gets the user's,
// so the review shows neither of its changes undone.
TEST_F(SaveReviewTest, ListsWhatTheSaveMergesAfterAnotherProgramChangedTheFile) {
  const std::string loaded =
      "[Integration]\nAutoLoad=YES\nOnOffMessage=YES\n[MS Word]\nSaveNormal=NO\n[AppTable]\nWINWORD=WW,%FO,PROMPT\n";
  const struct {
    const char* what;
    std::string theirs;
    std::vector<const char*> kept;  // their lines that the save keeps
  } cases[] = {
      {"an untouched key and a key both changed",
       "[Integration]\nAutoLoad=MAYBE\nOnOffMessage=YES\n[MS Word]\nSaveNormal=YES\n[AppTable]\nWINWORD=WW,%FO,PROMPT\n",
       {"SaveNormal=YES"}},
      {"lines added, one of them to the application table",
       "; theirs\n[Integration]\nAutoLoad=MAYBE\nOnOffMessage=NEVER\n[MS Word]\nSaveNormal=NO\n[AppTable]\n"
       "WINWORD=WW,%FO,PROMPT\nNOTEPAD=NP,%FO,CALLER\n",
       {"; theirs", "OnOffMessage=NEVER", "NOTEPAD=NP,%FO,CALLER"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = WriteFile("VELMORAW.INI", loaded);
    // Both cases use the same path, so the engine has to read the file anew; otherwise the second
    // case could load what the first one left behind.
    ReloadPrivateProfile(file.c_str());
    vmSettings settings;
    // From here on loaded names the loaded settings and hides the string of the same name, which
    // had to be written to the file before this point.
    const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
    // Written after the load, so settings and loaded still describe the older text. In the first
    // case SaveNormal goes from NO to YES here only, while AutoLoad becomes MAYBE here and NO in
    // the user's settings.
    WriteFile("VELMORAW.INI", c.theirs);
    settings.general.autoLoad.Assign("NO");
    settings.penwright6.compareRite.Assign("/opt/cmprite/cmprite");
    ExpectReviewIsTheSave(file, settings, loaded);
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find("AutoLoad=NO\n"), std::string::npos);
    for (const char* line : c.kept) EXPECT_NE(saved.find(std::string(line) + "\n"), std::string::npos) << line;
  }
}

TEST_F(SaveReviewTest, EachLineCarriesItsSection) {
  // The spaces inside "[ MS Word ]" are deliberate: the section name is expected without them.
  const std::string file = WriteFile("VELMORAW.INI", "; top\n[Integration]\nAutoLoad=YES\n[ MS Word ]\nSaveNormal=NO\n");
  vmSettings settings;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  settings.general.autoLoad.Assign("NO");
  settings.dialogBoxes.openMask = 3;
  settings.word.useDocType.Assign("YES");
  // The file has no section for this setting, so the save adds the header as well, and that header
  // line is expected to carry the section it opens.
  settings.penwright6.compareRite.Assign("C:\\CR6.EXE");
  const vmSaveReview review = ReviewSave(file.c_str(), SaveOf(file, settings, loaded));
  ASSERT_TRUE(review.ok) << review.reason;
  const struct {
    vmDiffOp op;
    const char* text;
    const char* section;
  } expected[] = {
      {vmDiffOp::Removed, "AutoLoad=YES", "Integration"},
      {vmDiffOp::Added, "AutoLoad=NO", "Integration"},
      {vmDiffOp::Added, "OpenButtons=3", "Integration"},
      {vmDiffOp::Added, "UseDocType=YES", "MS Word"},
      {vmDiffOp::Added, "[PWWIN 6.0]", "PWWIN 6.0"},
      {vmDiffOp::Added, "CompareRite=C:\\CR6.EXE", "PWWIN 6.0"},
  };
  for (const auto& e : expected) {
    const vmReviewLine* line = FindLine(review, e.op, e.text);
    ASSERT_NE(line, nullptr) << e.text;
    EXPECT_EQ(line->section, e.section) << e.text;
  }
  // Lines ahead of the first header have an empty section, and a header belongs to the section it
  // starts.
  const std::vector<std::string> sections = SectionOfEachLine(DiffLinesOf(review.before));
  EXPECT_EQ(sections, (std::vector<std::string>{"", "Integration", "Integration", "MS Word", "MS Word"}));
}

// Hunks far apart, some far below their section's header, one before any
// section, one that renames a section: each line carries the section it
// stands in within its own version.
TEST_F(SaveReviewTest, EachLineCarriesTheSectionOfItsVersionHoweverFarFromItsHeader) {
  std::string before = "; before any section\nstray=1\n", after = "; before any section\nstray=2\n";
  for (int s = 0; s < 6; ++s) {
    const std::string header = "[S" + std::to_string(s) + "]\n";
    before += header;
    after += s == 3 ? "[Renamed]\n" : header;
    for (int k = 0; k < 30; ++k) {
      // The value is the section's number, so a text such as "k0=3" occurs once in the file and
      // FindLine cannot pick a line from another section.
      const std::string line = std::string("k").append(std::to_string(k)).append("=").append(std::to_string(s)) + "\n";
      before += line;
      after += s == 1 && k == 25 ? "k25=one\n" : s == 4 && k == 28 ? "k28=four\n" : line;
    }
  }
  after += "[New]\nk=v\n";
  const vmSaveReview review = ReviewOfChange(before, after);
  ASSERT_EQ(review.hunks.size(), 5u);
  const std::vector<std::string> beforeSections = SectionOfEachLine(DiffLinesOf(before));
  const std::vector<std::string> afterSections = SectionOfEachLine(DiffLinesOf(after));
  // An added line exists only in the new version, so its index is looked up there; removed and
  // context lines are looked up in the old one.
  for (const vmReviewHunk& hunk : review.hunks)
    for (const vmReviewLine& line : hunk.lines)
      EXPECT_EQ(line.section, line.op == vmDiffOp::Added ? afterSections.at(line.after)
                                                         : beforeSections.at(line.before))
          << line.text;
  EXPECT_EQ(FindLine(review, vmDiffOp::Added, "k25=one")->section, "S1");
  EXPECT_EQ(FindLine(review, vmDiffOp::Added, "[Renamed]")->section, "Renamed");
  // This line stands under [S3] before the save and under [Renamed] after it; as context it keeps
  // the old name.
  EXPECT_EQ(FindLine(review, vmDiffOp::Same, "k0=3")->section, "S3") << "unchanged lines: as the file stands";
  EXPECT_EQ(FindLine(review, vmDiffOp::Removed, "stray=1")->section, "");
}

TEST_F(SaveReviewTest, ASaveWithoutEditsHasNoChanges) {
  const std::string file =
      WriteFile("VELMORAW.INI", ReadFile(std::string(QV_TEST_DATA_DIR) + "/pages/VELMORAW.INI") +
                                    "[More]\nx=1\n[AppTable]\nlower=lo,%fo,profile\n");
  vmSettings settings;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  // The real save still runs and is compared, so an empty review is also held against what the
  // save leaves in the file.
  ExpectReviewIsTheSave(file, settings, loaded, false);
}

TEST_F(SaveReviewTest, AFileNotThereYetIsReviewedAsTheSaveMakesItAndStaysAbsent) {
  // Only the path is made here, not the file. The helper then expects the file to be still absent
  // after the review and skips the time stamp.
  const std::string file = PathOf("NEW.INI");
  vmSettings settings;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  settings.general.autoLoad.Assign("NO");
  ExpectReviewIsTheSave(file, settings, loaded);
}

TEST_F(SaveReviewTest, ASaveTheEngineRefusesIsReportedAndTheFileStaysAsItWas) {
  const std::string file = WriteFile("VELMORAW.INI", "[Integration]\nAutoLoad=YES\n");
  vmSettings settings;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  // A value with a line break cannot be kept on one line of an INI file, so this is the edit that
  // makes the save fail.
  settings.penwright6.compareRite.Assign("two\nlines");
  const vmSaveReview review = ReviewSave(file.c_str(), SaveOf(file, settings, loaded));
  EXPECT_FALSE(review.ok);
  // A refused save must not look like one that has nothing to do.
  EXPECT_FALSE(review.NoChanges());
  EXPECT_NE(review.reason, "");
  EXPECT_EQ(ReadFile(file), "[Integration]\nAutoLoad=YES\n");

  // A file nobody may write: the save would be refused, and so is the review.
  settings.penwright6.compareRite.Assign("one line");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  const vmSaveReview readOnly = ReviewSave(file.c_str(), SaveOf(file, settings, loaded));
  EXPECT_FALSE(readOnly.ok);
  EXPECT_NE(readOnly.reason.find("read-only"), std::string::npos) << readOnly.reason;
  // The review's reason has to appear within the save's own, so both report the same cause.
  EXPECT_NE(SaveAllSettings(file.c_str(), settings, loaded).reason.find(readOnly.reason), std::string::npos);
}

}  // namespace

namespace {

TEST_F(SaveReviewTest, RowsShowTheUnifiedViewWithEachLinesSection) {
  const std::string file = WriteFile("VELMORAW.INI", "; top\n[Integration]\n\nAutoLoad=YES");
  vmSettings settings;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  settings.general.autoLoad.Assign("NO");
  settings.penwright6.compareRite.Assign("C:\\CR6.EXE");
  const vmSaveReview review = ReviewSave(file.c_str(), SaveOf(file, settings, loaded), 2);
  ASSERT_TRUE(review.ok) << review.reason;
  // A section's own header line is not marked with its section again.
  EXPECT_EQ(ReviewRows(review),
            (std::vector<std::string>{"@@ -2,3 +2,5 @@", "  [Integration]", "  ", "- [Integration] AutoLoad=YES",
                                      "\\ No newline at end of file", "+ [Integration] AutoLoad=NO", "+ [PWWIN 6.0]",
                                      "+ [PWWIN 6.0] CompareRite=C:\\CR6.EXE", "\\ No newline at end of file"}));
  EXPECT_TRUE(ReviewRows(vmSaveReview{}).empty());

  // Row by row, the key each stands for: none for the hunk's place, a
  // header, a blank line and the mark of a missing line end.
  std::vector<std::string> places;
  for (const vmReviewPlace& place : ReviewRowPlaces(review))
    places.push_back(place.Empty() ? "" : place.section + "/" + place.key);
  // There is one place for each of the nine rows, so a row's index also finds its place. The
  // removed and the added AutoLoad rows lead to the same key.
  EXPECT_EQ(places, (std::vector<std::string>{"", "", "", "Integration/AutoLoad", "", "Integration/AutoLoad", "",
                                              "PWWIN 6.0/CompareRite", ""}));
}

}  // namespace

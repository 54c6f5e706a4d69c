// What a save does about the file on disk: another program's writes since the
// load are asked about, and the first save keeps the loaded file as a backup.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pages/app_table_page.h"
#include "pages/general_page.h"
#include "resources/ids.h"
#include "settings/load_warnings.h"
#include "settings/save_review.h"
#include "common/unified_diff.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"

namespace {

using namespace shell_test;

// The fixture has already loaded kSettings from SettingsPath() when a test body starts: several
// tests save at once and then compare the file or its backup with those bytes.
class FileSafetyTest : public ShellTest {
 protected:
  // Writes the value straight into the page's settings and raises isModified by hand, because no
  // control is clicked that would do it. kSettings loads with AutoLoad NO, so the default YES is a
  // real change.
  void ChangeAPage(const char* autoLoad = "YES") {
    GeneralPageOf(Client())->settings.autoLoad.Assign(autoLoad);
    GeneralPageOf(Client())->isModified = 1;
  }
  // The name is spelled out instead of asked from BackupPathOf, so a change of the naming rule
  // shows up here as a missing backup.
  std::string BackupPath() const { return dir.File("VELMORAW.BAK"); }
};

// [Other] and its key are not the editor's, so finding them after a save shows that the save
// merged into the file on disk instead of writing the loaded one again.
constexpr const char* kTheirs =
    "; kept by hand\r\n[Integration]\r\nOpenButtons=7\r\nAutoLoad=NO\r\nUnknown=kept\r\n[Other]\r\nKey=theirs\r\n";

TEST_F(FileSafetyTest, AnotherProgramsWriteIsAskedAboutAndNothingIsWrittenBeforeTheAnswer) {
  ChangeAPage();
  WriteFile(SettingsPath(), kTheirs);
  // The answer has to be queued before the save, since the question is asked and answered inside
  // SaveSettings.
  script->AnswerMessageBox(IDNO);
  EXPECT_FALSE(app->SaveSettings());
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  const TMessageBoxCall& question = script->MessageBoxes()[0];
  EXPECT_EQ(question.caption, HostText(4002));
  // Masked, because the box may carry further flags such as an icon.
  EXPECT_EQ(question.flags & MB_YESNO, MB_YESNO);
  EXPECT_NE(question.text.find("VELMORAW.INI"), std::string::npos);
  EXPECT_EQ(ReadFile(SettingsPath()), kTheirs) << "No writes nothing";
  // A refused save must not get as far as the backup either.
  EXPECT_FALSE(std::filesystem::exists(BackupPath()));
  // The change stays pending, which is also what gives the second attempt below something to save.
  EXPECT_EQ(GeneralPageOf(Client())->isModified, 1);

  // The file still differs from what was loaded, so the same save asks again; this is the second
  // box counted at the end.
  script->AnswerMessageBox(IDYES);
  EXPECT_TRUE(app->SaveSettings());
  const std::string saved = ReadFile(SettingsPath());
  EXPECT_NE(saved.find("Key=theirs\r\n"), std::string::npos) << "the other program's own lines stay";
  EXPECT_NE(saved.find("AutoLoad=YES\r\n"), std::string::npos) << "the editor's settings are its own";

  // No answer is queued for this save. The count stays at two, one for No and one for Yes, because
  // a save makes what it wrote the new state to compare the disk with.
  ChangeAPage("NO");
  EXPECT_TRUE(app->SaveSettings());
  EXPECT_EQ(script->MessageBoxes().size(), 2u) << "its own save is no outside change";
}

// The other program's value stays where the user changed nothing; where both
// changed a setting, the question names it and the user's value is saved.
TEST_F(FileSafetyTest, TheQuestionNamesTheSettingsBothChangedAndTheRestKeepTheOtherProgramsValues) {
  ChangeAPage("YES");
  // AutoLoad now has three values: NO as loaded, YES on the page and LATER on disk, so it is a
  // conflict. OpenButtons is untouched on the page, so the 5 on disk is taken without being named.
  WriteFile(SettingsPath(), "; kept by hand\r\n[Integration]\r\nOpenButtons=5\r\nAutoLoad=LATER\r\nUnknown=theirs\r\n");
  script->AnswerMessageBox(IDYES);
  ASSERT_TRUE(app->SaveSettings());
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  const std::string& question = script->MessageBoxes()[0].text;
  EXPECT_NE(question.find("[Integration] AutoLoad"), std::string::npos) << question;
  EXPECT_EQ(question.find("OpenButtons"), std::string::npos) << question;
  const std::string saved = ReadFile(SettingsPath());
  for (const char* line : {"OpenButtons=5\r\n", "AutoLoad=YES\r\n", "Unknown=theirs\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in " << saved;
}

// A save takes the other program's writes into the file; the pages then hold
// them too, so the next save (no outside change since, so nothing is asked)
// keeps them instead of writing the values from before back as the user's.
TEST_F(FileSafetyTest, TheNextSaveKeepsWhatTheLastSaveMergedFromAnotherProgram) {
  ChangeAPage("YES");
  // AutoLoad=NO is the value that was loaded, so only the user changed it. OpenButtons and the
  // CALC entry come from the other program alone and have to reach pages the user never touched.
  WriteFile(SettingsPath(),
            "; kept by hand\r\n[Integration]\r\nOpenButtons=15\r\nAutoLoad=NO\r\nUnknown=kept\r\n"
            "[AppTable]\r\nCALC=CL,%FO,PROFILE\r\n");
  script->AnswerMessageBox(IDYES);
  ASSERT_TRUE(app->SaveSettings());
  EXPECT_EQ(DialogBoxesPageOf(Client())->settings.openMask, 15) << "the page in front holds the merged value";
  // The CALC entry merged from disk is the only one in the table.
  ASSERT_EQ(AppTablePageOf(Client())->settings.Size(), 1u);

  // A different setting is changed this time, so the second save has work of its own while the
  // merged values are merely carried along.
  GeneralPageOf(Client())->settings.nonProfiled.Assign("YES");
  GeneralPageOf(Client())->isModified = 1;
  ASSERT_TRUE(app->SaveSettings());
  // Still the one question from the first save.
  EXPECT_EQ(script->MessageBoxes().size(), 1u);
  const std::string saved = ReadFile(SettingsPath());
  // OpenButtons and CALC would be lost here if the pages still held the values from before the
  // merge; AutoLoad=YES comes from the first save.
  for (const char* line : {"OpenButtons=15\r\n", "AutoLoad=YES\r\n", "CALC=CL,%FO,PROFILE\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in " << saved;
}

// Review Changes over another program's writes since the load shows the
// merge the save makes, not those writes undone, and writes nothing itself.
TEST_F(FileSafetyTest, TheReviewAfterAnotherProgramsWritesListsExactlyWhatTheSaveThenChanges) {
  ChangeAPage("YES");
  const std::string theirs = "; kept by hand\r\n[Integration]\r\nOpenButtons=5\r\nAutoLoad=LATER\r\nUnknown=theirs\r\n";
  WriteFile(SettingsPath(), theirs);
  // Taken before the save and with no answer queued: a review that asked anything would show up in
  // the message box count below.
  const vmSaveReview review = app->Document().ReviewSave();
  ASSERT_TRUE(review.ok) << review.reason;
  EXPECT_EQ(ReadFile(SettingsPath()), theirs) << "the review wrote the file";
  EXPECT_TRUE(script->MessageBoxes().empty());
  // The review must leave the change pending, or the save below would not be the one that was
  // reviewed.
  EXPECT_EQ(GeneralPageOf(Client())->isModified, 1);

  script->AnswerMessageBox(IDYES);
  ASSERT_TRUE(app->SaveSettings());
  ASSERT_EQ(script->MessageBoxes().size(), 1u) << "the save still asks about the other program's writes";
  const std::string saved = ReadFile(SettingsPath());
  // The left side of the review is the file as it is on disk now, not as it was loaded.
  EXPECT_EQ(review.before, theirs);
  EXPECT_EQ(review.after, saved);
  // Both diffs are flattened to pairs of operation and text, so the comparison covers the lines
  // and their order but not how they are grouped into hunks.
  std::vector<std::pair<vmDiffOp, std::string>> listed, made;
  for (const vmReviewHunk& hunk : review.hunks)
    for (const vmReviewLine& line : hunk.lines) listed.emplace_back(line.op, line.text);
  // These lines still have their line ends, the review's do not, so CR and LF are cut off. For
  // "AutoLoad=YES\r\n" the last other character is at 11 and 12 are kept. For a bare line end
  // find_last_not_of gives npos, which plus 1 wraps to 0 and leaves an empty text.
  for (const vmDiffHunk& hunk : DiffHunks(theirs, saved))
    for (const vmDiffLine& line : hunk.lines)
      made.emplace_back(line.op, std::string(line.line.substr(0, line.line.find_last_not_of("\r\n") + 1)));
  EXPECT_EQ(listed, made);
  // If this line were listed as removed, the merge would be putting the page's old value over the
  // other program's.
  const auto removed = std::pair(vmDiffOp::Removed, std::string("OpenButtons=5"));
  EXPECT_EQ(std::find(listed.begin(), listed.end(), removed), listed.end()) << "an untouched setting keeps theirs";
}

// The Application Table page need not have been shown for a save to leave
// the table as it is: its entries keep their lines and their order.
TEST_F(FileSafetyTest, ASaveThatLeavesTheTableAloneKeepsItsOrder) {
  // The names are deliberately in no alphabetical order, so a save that sorted them would fail the
  // search for the whole block.
  const std::string table = "[AppTable]\r\nWINWORD=WW,%FO,PROMPT\r\nEXCEL=XL,%FO,PROMPT\r\nCALC=CA,%FO,CALLER\r\n";
  WriteFile(SettingsPath(), std::string(kSettings) + table);
  // The fixture's own load came before the table was in the file, so it has to be loaded again.
  app->LoadSettings(SettingsPath().c_str());
  // Checks the precondition: the page has not been filled, so the save cannot be taking the order
  // from what the page shows.
  ASSERT_EQ(AppTablePageOf(Client())->isFilled, 0);
  // The second save works on the file the first one wrote, so an order lost only on the second
  // round is caught too.
  for (int save = 0; save < 2; ++save) {
    ChangeAPage(save ? "NO" : "YES");
    ASSERT_TRUE(app->SaveSettings());
    EXPECT_NE(ReadFile(SettingsPath()).find(table), std::string::npos) << "save " << save << ":\n"
                                                                      << ReadFile(SettingsPath());
  }
}

// Each is named with what it is when it is loaded, the pages show the
// defaults, and a save writes nothing.
TEST_F(FileSafetyTest, WhatIsNoSettingsFileIsRefusedOnLoadAndNeverWritten) {
  // The length is given because the text holds zero bytes, at which a plain C string would end:
  // two bytes of byte order mark and five characters of two bytes make 12.
  const std::string utf16("\xFF\xFE[\0I\0]\0\r\0\n\0", 12);
  // The literal is split because a hex escape takes in every hex digit after it, and the E of ELF
  // is one.
  std::string program = "\x7F" "ELF";
  program.append(64, '\0');
  // make puts the thing under test at the given path. It returns void, as a function using
  // ASSERT_EQ must, and a failure there leaves only make.
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::string says;  // after the path
  } const cases[] = {
      {"UTF-16", [&](const std::string& path) { WriteFile(path, utf16); },
       " is UTF-16 text; this editor reads 8-bit settings files"},
      {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
       " is a FIFO, not a settings file"},
      {"program", [&](const std::string& path) { WriteFile(path, program); },
       " is not a settings file: it holds binary data, not 8-bit text"},
      {"device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
       " is a device, not a settings file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The path has to be free: mkfifo and create_symlink fail on an existing name, and writing to
    // the FIFO of the round before would wait for a reader. Removing a symbolic link leaves its
    // target alone.
    std::filesystem::remove(SettingsPath());
    c.make(SettingsPath());
    // For a link the message names what it leads to, not the link itself.
    const std::string named = std::filesystem::is_symlink(SettingsPath()) ? "/dev/zero" : SettingsPath();
    // The boxes add up over the rounds, so each round counts from here: one more for the load,
    // another for the save.
    const std::size_t before = script->MessageBoxes().size();
    app->LoadSettings("VELMORAW.INI");
    ASSERT_EQ(script->MessageBoxes().size(), before + 1);
    EXPECT_NE(script->MessageBoxes().back().text.find(named + c.says), std::string::npos)
        << script->MessageBoxes().back().text;
    // Before each load the page holds NO, from kSettings in the first round and from ChangeAPage
    // in the later ones, so YES can only come from the reset to defaults.
    EXPECT_STREQ(GeneralPageOf(Client())->settings.autoLoad.Text(), "YES") << "the default";
    ChangeAPage("NO");
    // The refusal outlasts the load: the save repeats the same reason instead of writing the
    // defaults over the file.
    EXPECT_FALSE(app->SaveSettings());
    ASSERT_EQ(script->MessageBoxes().size(), before + 2);
    EXPECT_NE(script->MessageBoxes().back().text.find(named + c.says), std::string::npos)
        << script->MessageBoxes().back().text;
  }
  // The last round left the link in place. A save that renamed a new file over the path would have
  // turned it into a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(SettingsPath()));
  EXPECT_FALSE(std::filesystem::exists(BackupPath()));
}

// A file name is the system's bytes (UTF-8): opened as given, and shown in the
// title as the characters it names.
TEST_F(FileSafetyTest, ANameThatIsNotAsciiOpensSavesAndShowsInTheTitle) {
  // The escapes are the UTF-8 bytes of o and a with diaeresis and of the euro sign, two, two and
  // three bytes long.
  const std::string name = dir.File("n\xC3\xB6n-\xC3\xA4scii \xE2\x82\xAC.ini");
  WriteFile(name, kSettings);
  app->LoadSettings(name.c_str());
  EXPECT_TRUE(script->MessageBoxes().empty());
  EXPECT_STREQ(GeneralPageOf(Client())->settings.autoLoad.Text(), "NO");
  char title[512];
  Frame().GetWindowText(title, sizeof title);
  std::string upper = dir.Path().string();
  // Only a to z are raised, byte by byte, so other bytes in the folder's name stay as they are.
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // The title has one byte per character in Windows-1252: F6, E4 and 80 for the three characters
  // above. The ASCII letters are raised, while F6 and E4 are still the small letters.
  EXPECT_TRUE(std::string(title).ends_with(" [" + upper + "/N\xF6N-\xE4SCII \x80.INI]")) << title;
  ChangeAPage("YES");
  ASSERT_TRUE(app->SaveSettings());
  EXPECT_NE(ReadFile(name).find("AutoLoad=YES\r\n"), std::string::npos);
}

TEST_F(FileSafetyTest, TheFirstSaveKeepsTheFileAsLoadedAsItsBackup) {
  ChangeAPage();
  // Loaded bytes and bytes on disk now differ, so the backup shows which of the two it was made
  // from.
  WriteFile(SettingsPath(), kTheirs);
  script->AnswerMessageBox(IDYES);
  ASSERT_TRUE(app->SaveSettings());
  EXPECT_EQ(ReadFile(BackupPath()), kSettings) << "the bytes that were loaded, not the other program's";
  ChangeAPage("NO");
  ASSERT_TRUE(app->SaveSettings());
  EXPECT_EQ(ReadFile(BackupPath()), kSettings) << "later saves leave the backup alone";
}

// Under the usual umask the backup would be readable by everyone; it keeps
// the file's mode, group and access list instead.
TEST_F(FileSafetyTest, TheBackupIsNoMoreReadableThanTheFile) {
  // Giving a file to an arbitrary group takes root's rights, so the group is set and checked only
  // then.
  const bool root = ::geteuid() == 0;
  // With 022 a file created as 0666 ends up as 0644: too open for 0600 and 0640, and lacking the
  // group's write bit for 0660. So none of the three modes can come out right by chance.
  const mode_t old = ::umask(022);
  for (const mode_t mode : {0600u, 0640u, 0660u}) {
    SCOPED_TRACE(mode);
    // Built by appending: GCC 12's -Wrestrict misreads "M" + std::string&&.
    const std::string name = std::string("M").append(std::to_string(mode));
    // The number in the name is decimal, as in M384.INI for 0600, and gives each mode its own file
    // and its own first save.
    const std::string file = dir.File(name + ".INI");
    WriteFile(file, kSettings);
    // Set explicitly, since the mode of a newly written file depends on the umask.
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    if (root) {
      // An owner of -1 leaves the owner unchanged; only the group is set.
      ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), 100), 0);
    }
    // An access list where the file system keeps them.
    const bool listed = mode == 0640u && std::system(("setfacl -m u:nobody:r '" + file + "' 2>/dev/null").c_str()) == 0;
    app->LoadSettings(file.c_str());
    ChangeAPage(mode == 0600u ? "YES" : "NO");
    ASSERT_TRUE(app->SaveSettings());
    const std::string backup = dir.File(name + ".BAK");
    struct stat kept {};
    ASSERT_EQ(::stat(backup.c_str(), &kept), 0);
    // The mask drops the file type but keeps the setuid, setgid and sticky bits. With an access
    // list the group bits show its mask, here still read only, so 0640 holds in that case too.
    EXPECT_EQ(kept.st_mode & 07777, mode);
    if (root) {
      EXPECT_EQ(kept.st_gid, 100u) << "the file's group";
    }
    if (listed) {
      char theirs[512], ours[512];
      // The list is compared as the raw attribute. A missing one gives -1, which the size checks
      // catch.
      const ssize_t size = ::getxattr(file.c_str(), "system.posix_acl_access", theirs, sizeof theirs);
      ASSERT_GT(size, 0);
      ASSERT_EQ(::getxattr(backup.c_str(), "system.posix_acl_access", ours, sizeof ours), size);
      // The lengths are passed because the attribute is binary and may hold zero bytes.
      EXPECT_EQ(std::string(ours, static_cast<std::size_t>(size)), std::string(theirs, static_cast<std::size_t>(size)));
    }
  }
  ::umask(old);
}

TEST_F(FileSafetyTest, AFailedBackupStopsTheSaveAndLeavesTheFileUntouched) {
  ASSERT_EQ(mkdir(BackupPath().c_str(), 0755), 0);  // nothing can be renamed over a folder
  ChangeAPage();
  EXPECT_FALSE(app->SaveSettings());
  // The backup comes before the write, so its failure leaves the old bytes in place.
  EXPECT_EQ(ReadFile(SettingsPath()), kSettings);
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_NE(script->MessageBoxes()[0].text.find(HostText(4003)), std::string::npos) << script->MessageBoxes()[0].text;
  // The change is still pending and can be saved once the obstacle is gone.
  EXPECT_EQ(GeneralPageOf(Client())->isModified, 1);
}

TEST_F(FileSafetyTest, AFileMadeBySaveAsGetsNoBackup) {
  ChangeAPage();
  script->AnswerFileDialog(dir.File("COPY.INI"));
  Choose(ids::CM_FILESAVEAS);
  EXPECT_TRUE(std::filesystem::exists(dir.File("COPY.INI")));
  // A newly made file has no earlier content to keep.
  EXPECT_FALSE(std::filesystem::exists(dir.File("COPY.BAK")));
  EXPECT_TRUE(script->MessageBoxes().empty());
}

// After Save As the editor goes on with the file saved to: the next save
// asks about another program's writes there as it asks about the file it
// loaded, and the merge keeps that program's lines.
TEST_F(FileSafetyTest, AfterSaveAsAnotherProgramsWriteOfTheFileSavedToIsAskedAbout) {
  // Both rounds run in one program, so the second Save As starts from COPY.INI, the file the first
  // one went on with.
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over a file that exists" : "into a new file");
    const std::string target = dir.File(existing ? "OLD.INI" : "COPY.INI");
    if (existing) WriteFile(target, "[Integration]\r\nAutoLoad=MAYBE\r\n");
    ChangeAPage(existing ? "NO" : "YES");
    script->AnswerFileDialog(target);
    Choose(ids::CM_FILESAVEAS);
    // Without this switch the rest of the round would be testing the wrong file.
    ASSERT_EQ(app->GetConfiguration().fileName.Text(), target);
    // Counted after Save As, so a box it may have shown is not taken for the question.
    const std::size_t asked = script->MessageBoxes().size();

    // Appending to what was just saved makes the new section the only outside difference.
    WriteFile(target, ReadFile(target) + "[Theirs]\r\nKey=value\r\n");
    // isModified is not raised here; the save is expected to write the value all the same.
    GeneralPageOf(Client())->settings.nonProfiled.Assign(existing ? "NO" : "YES");
    script->AnswerMessageBox(IDYES);
    ASSERT_TRUE(app->SaveSettings());
    ASSERT_EQ(script->MessageBoxes().size(), asked + 1) << "the question about the outside change";
    EXPECT_EQ(script->MessageBoxes().back().caption, HostText(4002));
    EXPECT_NE(script->MessageBoxes().back().text.find(target), std::string::npos);
    const std::string saved = ReadFile(target);
    EXPECT_NE(saved.find("Key=value\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(std::string("ODMNonProfiled=") + (existing ? "NO" : "YES")), std::string::npos) << saved;
  }
}

// A plain TEST is enough, as the static function is called without a running program.
TEST(SettingsFileState, TheBackupReplacesTheExtension) {
  EXPECT_EQ(vmSettingsFileState::BackupPathOf("/w/VELMORAW.INI"), "/w/VELMORAW.BAK");
  EXPECT_EQ(vmSettingsFileState::BackupPathOf("/w/settings"), "/w/settings.BAK");
  // The dot in the folder's name is not the file's, and a leading dot begins a hidden name instead
  // of an extension, so nothing is cut off and .BAK is added.
  EXPECT_EQ(vmSettingsFileState::BackupPathOf("/w.d/.hidden"), "/w.d/.hidden.BAK");
}

}  // namespace

namespace {

using namespace shell_test;

TEST_F(FileSafetyTest, ALoadTellsInOneMessageWhatASaveWouldChangeUnasked) {
  const std::string other = dir.File("OTHER.INI");
  // Three things to tell in one file: a value of 300 characters, an entry without a name, and an
  // entry with four parts where three are read.
  WriteFile(other, "[Integration]\r\nTitleProfiled=" + std::string(300, 'x') +
                       "\r\n[AppTable]\r\n=orphan\r\nWORD=WD,%FO,CALLER,MORE\r\n");
  app->LoadSettings(other.c_str());
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  const TMessageBoxCall& box = script->MessageBoxes()[0];
  EXPECT_EQ(box.caption, HostText(4005));
  for (const char* place : {"[Integration] TitleProfiled: is 300 characters long", "[AppTable] (no name): ",
                            "[AppTable] WORD: has more than three parts"})
    EXPECT_NE(box.text.find(place), std::string::npos) << box.text;
  EXPECT_STREQ(app->GetConfiguration().fileName.Text(), other.c_str()) << "the load goes on";
  // WORD is kept despite its extra part; the entry without a name is not in the table.
  EXPECT_EQ(AppTablePageOf(Client())->settings.Size(), 1u);

  app->LoadSettings("VELMORAW.INI");
  EXPECT_EQ(script->MessageBoxes().size(), 1u) << "a file with nothing to tell brings no message";
}

TEST_F(FileSafetyTest, ALoadTellsThatAFileHoldsNoneOfTheEditorsSectionsAndWhatASaveAdds) {
  const std::string php = dir.File("php.ini");
  WriteFile(php, "[PHP]\nengine=On\n");
  app->LoadSettings(php.c_str());
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  const TMessageBoxCall& box = script->MessageBoxes()[0];
  EXPECT_EQ(box.caption, HostText(4005));
  // Compared whole, not masked: the box informs and leaves nothing to choose.
  EXPECT_EQ(box.flags, MB_ICONINFORMATION | MB_OK);
  EXPECT_NE(box.text.find(HostText(4006) + "\n[Integration], [PWWIN 6.0], [PW Integration], [MS Word], [AppTable]"),
            std::string::npos)
      << box.text;
  // Exactly what Review Changes would list for a save made now.
  EXPECT_NE(box.text.find(WhatASaveAdds(app->Document().ReviewSave())), std::string::npos) << box.text;
  // Neither the missing sections nor the bare LF line ends are put right by loading.
  EXPECT_EQ(ReadFile(php), "[PHP]\nengine=On\n") << "the load writes nothing";
}

}  // namespace

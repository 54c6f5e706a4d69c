// Saving: what reaches the file, and what a failed save leaves behind.
#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "pages/general_page.h"
#include "pages/penwright6_page.h"
#include "platform/profile/profile_test_hooks.h"
#include "resources/ids.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"

namespace {

using namespace shell_test;


// Faults come from replacing the write step of the profile flush. After each save the tests
// compare the file's bytes, the page's isModified flag and the boxes the modal script recorded.
class SaveSettingsTest : public ShellTest {
 protected:
  // The flush steps outlive the test object, so a test that stops early at an ASSERT would pass
  // its failing write on to the next one.
  void TearDown() override {
    ResetProfileFlushSteps();
    ShellTest::TearDown();
  }
  // Static, so that the captureless lambdas of the case table below can call it. The write fails
  // as the system call does on a full disk, with -1 and errno set.
  static void FailFlushes() {
    ProfileFlushSteps().write = [](int, const void*, std::size_t) -> ssize_t {
      errno = ENOSPC;
      return -1;
    };
  }
  // Sets the value and the flag by hand, as no control is worked here. The flag then tells the
  // outcome: 0 after a written save, still 1 after a failed or cancelled one.
  void ChangeAPage() {
    GeneralPageOf(Client())->settings.autoLoad.Assign("YES");
    GeneralPageOf(Client())->isModified = 1;
  }
  const TMessageBoxCall& LastBox() const { return script->MessageBoxes().back(); }
};

TEST_F(SaveSettingsTest, SaveWritesWhatChangedAndKeepsEveryOtherLine) {
  ChangeAPage();
  EXPECT_TRUE(app->SaveSettings());
  std::string expected = kSettings;
  // 11 is the length of "AutoLoad=NO", so the line end after it stays and the expected file is one
  // byte longer than kSettings.
  expected.replace(expected.find("AutoLoad=NO"), 11, "AutoLoad=YES");
  EXPECT_EQ(ReadFile(SettingsPath()), expected) << "no fixed key the file lacks is added, no section";
  EXPECT_EQ(GeneralPageOf(Client())->isModified, 0);
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(SaveSettingsTest, SaveOfAnEmptyFileWithoutEditsLeavesItEmpty) {
  WriteFile(SettingsPath(), "");
  app->LoadSettings("VELMORAW.INI");
  GeneralPageOf(Client())->isModified = 1;
  ASSERT_TRUE(app->SaveSettings());
  EXPECT_EQ(ReadFile(SettingsPath()), "");
}

TEST_F(SaveSettingsTest, FailedSaveSaysWhyAndKeepsThePagesModified) {
  struct {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so the client comes as an
    // argument. The second case's value holds a line break: written as it is, it would end its
    // line and start a section [Evil].
    void (*arrange)(vmIntCfgClient&);
    const char* reason;
  } cases[] = {
      {"full disk", [](vmIntCfgClient&) { FailFlushes(); }, "No space left on device"},
      {"refused value",
       [](vmIntCfgClient& client) { Penwright6PageOf(client)->settings.compareRite.Assign("C:\\CR.EXE\r\n[Evil]"); },
       "line break"},
  };
  for (const auto& c : cases) {
    ChangeAPage();
    c.arrange(Client());
    EXPECT_FALSE(app->SaveSettings()) << c.what;
    ASSERT_FALSE(script->MessageBoxes().empty()) << c.what;
    EXPECT_NE(LastBox().text.find("VELMORAW.INI"), std::string::npos) << LastBox().text;
    EXPECT_NE(LastBox().text.find(c.reason), std::string::npos) << LastBox().text;
    EXPECT_EQ(LastBox().flags, MB_ICONEXCLAMATION | MB_OK);
    EXPECT_EQ(GeneralPageOf(Client())->isModified, 1) << c.what;
    EXPECT_TRUE(IsEnabled(ids::CM_FILESAVE)) << c.what;
    // General's edit is valid in both cases, yet it may not reach the file: a save goes in whole
    // or not at all.
    EXPECT_EQ(ReadFile(SettingsPath()), kSettings) << c.what;
    // Both faults are undone after each round, whichever was set, so that the next failure has
    // only its own cause.
    ResetProfileFlushSteps();
    Penwright6PageOf(Client())->settings.compareRite.Assign("");
  }
}

TEST_F(SaveSettingsTest, YesToTheSaveQuestionWithAFailedSaveKeepsTheProgramOpen) {
  ChangeAPage();
  FailFlushes();
  script->AnswerMessageBox(IDYES);
  script->AnswerMessageBox(IDOK);
  Frame().SendMessage(WM_CLOSE);
  ProcessPendingEvents();
  EXPECT_TRUE(Frame().IsCreated()) << "the program stays";
  ASSERT_EQ(script->MessageBoxes().size(), 2u);
  EXPECT_NE(script->MessageBoxes()[1].text.find("No space left on device"), std::string::npos);
  EXPECT_EQ(ReadFile(SettingsPath()), kSettings);

  // Writes still fail here, so Yes to the save question leads to another failed save, and the open
  // command must stop before its dialog. The file answer is there to stay unused.
  script->AnswerMessageBox(IDYES);
  script->AnswerFileDialog(dir.File("OTHER.INI"));
  Choose(ids::CM_FILEOPEN);
  EXPECT_TRUE(script->FileDialogs().empty()) << "no other file replaces the unsaved one";
  EXPECT_STREQ(app->GetConfiguration().fileName.Text(), "VELMORAW.INI");
}

TEST_F(SaveSettingsTest, SaveWithNoFileOpenWritesNothing) {
  // Locals end in reverse order: the application first, then WINDIR goes back to the fixture's
  // directory, and the empty directory goes last.
  TempDir empty;
  EnvScope windir("WINDIR", empty.Path().c_str());
  TestApp fresh;  // built but not started: no file was loaded
  fresh.SaveSettings();
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].text, HostText(3400));
  EXPECT_EQ(script->MessageBoxes()[0].caption, HostText(3906));
  EXPECT_EQ(script->MessageBoxes()[0].flags, MB_OK);
  EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));
}

TEST_F(SaveSettingsTest, SaveAsToANewFileStartsFromTheOpenFile) {
  ChangeAPage();
  const std::string target = dir.File("COPY.INI");
  script->AnswerFileDialog(target);
  Choose(ids::CM_FILESAVEAS);
  ASSERT_EQ(script->FileDialogs().size(), 1u);
  const TFileDialogCall& call = script->FileDialogs()[0];
  EXPECT_EQ(call.kind, TFileDialogKind::SaveAs);
  EXPECT_EQ(call.flags & OFN_OVERWRITEPROMPT, OFN_OVERWRITEPROMPT);
  EXPECT_EQ(call.filter, "INI Files (*.INI)|*.INI|");
  EXPECT_EQ(call.defaultExt, "INI");
  EXPECT_EQ(call.fileName, "");
  const std::string saved = ReadFile(target);
  for (const char* line : {"; kept by hand\r\n", "Unknown=kept\r\n", "[Other]\r\nKey=value\r\n", "AutoLoad=YES\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  EXPECT_EQ(ReadFile(SettingsPath()), kSettings) << "the file it came from is untouched";
  EXPECT_EQ(app->GetConfiguration().fileName.Text(), target);
  EXPECT_EQ(app->GetConfiguration().status, 1) << "the file stays open";
  EXPECT_NE(Frame().GetText().find("COPY.INI]"), std::string::npos);
  EXPECT_EQ(GeneralPageOf(Client())->isModified, 0);
}

TEST_F(SaveSettingsTest, SaveAsIntoAnExistingFileKeepsItsOwnLines) {
  const std::string target = dir.File("THEIRS.INI");
  // AutoLoad is in both files and takes the page's value, Own is in this file alone and stays, and
  // OpenButtons=7 comes in from the loaded settings.
  WriteFile(target, "[Theirs]\r\nMine=1\r\n[Integration]\r\nAutoLoad=NO\r\nOwn=2\r\n");
  ChangeAPage();
  script->AnswerFileDialog(target);
  Choose(ids::CM_FILESAVEAS);
  const std::string saved = ReadFile(target);
  for (const char* line : {"[Theirs]\r\nMine=1\r\n", "AutoLoad=YES\r\n", "Own=2\r\n", "OpenButtons=7\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  EXPECT_EQ(saved.find("[Other]"), std::string::npos) << "the open file's other lines are not copied in";
}

TEST_F(SaveSettingsTest, FailedSaveAsKeepsTheOldFileAndTitleAndLeavesNoFileBehind) {
  // A link to a file not yet there is created through: the failed save must
  // take back the file it made, and leave the link.
  const std::string linked = dir.File("LINKED.INI");
  const std::string link = dir.File("LINK.INI");
  std::filesystem::create_symlink(linked, link);
  // The dialog is answered with chosen, while made is the file a save through it would create; for
  // the link the two differ.
  struct {
    std::string chosen, made;
  } cases[] = {{dir.File("NEW.INI"), dir.File("NEW.INI")}, {link, linked}};
  for (const auto& c : cases) {
    script.reset();  // one script at a time: the old one's end uninstalls it
    script = std::make_unique<TModalScript>();
    ChangeAPage();
    const std::string title = Frame().GetText();
    FailFlushes();
    script->AnswerFileDialog(c.chosen);
    Choose(ids::CM_FILESAVEAS);
    ResetProfileFlushSteps();
    EXPECT_STREQ(app->GetConfiguration().fileName.Text(), "VELMORAW.INI") << c.chosen;
    EXPECT_EQ(Frame().GetText(), title);
    EXPECT_FALSE(std::filesystem::exists(c.made)) << c.chosen;
    EXPECT_EQ(GeneralPageOf(Client())->isModified, 1);
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_NE(script->MessageBoxes()[0].text.find(c.chosen), std::string::npos);
  }
  // is_symlink looks at the link itself; exists would follow it to the missing target and say
  // false.
  EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the user's link stays";
}

TEST_F(SaveSettingsTest, SaveAsFromAFileThatCannotBeReadSaysWhyAndMakesNothing) {
  // A directory under the file's name cannot be read as a file even by root, whom permission bits
  // would not stop. The swap comes after the start, so the settings are already loaded.
  std::filesystem::remove(SettingsPath());
  std::filesystem::create_directory(SettingsPath());
  ChangeAPage();
  const std::string target = dir.File("COPY.INI");
  script->AnswerFileDialog(target);
  Choose(ids::CM_FILESAVEAS);
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_NE(script->MessageBoxes()[0].text.find("is a directory, not a settings file"), std::string::npos)
      << script->MessageBoxes()[0].text;
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_STREQ(app->GetConfiguration().fileName.Text(), "VELMORAW.INI");
  EXPECT_EQ(GeneralPageOf(Client())->isModified, 1);
}

TEST_F(SaveSettingsTest, CancelledSaveAsChangesNothing) {
  ChangeAPage();
  const std::string title = Frame().GetText();
  script->CancelFileDialog();
  Choose(ids::CM_FILESAVEAS);
  EXPECT_STREQ(app->GetConfiguration().fileName.Text(), "VELMORAW.INI");
  EXPECT_EQ(Frame().GetText(), title);
  EXPECT_EQ(GeneralPageOf(Client())->isModified, 1);
  EXPECT_EQ(ReadFile(SettingsPath()), kSettings);
}

TEST_F(SaveSettingsTest, ClosingWithoutChangesLeavesTheFileAlone) {
  // The fixture dates the file one second back, so even a rewrite with the same bytes would show
  // as a later time.
  const auto before = std::filesystem::last_write_time(SettingsPath());
  Frame().SendMessage(WM_CLOSE);
  ProcessPendingEvents();
  EXPECT_FALSE(Frame().IsCreated());
  EXPECT_TRUE(script->MessageBoxes().empty());
  EXPECT_EQ(ReadFile(SettingsPath()), kSettings);
  EXPECT_EQ(std::filesystem::last_write_time(SettingsPath()), before);
}

}  // namespace

// After a save, the settings take what another program wrote meanwhile to
// settings the user left as loaded, and keep the user's own.
#include "settings/after_save.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/setting_fields.h"
#include "settings/settings_keys.h"
#include "settings_test_support.h"

namespace {

using namespace vm_keys;

class AfterSaveTest : public SettingsDirTest {
 protected:
  // The settings loaded from before, then file holding after.
  void LoadThenChangeTo(const std::string& before, const std::string& after) {
    const std::string file = WriteFile("v.ini", before);
    loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
    saved = vmLoadedSettings::Read(WriteFile("saved.ini", after).c_str());
  }
  std::vector<std::string> Table() const {
    std::vector<std::string> entries;
    for (const auto& entry : settings.appTable.Entries())
      entries.push_back(std::string(entry->name.Text()) + "=" + entry->StoredForm().Text());
    return entries;
  }

  vmSettings settings;
  vmLoadedSettings loaded;
  vmLoadedSettings saved;
};

TEST_F(AfterSaveTest, SettingsTheUserLeftTakeTheFilesValueAndTheUsersStay) {
  LoadThenChangeTo("[Integration]\nAutoLoad=YES\nOnOffMessage=YES\n[MS Word]\nHeader/Footer=footer\n",
                   "[Integration]\nAutoLoad=NO\nOnOffMessage=NO\n[MS Word]\nHeader/Footer=FOOTER\n"
                   "[PWWIN 6.0]\nCompareRite=C:\\THEIRS.EXE\n");
  settings.general.autoLoad.Assign("NO");      // the user's, which the save wrote
  settings.general.onOffMessage.Assign("NO");  // the user's too: both changed it alike
  ASSERT_EQ(GroupsChangedOutside(settings, loaded, saved),
            (std::vector<vmSettingsGroup>{vmSettingsGroup::Penwright6}))
      << "FOOTER reads as footer";
  TakeChangesFromOutside(vmSettingsGroup::Penwright6, settings, loaded, saved);
  EXPECT_STREQ(settings.penwright6.compareRite.Text(), "C:\\THEIRS.EXE");
  EXPECT_STREQ(settings.word.headerFooter.Text(), "footer");
  EXPECT_TRUE(GroupsChangedOutside(settings, loaded, saved).empty());
}

TEST_F(AfterSaveTest, TheTableTakesAnotherProgramsEntriesWhereTheUserLeftThem) {
  // The user changed CALC and MINE, which the save wrote; the other program
  // changed WORD, removed GONE and added ADDED.
  LoadThenChangeTo("[AppTable]\nWORD=WD\nCALC=CA\nGONE=G\nMINE=M\n",
                   "[AppTable]\nWORD=THEIRS\nCALC=CX\nMINE=MY\nADDED=A\n");
  for (const auto& entry : settings.appTable.Entries()) {
    if (std::string(entry->name.Text()) == "CALC") entry->appCode.Assign("CX");
    if (std::string(entry->name.Text()) == "MINE") entry->appCode.Assign("MY");
  }
  const vmAppTableItem* wordEntry = settings.appTable.Find("WORD");
  ASSERT_EQ(GroupsChangedOutside(settings, loaded, saved), (std::vector<vmSettingsGroup>{vmSettingsGroup::AppTable}));
  TakeChangesFromOutside(vmSettingsGroup::AppTable, settings, loaded, saved);
  EXPECT_EQ(Table(), (std::vector<std::string>{"ADDED=A,%FO,PROMPT", "CALC=CX,%FO,PROMPT", "MINE=MY,%FO,PROMPT",
                                               "WORD=THEIRS,%FO,PROMPT"}));
  EXPECT_STREQ(wordEntry->appCode.Text(), "THEIRS") << "changed where it stands";
}

// An entry the user typed in lower case and saved holds its line as the
// saver tells it: another program's change to it afterwards, or its
// removal, is taken, and the user's next change stays the user's.
TEST_F(AfterSaveTest, AnEntrySavedInLowerCaseTakesAnotherProgramsChange) {
  const struct {
    const char* after;
    std::vector<std::string> table;
  } cases[] = {
      {"[AppTable]\nWORD=THEIRS,%FO,CALLER\nMINE=my\n", {"MINE=my,%FO,PROMPT", "WORD=THEIRS,%FO,CALLER"}},
      {"[AppTable]\nMINE=my\n", {"MINE=my,%FO,PROMPT"}},
  };
  for (const auto& c : cases) {
    LoadThenChangeTo("[AppTable]\nWORD=wd,%fo,PROMPT\nMINE=M\n", c.after);
    settings.appTable.Find("WORD")->appCode.Assign("wd");
    settings.appTable.Find("WORD")->keystrokes.Assign("%fo");
    settings.appTable.Find("MINE")->appCode.Assign("my");
    TakeChangesFromOutside(vmSettingsGroup::AppTable, settings, loaded, saved);
    EXPECT_EQ(Table(), c.table) << c.after;
  }
}

// The loader reads nothing of a table that begins with BOGUS: nothing is taken
// from it, and the entries the save wrote there are noted as the file's.
TEST_F(AfterSaveTest, ATableTheLoaderDoesNotReadKeepsTheUsersEntriesAsSaved) {
  LoadThenChangeTo("[AppTable]\nBOGUS=1\nWORD=W\n", "[AppTable]\nBOGUS=1\nWORD=W\nNEW=N,%FO,PROMPT\n");
  settings.appTable.Add(vmAppTableItem(vmString("NEW"), vmString("N")));
  EXPECT_TRUE(GroupsChangedOutside(settings, loaded, saved).empty());
  NoteTableAsSaved(settings.appTable, saved);
  ASSERT_EQ(saved.AppTable().size(), 1u);
  EXPECT_EQ(saved.AppTable()[0].Name(), "NEW");
  EXPECT_EQ(saved.AppTable()[0].Read(), "N,%FO,PROMPT");
}

}  // namespace

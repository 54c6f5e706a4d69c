// The settings model: each setting as loaded, now and by default, what a
// save takes from it, and the application table in its one order.
#include "settings/settings_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/profile/profile.h"
#include "settings/app_table_rules.h"
#include "settings/settings_keys.h"
#include "settings_test_support.h"

namespace {

using namespace vm_keys;

const vmFixedSetting& S(const char* key) { return FixedSetting(key); }

std::vector<std::string> Names(const vmAppTableSettings& table) {
  std::vector<std::string> names;
  for (const auto& entry : table.Entries()) names.emplace_back(entry->name.Text());
  return names;
}

TEST(AppTableOrder, NamesSortAsThePageListsThem) {
  const struct {
    const char* a;
    const char* b;
  } before[] = {
      {"A_B", "AAB"},        // the signs between Z and a come before the letters
      {"AAB", "ABC"},
      {"[X", "ZZ"},
      {"abc", "ABD"},        // letter case ignored ...
      {"ABC", "abc"},        // ... but for names alike apart from it: by their bytes
      {"AB", "ABC"},
      {"A\x80", "A\xC9"},    // every other byte by its value
      {"A~", "A\x80"},
  };
  for (const auto& c : before) {
    EXPECT_LT(CompareAppNames(c.a, c.b), 0) << c.a << " before " << c.b;
    EXPECT_GT(CompareAppNames(c.b, c.a), 0) << c.b << " after " << c.a;
  }
  EXPECT_EQ(CompareAppNames("SAME", "SAME"), 0);
}

TEST(AppTableOrder, TheTableKeepsItsEntriesInOrderThroughEveryChange) {
  vmAppTableSettings table;
  for (const char* name : {"ABC", "A_B", "AAB"}) ASSERT_NE(table.Add(vmAppTableItem(vmString(name), vmString("X"))), nullptr);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"A_B", "AAB", "ABC"}));
  std::vector<std::string> frontFirst;
  for (const vmAppTableItem* entry : table.FrontFirst()) frontFirst.emplace_back(entry->name.Text());
  EXPECT_EQ(frontFirst, (std::vector<std::string>{"ABC", "AAB", "A_B"}));

  EXPECT_EQ(table.Add(vmAppTableItem(vmString("AAB"), vmString("Y"))), nullptr) << "a name is held once";
  EXPECT_STREQ(table.Find("AAB")->appCode.Text(), "X");

  vmAppTableItem* abc = table.Find("ABC");
  ASSERT_TRUE(table.Rename(abc, vmString("A")));
  EXPECT_EQ(table.Find("A"), abc) << "renamed where it stands in memory";
  EXPECT_EQ(Names(table), (std::vector<std::string>{"A", "A_B", "AAB"}));
  EXPECT_EQ(table.IndexOf(abc), 0u);
  EXPECT_FALSE(table.Rename(abc, vmString("AAB")));
  EXPECT_TRUE(table.Remove(table.Find("A_B")));
  EXPECT_FALSE(table.Remove(nullptr));
  EXPECT_EQ(Names(table), (std::vector<std::string>{"A", "AAB"}));
}

// A table is filled from the file's lines at once, as adding them one by one
// would fill it: each name at its place, the first line of a name winning,
// whichever way the lines run.
TEST(AppTableOrder, ATableAssignedAtOnceIsTheTableAddedOneByOne) {
  const std::vector<std::vector<std::string>> files = {
      {"ABC=1", "A_B=2", "AAB=3"},
      {"ABC=1", "AAB=2", "A_B=3"},          // as the editor writes a table: from its last name to its first
      {"A_B=1", "AAB=2", "ABC=3"},
      {"ABC=1", "abc=2", "AAB=3", "AAB=4"}, // names given again, in another letter case too
      {"ABC=1", "ABC=2"},                   // running from the back but for a name given again
      {"X=1"},
      {},
  };
  for (const std::vector<std::string>& lines : files) {
    vmAppTableSettings added;
    std::vector<vmAppTableSettings::Entry> entries;
    for (const std::string& line : lines) {
      const std::size_t equals = line.find('=');
      const vmAppTableItem item(vmString(line.substr(0, equals).c_str()), vmString(line.substr(equals + 1).c_str()));
      added.Add(item);
      entries.push_back(std::make_unique<vmAppTableItem>(item));
    }
    vmAppTableSettings assigned;
    assigned.Assign(std::move(entries));
    ASSERT_EQ(Names(assigned), Names(added)) << lines.size();
    for (std::size_t i = 0; i < added.Size(); ++i)
      EXPECT_STREQ(assigned.Entries()[i]->appCode.Text(), added.Entries()[i]->appCode.Text());
  }
}

class SettingsModelTest : public SettingsDirTest {};

// A save with nothing to write still takes what another program wrote
// meanwhile as the file loaded, so that the next save's removal of it
// removes it.
TEST_F(SettingsModelTest, AnotherProgramsKeyTakenByAnEmptySaveIsRemovedByTheNext) {
  const std::string file = WriteFile("v.ini", "[Integration]\nAutoLoad=NO\n");
  vmSettingsModel model;
  model.Load(file.c_str(), {});
  WriteFile("v.ini", "[Integration]\nAutoLoad=NO\nNewButtons=12\n");
  ASSERT_TRUE(model.Save(file.c_str()).ok);
  EXPECT_EQ(model.LoadedValue(S(kNewButtons)).stored, "12");
  model.Remove(S(kNewButtons));
  ASSERT_TRUE(model.Save(file.c_str()).ok);
  EXPECT_EQ(ReadFile(file), "[Integration]\nAutoLoad=NO\n");
}

TEST_F(SettingsModelTest, EachSettingIsKnownAsLoadedNowAndByDefault) {
  const std::string file = WriteFile("v.ini", "[Integration]\nAutoLoad=yes\nOpenButtons=3\n");
  vmSettingsModel model;
  model.Load(file.c_str(), {});
  EXPECT_EQ(model.FileName(), file);
  EXPECT_EQ(model.LoadedValue(S(kAutoLoad)).stored, "yes");
  EXPECT_EQ(model.LoadedValue(S(kOnOffMessage)).stored, std::nullopt);
  EXPECT_EQ(model.LoadedValue(S(kOnOffMessage)).read, "YES");
  EXPECT_EQ(model.Value(S(kOpenButtons)), "3");
  EXPECT_STREQ(vmSettingsModel::DefaultValue(S(kOpenButtons)), "-1");
  EXPECT_FALSE(model.AnyChanged());

  const struct {
    const char* key;
    const char* value;  // nullptr: as loaded
    bool changed;
    bool notDefault;
  } cases[] = {
      {kAutoLoad, nullptr, false, false},  // "yes" says YES, the default
      {kOpenButtons, nullptr, false, true},
      {kAutoLoad, "YES", false, false},  // reads as loaded: the line keeps "yes"
      {kAutoLoad, "NO", true, true},
      {kOnOffMessage, "YES", false, false},  // the default of a key the file lacks adds nothing
      {kOpenButtons, "-1", true, false},
  };
  for (const auto& c : cases) {
    if (c.value) model.SetValue(S(c.key), c.value);
    EXPECT_EQ(model.Changed(S(c.key)), c.changed) << c.key << "=" << (c.value ? c.value : "(loaded)");
    EXPECT_EQ(model.NotDefault(S(c.key)), c.notDefault) << c.key << "=" << (c.value ? c.value : "(loaded)");
  }
  EXPECT_TRUE(model.AnyChanged());
  EXPECT_EQ(model.Writes(file.c_str()), (std::vector<vmPlannedWrite>{{kIntegration, kOpenButtons, "-1"},
                                                                      {kIntegration, kAutoLoad, "NO"}}));
}

// The command line's set and unset: Hold adds a key the file lacks even with
// its default and keeps a line that reads alike; Remove takes every line.
TEST_F(SettingsModelTest, HoldMakesTheFileHoldAValueAndRemoveTakesEveryLineOfTheKey) {
  const std::string file = WriteFile("v.ini", "[Integration]\nAutoLoad=yes\nAutoLoad=NO\n[MS Word]\nUseDocType=no\n");
  vmSettingsModel model;
  model.Load(file.c_str(), {});
  model.Hold(S(kOnOffMessage), "YES");
  model.Hold(S(kUseDocType), "FALSE");
  model.Remove(S(kAutoLoad));
  EXPECT_TRUE(model.Changed(S(kOnOffMessage)));
  EXPECT_FALSE(model.Changed(S(kUseDocType))) << "no reads as FALSE";
  EXPECT_TRUE(model.Changed(S(kAutoLoad)));
  EXPECT_EQ(model.Value(S(kAutoLoad)), "YES");
  EXPECT_EQ(model.Writes(file.c_str()),
            (std::vector<vmPlannedWrite>{{kIntegration, kAutoLoad, std::nullopt},
                                         {kIntegration, kAutoLoad, std::nullopt},
                                         {kIntegration, kOnOffMessage, "YES"}}));
  ASSERT_TRUE(model.Save(file.c_str()).ok);
  EXPECT_EQ(ReadFile(file), "[Integration]\nOnOffMessage=YES\n[MS Word]\nUseDocType=no\n");
  // The file as saved is what the model holds as loaded now.
  EXPECT_FALSE(model.AnyChanged());
  EXPECT_EQ(model.LoadedValue(S(kOnOffMessage)).stored, "YES");
  EXPECT_EQ(model.LoadedValue(S(kAutoLoad)).stored, std::nullopt);

  // A removed setting that a page changes again is written, not removed.
  model.Remove(S(kOnOffMessage));
  model.Settings().general.onOffMessage.Assign("NO");
  EXPECT_EQ(model.Writes(file.c_str()), (std::vector<vmPlannedWrite>{{kIntegration, kOnOffMessage, "NO"}}));
}

// For A_B, AAB and ABC the page lists A_B, AAB, ABC, and a save writes the
// table from its front: ABC, AAB, A_B.
TEST_F(SettingsModelTest, TheTableIsWrittenInItsOrderAndReadBackInIt) {
  const std::string file = WriteFile("v.ini", "[Integration]\nAutoLoad=YES\n");
  vmSettingsModel model;
  model.Load(file.c_str(), {});
  for (const char* name : {"AAB", "ABC", "A_B"}) model.AppTable().Add(vmAppTableItem(vmString(name), vmString("C")));
  EXPECT_TRUE(model.AppTableChanged());
  ASSERT_TRUE(model.Save(file.c_str()).ok);
  EXPECT_EQ(ReadFile(file), "[Integration]\nAutoLoad=YES\n[AppTable]\nABC=C,%FO,PROMPT\nAAB=C,%FO,PROMPT\n"
                            "A_B=C,%FO,PROMPT\n");
  EXPECT_FALSE(model.AppTableChanged());

  vmSettingsModel again;
  again.Load(file.c_str(), {});
  EXPECT_EQ(Names(again.AppTable()), (std::vector<std::string>{"A_B", "AAB", "ABC"}));
  again.AppTable().Add(vmAppTableItem(vmString("AB"), vmString("N")));
  ASSERT_TRUE(again.Save(file.c_str()).ok);
  EXPECT_EQ(ReadFile(file), "[Integration]\nAutoLoad=YES\n[AppTable]\nABC=C,%FO,PROMPT\nAB=N,%FO,PROMPT\n"
                            "AAB=C,%FO,PROMPT\nA_B=C,%FO,PROMPT\n");
}

// Save As over an existing file: written against what that file holds, and
// the model goes on with that file.
TEST_F(SettingsModelTest, SavedIntoAnotherFileItWritesAgainstThatFileAndGoesOnWithIt) {
  const std::string source = WriteFile("source.ini", "[Integration]\nAutoLoad=NO\n");
  const std::string other = WriteFile("other.ini", "[Integration]\nAutoLoad=YES\n; theirs\n");
  vmSettingsModel model;
  model.Load(source.c_str(), {});
  EXPECT_EQ(model.Writes(other.c_str()), (std::vector<vmPlannedWrite>{{kIntegration, kAutoLoad, "NO"}}));
  ASSERT_TRUE(model.Save(other.c_str()).ok);
  EXPECT_EQ(ReadFile(other), "[Integration]\nAutoLoad=NO\n; theirs\n");
  EXPECT_EQ(ReadFile(source), "[Integration]\nAutoLoad=NO\n");
  EXPECT_EQ(model.FileName(), other);
  EXPECT_FALSE(model.AnyChanged());
}

// Another program's change of a setting the user left, kept by the save's
// merge, is taken into the model group by group, through the hook.
TEST_F(SettingsModelTest, AfterASaveAnotherProgramsChangesAreTakenThroughTheHook) {
  const std::string file = WriteFile("v.ini", "[Integration]\nOnOffMessage=YES\n[PWWIN 6.0]\nCompareRite=C:\\CR.EXE\n");
  ReloadPrivateProfile(file.c_str());
  vmSettingsModel model;
  model.Load(file.c_str(), {});
  model.SetValue(S(kOnOffMessage), "NO");
  WriteFile("v.ini", "[Integration]\nOnOffMessage=YES\n[PWWIN 6.0]\nCompareRite=C:\\THEIRS.EXE\n");
  std::vector<vmSettingsGroup> told;
  vmSaveHooks hooks;
  hooks.takeOutside = [&](vmSettingsGroup group, const std::function<void()>& apply) {
    told.push_back(group);
    apply();
  };
  ASSERT_TRUE(model.Save(file.c_str(), hooks).ok);
  EXPECT_EQ(told, std::vector<vmSettingsGroup>{vmSettingsGroup::Penwright6});
  EXPECT_EQ(model.Value(S(kCompareRite)), "C:\\THEIRS.EXE");
  EXPECT_EQ(model.Value(S(kOnOffMessage)), "NO");
  EXPECT_FALSE(model.AnyChanged());
}

}  // namespace

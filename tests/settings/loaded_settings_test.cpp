// The file as loaded, read as the pages read it, and when a value the page
// holds reads otherwise than the loaded one.
#include "settings/loaded_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/settings_keys.h"
#include "settings_test_support.h"

namespace {

using namespace vm_keys;

class LoadedSettingsTest : public SettingsDirTest {};

TEST_F(LoadedSettingsTest, EachSettingIsHeldAsStoredAndAsRead) {
  const std::string longPath(300, 'p');
  // The file has a key in another case, blanks around a key and its value, and a second AutoLoad,
  // which the first one outranks.
  const std::string file = WriteFile("v.ini", "[Integration]\r\nopenbuttons=255x\r\nAutoLoad = no \r\nAutoLoad=YES\r\n"
                                              "[PWWIN 6.0]\r\nCompareRite=" + longPath + "\r\n");
  const vmLoadedSettings loaded = vmLoadedSettings::Read(file.c_str());
  // stored is the text of the line, or no value where the file has no such line; read is what the
  // editor makes of it. So 255x is held whole and reads as 255, a path of 300 characters reads as
  // its first 255, and an absent NewButtons reads as its default, -1.
  const struct {
    const char* key;
    std::optional<std::string> stored;
    std::string read;
  } cases[] = {
      {kOpenButtons, "255x", "255"},
      {kNewButtons, std::nullopt, "-1"},
      {kAutoLoad, "no", "no"},  // the first copy, without the blanks around it
      {kCompareRite, longPath, longPath.substr(0, 255)},
      {kTitleProfiled, std::nullopt, kDefaultTitleProfiled},
      {kHeaderFooter, std::nullopt, kNeither},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(loaded.Of(FixedSetting(c.key)).stored, c.stored) << c.key;
    EXPECT_EQ(loaded.Of(FixedSetting(c.key)).read, c.read) << c.key;
  }
  const vmLoadedSettings absent = vmLoadedSettings::Read(PathOf("absent.ini").c_str());
  // A file that is not there gives the default, and the missing stored value tells that no line
  // supplied it.
  EXPECT_EQ(absent.Of(FixedSetting(kAutoLoad)).read, "YES");
  EXPECT_FALSE(absent.Of(FixedSetting(kAutoLoad)).stored);
}

TEST_F(LoadedSettingsTest, AValueIsAChangeOnlyWhenItReadsOtherwiseThanTheLoadedOne) {
  const std::string file = WriteFile("v.ini", "[Integration]\r\nOpenButtons=-1\r\nNewButtons=007\r\nAutoLoad=yes\r\n"
                                              "TitleProfiled=%D\\%N-%V %M\r\nODMNonProfiled=TRUE\r\n"
                                              "[MS Word]\r\nHeader/Footer=footer\r\nUseDocType=no\r\n"
                                              "[PWWIN 6.0]\r\nCompareRite=C:\\CR.EXE\r\n");
  const std::vector<vmTemplateField> fields = {{"Library", "%D"}, {"Document Name", "%N"}, {"Version", "%V"},
                                               {"Description", "%M"}};
  // The same file is read with and without the field list, because that list decides how a title
  // template compares.
  const vmLoadedSettings withFields = vmLoadedSettings::Read(file.c_str(), fields);
  const vmLoadedSettings withoutFields = vmLoadedSettings::Read(file.c_str());
  // Both sides are read before they are compared: 007 equals 7, and TRUE equals NO because neither
  // is YES. Paths compare by their exact letters, so C:\CR.EXE and c:\cr.exe differ. For a key the
  // file lacks, such as SaveNormal, the default stands in for the stored value.
  const struct {
    const char* key;
    const char* value;
    bool changed;
  } cases[] = {
      {kOpenButtons, "-1", false},       {kOpenButtons, "127", true},  // the host may know more buttons
      {kNewButtons, "7", false},         {kNewButtons, "8", true},
      {kSaveAsButtons, "-1", false},  // the default of an absent key
      {kAutoLoad, "YES", false},         {kAutoLoad, "NO", true},
      {kOdmNonProfiled, "NO", false},  // neither word says YES
      {kOdmNonProfiled, "YES", true},    {kDefaultHomeDs, "NO", false},
      {kHeaderFooter, "FOOTER", false},  {kHeaderFooter, "HEADER", true},
      {kUseDocType, "FALSE", false},     {kSaveNormal, "NO", false},
      {kCompareRite, "C:\\CR.EXE", false}, {kCompareRite, "c:\\cr.exe", true},
      {kMacroEventKeys[3], "", false},    {kMacroEventKeys[3], "X.PWM", true},
  };
  for (const auto& c : cases) EXPECT_EQ(withFields.Changed(FixedSetting(c.key), c.value), c.changed) << c.key << "=" << c.value;
  // A template as the page writes it reads as the stored form, but only the
  // fields tell.
  EXPECT_FALSE(withFields.Changed(FixedSetting(kTitleProfiled), "%D@\\%N@-%V@ %M@"));
  // Swapping %N and %D is a change even with the fields known, so the order of the codes counts.
  // Without the field list the added @ signs alone make the text differ.
  EXPECT_TRUE(withFields.Changed(FixedSetting(kTitleProfiled), "%N@\\%D@-%V@ %M@"));
  EXPECT_TRUE(withoutFields.Changed(FixedSetting(kTitleProfiled), "%D@\\%N@-%V@ %M@"));
  EXPECT_FALSE(withoutFields.Changed(FixedSetting(kTitleProfiled), "%D\\%N-%V %M"));
}

TEST_F(LoadedSettingsTest, TheTablesLinesAreTheOnesTheLoaderTakes) {
  // The line =x has no name and is skipped, which leaves two entries. Read cuts excel to three
  // parts in upper case and fills CA up to CA,%FO,PROMPT, while key and stored keep the line as
  // written.
  const std::string file = WriteFile("v.ini", "[AppTable]\r\nexcel=xl,%fo,profile,more\r\n=x\r\nCALC=CA\r\n");
  const vmLoadedSettings loaded = vmLoadedSettings::Read(file.c_str());
  ASSERT_EQ(loaded.AppTable().size(), 2u);
  EXPECT_EQ(loaded.AppTable()[0].key, "excel");
  EXPECT_EQ(loaded.AppTable()[0].stored, "xl,%fo,profile,more");
  EXPECT_EQ(loaded.AppTable()[0].Name(), "EXCEL");
  EXPECT_EQ(loaded.AppTable()[0].Read(), "XL,%FO,PROFILE");
  EXPECT_EQ(loaded.AppTable()[1].Read(), "CA,%FO,PROMPT");
  EXPECT_FALSE(loaded.TableUnread());

  // With Bogus as its first key the table yields no entries, not even WORD, and TableUnread tells
  // why the list is empty.
  const std::string bogus = WriteFile("b.ini", "[AppTable]\r\nBogus=1\r\nWORD=W\r\n");
  const vmLoadedSettings unread = vmLoadedSettings::Read(bogus.c_str());
  EXPECT_TRUE(unread.AppTable().empty());
  EXPECT_TRUE(unread.TableUnread());
}

}  // namespace

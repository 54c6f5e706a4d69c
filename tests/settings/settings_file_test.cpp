/*
 * Runs the settings loader and saver against real INI files in a test directory and compares the
 * resulting bytes. The usual path is to write a file, let LoadAllSettings fill a vmSettings and
 * return a vmLoadedSettings describing what the file held, change some fields, and hand both to
 * SaveAllSettings. The save needs that second object to tell the user's changes from what the file
 * already said, so it has to be taken before the edits. Some tests go through the profile calls
 * instead, where writes stay pending until a flush and have to be discarded or flushed explicitly.
 * Tests that replace a flush step or the lock wait change shared state and put it back themselves.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/profile/profile.h"
#include "platform/profile/profile_lock.h"
#include "platform/profile/profile_test_hooks.h"
#include "settings/setting_fields.h"
#include "settings/settings_catalog.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"
#include "settings/strip_first_ampersand.h"
#include "settings_test_support.h"

namespace {

// Keeps the order of Entries(), so comparing the result with a list checks the table's order as
// well as its members.
std::vector<std::string> NamesOf(const vmAppTableSettings& settings) {
  std::vector<std::string> names;
  for (const auto& entry : settings.Entries()) names.emplace_back(entry->name.Text());
  return names;
}

// The folder sits under ini/ in the test data and holds input.ini and expected.ini. A null edit
// means the settings are saved just as they were loaded. The edit is a plain function pointer, so
// a lambda given for it cannot capture anything.
struct GoldenCase {
  const char* folder;
  void (*edit)(vmSettings&) = nullptr;  // the user's changes before the save
};

// GoogleTest finds this by argument-dependent lookup and prints the folder for a failing case
// instead of the struct's raw bytes, so it has to stay in the namespace of GoldenCase.
void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.folder; }

// Only the name and the code are given; the remaining fields keep their constructor values, which
// is why such an entry is written as NEW=N,%FO,PROMPT.
void AddNew(vmSettings& s) { s.appTable.Add(vmAppTableItem(vmString("NEW"), vmString("N"))); }

// A change on every page of a file that holds none of the keys.
void ChangeEveryPage(vmSettings& s) {
  // Each value here differs from the default that a missing key loads as, for example 43 against
  // -1. A value equal to its default would add no line to the file.
  s.dialogBoxes.newMask = 43;
  s.titleBars.nonProfiled.Assign("%F");
  s.general.onOffMessage.Assign("NO");
  s.general.autoLoad.Assign("NO");
  s.penwright6.compareRite.Assign("C:\\CR6.EXE");
  // Slot 11 is the last of the twelve events, so this also covers the end of the array.
  s.penwright5.events[11].macroFile.Assign("SAVE.PWM");
  s.word.headerFooter.Assign("HEADER");
  s.word.useDocType.Assign("YES");
  AddNew(s);
}

// Golden pairs: the input is loaded and saved, with the user's changes when
// the case has some; the file must then read exactly as expected.ini.
class SettingsGoldenTest : public SettingsDirTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(SettingsGoldenTest, LoadThenSaveGivesTheExpectedFile) {
  const std::string caseDir = std::string(QV_TEST_DATA_DIR) + "/ini/" + GetParam().folder;
  // The case runs on a copy, so the save cannot alter the test data.
  const std::string file = WriteFile("VELMORAW.INI", ReadFile(caseDir + "/input.ini"));
  vmSettings settings;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  // The edit has to follow the load, since loading replaces what the settings held.
  if (GetParam().edit) GetParam().edit(settings);
  const vmSaveResult result = SaveAllSettings(file.c_str(), settings, loaded);
  // Stops here with the saver's own reason, which says more than a mismatch between two files
  // would.
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(ReadFile(file), ReadFile(caseDir + "/expected.ini"));
}

// A new case needs a folder with both files and an entry here; leave out the edit to test a plain
// load and save.
INSTANTIATE_TEST_SUITE_P(Ini, SettingsGoldenTest,
                         ::testing::Values(GoldenCase{"empty_file_gets_only_the_changed_keys", ChangeEveryPage},
                                           GoldenCase{"foreign_lines_survive_save",
                                                      [](vmSettings& s) {
                                                        s.general.autoLoad.Assign("YES");
                                                        s.penwright6.compareRite.Assign("C:\\CR6.EXE");
                                                      }},
                                           GoldenCase{"all_keys_round_trip_unchanged"},
                                           GoldenCase{"apptable_new_entry_goes_by_the_tables_order", AddNew},
                                           GoldenCase{"apptable_untouched_left_as_is"},
                                           GoldenCase{"apptable_bogus_first_key_not_deleted", AddNew},
                                           GoldenCase{"value_longer_than_255_kept_whole",
                                                      [](vmSettings& s) { s.general.autoLoad.Assign("NO"); }},
                                           GoldenCase{"lone_cr_in_values_saved_back"},
                                           GoldenCase{"apptable_unwritable_lines_left_in_place"}));

using SettingsFileTest = SettingsDirTest;

TEST_F(SettingsFileTest, MissingFileLoadsEveryDefault) {
  vmSettings s;
  // Added before the load so that the Empty check at the end tests the load's clearing of the
  // table, not merely a fresh one.
  s.appTable.Add(vmAppTableItem());
  LoadAllSettings(PathOf("absent.ini").c_str(), s, EventTexts());

  EXPECT_EQ(s.dialogBoxes.openMask, -1);
  EXPECT_EQ(s.dialogBoxes.newMask, -1);
  EXPECT_EQ(s.dialogBoxes.saveAsMask, -1);
  EXPECT_STREQ(s.titleBars.profiled.Text(), "%D\\%N-%V %M");
  EXPECT_STREQ(s.titleBars.nonProfiled.Text(), "%P%F Non-Profiled");
  EXPECT_STREQ(s.general.autoLoad.Text(), "YES");
  EXPECT_STREQ(s.general.nonProfiled.Text(), "NO");
  EXPECT_STREQ(s.general.homeDefault.Text(), "NO");
  EXPECT_STREQ(s.general.onOffMessage.Text(), "YES");
  EXPECT_STREQ(s.penwright6.compareRite.Text(), "");
  EXPECT_STREQ(s.penwright5.docCompare.Text(), "");
  EXPECT_EQ(s.penwright5.eventCount, 12);
  for (const vmMacroItem& event : s.penwright5.events) EXPECT_STREQ(event.macroFile.Text(), "");
  EXPECT_STREQ(s.word.useDocType.Text(), "NO");
  EXPECT_STREQ(s.word.headerFooterPath.Text(), "");
  EXPECT_STREQ(s.word.headerFooter.Text(), "NEITHER");
  EXPECT_STREQ(s.word.saveNormal.Text(), "NO");
  EXPECT_TRUE(s.appTable.Empty());
}

// The input gives the settings telling values, such as the masks 1, 2 and -3, so two keys read
// into each other's fields would show up.
TEST_F(SettingsFileTest, EveryKeyLandsInItsOwnField) {
  const std::string file =
      std::string(QV_TEST_DATA_DIR) + "/ini/all_keys_round_trip_unchanged/input.ini";
  const std::string copy = WriteFile("all.ini", ReadFile(file));
  vmSettings s;
  LoadAllSettings(copy.c_str(), s, EventTexts());

  EXPECT_EQ(s.dialogBoxes.openMask, 1);
  EXPECT_EQ(s.dialogBoxes.newMask, 2);
  EXPECT_EQ(s.dialogBoxes.saveAsMask, -3);
  EXPECT_STREQ(s.titleBars.profiled.Text(), "profiled %N");
  EXPECT_STREQ(s.titleBars.nonProfiled.Text(), "non-profiled %F");
  EXPECT_STREQ(s.general.autoLoad.Text(), "auto");
  EXPECT_STREQ(s.general.nonProfiled.Text(), "odm");
  EXPECT_STREQ(s.general.homeDefault.Text(), "home");
  EXPECT_STREQ(s.general.onOffMessage.Text(), "onoff");
  EXPECT_STREQ(s.penwright6.compareRite.Text(), "C:\\PW6\\CR.EXE");
  EXPECT_STREQ(s.penwright5.docCompare.Text(), "C:\\PW5\\CR.EXE");
  // A key and its event share one index, so the order of kMacroEventKeys has to match the order of
  // the events array.
  for (std::size_t k = 0; k < vm_keys::kMacroEventKeys.size(); ++k) {
    EXPECT_EQ(std::string(s.penwright5.events[k].macroFile.Text()), std::string(vm_keys::kMacroEventKeys[k]) + ".mac");
    // Event names come from the callback passed to the load, not from the file. Slot k takes text
    // number 63 + k, so slot 0 expects "Event 63" and slot 1 "Event 64".
    EXPECT_EQ(std::string(s.penwright5.events[k].eventName.Text()), "Event " + std::to_string(63 + k));
  }
  EXPECT_STREQ(s.word.useDocType.Text(), "doctype");
  EXPECT_STREQ(s.word.headerFooterPath.Text(), "C:\\HF.DOC");
  EXPECT_STREQ(s.word.headerFooter.Text(), "footer");
  EXPECT_STREQ(s.word.saveNormal.Text(), "normal");
  // An assertion rather than an expectation, because front() on the next line needs an entry to
  // exist.
  ASSERT_EQ(NamesOf(s.appTable), std::vector<std::string>{"WINWORD"});
  EXPECT_EQ(s.appTable.Entries().front()->openAction, vmAppTableItem::kOpenProfile);
}

TEST_F(SettingsFileTest, EventNamesLoseOnlyTheirFirstAmpersand) {
  const std::string file = WriteFile("pw.ini", "");
  vmSettings s;
  LoadAllSettings(file.c_str(), s, [](int number, char* buffer, int size) {
    // Number 63 is the first event's text; every other number gets a string with three ampersands,
    // of which only the first may go: "A&&B &C" becomes "A&B &C".
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", number == 63 ? "File &Open" : "A&&B &C");
  });
  EXPECT_STREQ(s.penwright5.events[0].eventName.Text(), "File Open");
  EXPECT_STREQ(s.penwright5.events[1].eventName.Text(), "A&B &C");

  // A host that fills the whole buffer without a terminator is cut, not overrun.
  LoadAllSettings(file.c_str(), s,
                  [](int, char* buffer, int size) { std::memset(buffer, 'x', static_cast<std::size_t>(size)); });
  // The callback filled all the bytes it was offered, so the last one must have been given up to
  // the terminator. The text holds no ampersand, so nothing else shortens it.
  EXPECT_EQ(s.penwright5.events.back().eventName.Length(), vm_keys::kValueBuffer - 1);
  // Without a callback the names become empty; those left by the previous load must not stay.
  LoadAllSettings(file.c_str(), s, nullptr);
  EXPECT_TRUE(s.penwright5.events[0].eventName.IsEmpty());
}

TEST(StripFirstAmpersand, RemovesOnlyTheFirst) {
  struct Case {
    const char* in;
    const char* out;
  } const cases[] = {{"&Open", "Open"}, {"File &Open", "File Open"}, {"a&&b", "a&b"},
                     {"none", "none"},  {"&", ""},                   {"", ""}};
  for (const Case& c : cases) {
    // The function edits its argument in place, so each literal is first copied into a writable
    // buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s", c.in);
    StripFirstAmpersand(buffer);
    EXPECT_STREQ(buffer, c.out) << c.in;
  }
  // A null pointer is accepted; the test passes if the call simply returns.
  StripFirstAmpersand(nullptr);
}

TEST_F(SettingsFileTest, LoadingASecondFileReplacesEverySetting) {
  const std::string first = WriteFile("first.ini",
                                      "[Integration]\nOpenButtons=3\nAutoLoad=NO\n"
                                      "[AppTable]\nONE=A,%FO,CALLER\nTWO=B\n");
  // This file has no [Integration] section, so the mask 3 and the NO from the first file must fall
  // back to -1 and YES rather than linger.
  const std::string second = WriteFile("second.ini", "[AppTable]\nTHREE=C\n");
  vmSettings s;
  LoadAllSettings(first.c_str(), s, EventTexts());
  ASSERT_EQ(NamesOf(s.appTable), (std::vector<std::string>{"ONE", "TWO"}));
  LoadAllSettings(second.c_str(), s, EventTexts());
  EXPECT_EQ(s.dialogBoxes.openMask, -1);
  EXPECT_STREQ(s.general.autoLoad.Text(), "YES");
  EXPECT_EQ(NamesOf(s.appTable), std::vector<std::string>{"THREE"});

  // A null file name leaves the table as the last load filled it, instead of emptying it.
  LoadAllSettings(nullptr, s, EventTexts());
  EXPECT_EQ(NamesOf(s.appTable), std::vector<std::string>{"THREE"});
}

TEST_F(SettingsFileTest, EmptyOrBogusAppTableGivesAnEmptyTable) {
  // In the third text the bogus first key empties the whole table, even though REAL=A after it
  // would be a valid entry on its own.
  for (const char* text : {"[AppTable]\n", "[AppTable]\n; only a comment\n", "[AppTable]\nBoGuS=1\nREAL=A\n"}) {
    const std::string file = WriteFile("t.ini", text);
    vmAppTableSettings s;
    // Gives the load something to clear, so that a load which returned early without touching the
    // table would be noticed.
    s.Add(vmAppTableItem());
    LoadAppTable(file.c_str(), s);
    EXPECT_TRUE(s.Empty()) << text;
    std::remove(file.c_str());
  }
}

// A key list longer than the first buffer used to be cut, and its last,
// truncated name read as an entry of its own that the save then wrote.
TEST_F(SettingsFileTest, LongAppTableKeyListLoadsAndSavesEveryEntryAndNoOther) {
  std::string text = "[AppTable]\n";
  std::vector<std::string> written;
  // The numbers run from 1000 to 1599, all four digits wide, so sorting the names as text gives
  // the same order in which they are written.
  for (int i = 0; i < 600; ++i) {
    const std::string name = "APPLICATION_" + std::to_string(1000 + i);
    text += name + "=C" + std::to_string(i) + ",%FO,CALLER\n";
    written.push_back(name);
  }
  // Keeps the test meaningful if the buffer grows. The text comes to 19,701 bytes, so passing
  // means a buffer under 9,851 bytes, while the 600 names of 16 characters with their terminators
  // need 10,200. If this fails, raise the number of entries.
  ASSERT_GT(text.size(), static_cast<std::size_t>(vm_keys::kKeyListBuffer) * 2);
  const std::string file = WriteFile("long.ini", text);

  vmSettings s;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), s, EventTexts());
  ASSERT_EQ(NamesOf(s.appTable), written);
  EXPECT_STREQ(s.appTable.Entries().back()->appCode.Text(), "C599");

  // Untouched, the table keeps the file's lines; an entry whose name comes
  // last goes after the last key, beside its neighbour in the table's order.
  ASSERT_TRUE(SaveAllSettings(file.c_str(), s, loaded).ok);
  EXPECT_EQ(ReadFile(file), text);
  s.appTable.Add(vmAppTableItem(vmString("ZADDED"), vmString("A")));
  // The same loaded object still fits, because the save before it left the file unchanged.
  ASSERT_TRUE(SaveAllSettings(file.c_str(), s, loaded).ok);
  EXPECT_EQ(ReadFile(file), text + "ZADDED=A,%FO,PROMPT\n");
}

// Saved into another file (Save As over an existing one), against what that
// file holds, a table nobody changed is still the table the file must get,
// while the file it came from stays as it is.
TEST_F(SettingsFileTest, AnUnchangedTableSavedIntoAnotherFileIsWrittenThere) {
  // WORD stands before CALC because a table is written from its last name to its first; a rewrite
  // in that order reproduces these lines exactly.
  const std::string source = WriteFile("source.ini", "[AppTable]\nWORD=WD,%FO,CALLER\nCALC=CA,%FO,PROMPT\n");
  const std::string other = WriteFile("other.ini", "[AppTable]\nOLD=O,%FO,PROMPT\n; theirs\n");
  vmSettings s;
  const vmLoadedSettings loaded = LoadAllSettings(source.c_str(), s, EventTexts());
  // Compares against what the other file holds. With the source's loaded object the table would
  // count as unchanged and nothing would be written. OLD goes because the table lacks it, while
  // the comment line stays.
  ASSERT_TRUE(SaveAllSettings(other.c_str(), s, vmLoadedSettings::Read(other.c_str())).ok);
  EXPECT_EQ(ReadFile(other), "[AppTable]\nWORD=WD,%FO,CALLER\nCALC=CA,%FO,PROMPT\n; theirs\n");
  ASSERT_TRUE(SaveAllSettings(source.c_str(), s, loaded).ok);
  EXPECT_EQ(ReadFile(source), "[AppTable]\nWORD=WD,%FO,CALLER\nCALC=CA,%FO,PROMPT\n");
}

// The table step of an app add reads the table, another program changes a
// lower-case entry, then the add is flushed: the add writes its own entry
// only, so the other change survives, and so does the key's spelling.
TEST_F(SettingsFileTest, AnEntryAddedBesideAnotherProgramsChangeOfALowerCaseEntryLosesNeither) {
  const std::string file = WriteFile("VELMORAW.INI", "[AppTable]\r\nWORD=WW,%FO,CALLER\r\nexcel=XL,%FO,profile\r\n");
  ReloadPrivateProfile(file.c_str());
  const vmLoadedSettings loaded = vmLoadedSettings::Read(file.c_str());
  vmAppTableSettings table;
  LoadAppTable(file.c_str(), table);
  table.Add(vmAppTableItem(vmString("NEW"), vmString("N")));
  // From here the table in memory still says XL while the file says XX. Writing the whole table
  // would put XL back, so the save may only take the entry that differs from what was loaded.
  WriteFile("VELMORAW.INI", "[AppTable]\r\nWORD=WW,%FO,CALLER\r\nexcel=XX,%FO,PROFILE\r\n");
  ASSERT_TRUE(SaveAppTable(file.c_str(), table, loaded).ok);
  // SaveAppTable leaves its write pending, so this flush is what brings it to the disk and merges
  // it with the other program's change.
  ASSERT_TRUE(FlushSettingsFile(file.c_str()).ok);
  // NEW lands between WORD and excel because the file runs from the last name to the first and
  // letter case is ignored in the ordering.
  EXPECT_EQ(ReadFile(file), "[AppTable]\r\nWORD=WW,%FO,CALLER\r\nNEW=N,%FO,PROMPT\r\nexcel=XX,%FO,PROFILE\r\n");
}

// "=x" names no key; a key with a CR or a NUL the profile could not write back.
// None is taken into the table, so the save of every page goes on around them.
TEST_F(SettingsFileTest, AppTableLinesTheSaverCannotWriteBackAreLeftOut) {
  const std::string caseDir = std::string(QV_TEST_DATA_DIR) + "/ini/apptable_unwritable_lines_left_in_place";
  const std::string file = WriteFile("VELMORAW.INI", ReadFile(caseDir + "/input.ini"));
  vmSettings s;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), s, EventTexts());
  EXPECT_EQ(NamesOf(s.appTable), std::vector<std::string>{"WINWORD"});
  s.appTable.Add(vmAppTableItem(vmString("NEW"), vmString("N,%FO,PROMPT")));
  s.general.autoLoad.Assign("YES");
  const vmSaveResult result = SaveAllSettings(file.c_str(), s, loaded);
  ASSERT_TRUE(result.ok) << result.reason;
  // Drops whatever the profile still holds as pending, so that the reads below can only find what
  // really reached the file.
  DiscardPrivateProfileChanges(file.c_str());
  // The value begins with a letter, so it reads as 0, while a missing key would give the default
  // 7. The result 0 therefore shows that the key was written.
  EXPECT_EQ(GetPrivateProfileInt("AppTable", "NEW", 7, file.c_str()), 0);
  char buffer[64];
  GetPrivateProfileString("Integration", "AutoLoad", "", buffer, sizeof buffer, file.c_str());
  EXPECT_STREQ(buffer, "YES");
  // The search text stops at NUL because a string built from a literal ends at the first zero byte
  // and could not carry the rest of that line.
  EXPECT_NE(ReadFile(file).find("=x\nBAD\rKEY=B,%FO,CALLER\nNUL"), std::string::npos);
}

TEST_F(SettingsFileTest, ReadOnlyFileIsRefusedAndLeftAsItWas) {
  const std::string before = "[Integration]\r\nOpenButtons=7\r\n";
  const std::string file = WriteFile("VELMORAW.INI", before);
  // Replacing a file by rename needs write permission on its directory only, so these mode bits
  // would not stop such a save by themselves; the refusal has to come from an explicit check.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  vmSettings s;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), s, EventTexts());
  s.dialogBoxes.openMask = 5;
  const vmSaveResult result = SaveAllSettings(file.c_str(), s, loaded);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.reason.find("read-only"), std::string::npos) << result.reason;
  EXPECT_EQ(ReadFile(file), before);
}

TEST_F(SettingsFileTest, RefusedValueStopsTheSaveAndLeavesTheFileAsItWas) {
  const std::string before = "[Integration]\r\nOpenButtons=7\r\n; note\r\n[Other]\r\nx=1";
  const std::string file = WriteFile("VELMORAW.INI", before);
  vmSettings s;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), s, EventTexts());
  s.dialogBoxes.openMask = 5;  // written before the refused value
  // Written out, this would spread over two lines and the second would no longer belong to the
  // key, so the value has to be refused.
  s.titleBars.profiled.Assign("two\nlines");

  const vmSaveResult result = SaveAllSettings(file.c_str(), s, loaded);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.reason.find(file), std::string::npos) << result.reason;
  EXPECT_NE(result.reason.find("TitleProfiled"), std::string::npos) << result.reason;
  EXPECT_NE(result.reason.find("line break"), std::string::npos) << result.reason;
  // The comparison includes the last line, which has no line break at its end; not even that may
  // be added.
  EXPECT_EQ(ReadFile(file), before);
  // The write that went before is dropped too: a later flush cannot leak it.
  EXPECT_EQ(GetPrivateProfileInt("Integration", "OpenButtons", 0, file.c_str()), 7);
  // Succeeds with nothing left to write, and the file is compared once more to prove it.
  ASSERT_TRUE(FlushSettingsFile(file.c_str()).ok);
  EXPECT_EQ(ReadFile(file), before);
}

// Each case spoils one value and saves the group it belongs to; the reason must then mention the
// key or name at fault, so the user can find it.
TEST_F(SettingsFileTest, EveryStepReportsItsFailure) {
  struct Case {
    const char* what;
    vmSaveResult (*save)(const char* file, vmSettings& s, const vmLoadedSettings& loaded);
    const char* mention;
  } const cases[] = {
      {"general", [](const char* f, vmSettings& s, const vmLoadedSettings& loaded) {
         // If this were written as it stands, the text after the line break would read back as the
         // start of a new section.
         s.general.onOffMessage.Assign("YES\r\n[Evil]");
         return SaveGroup(f, vmSettingsGroup::General, s, loaded);
       }, "OnOffMessage"},
      {"penwright 6", [](const char* f, vmSettings& s, const vmLoadedSettings& loaded) {
         s.penwright6.compareRite.Assign("a\nb");
         return SaveGroup(f, vmSettingsGroup::Penwright6, s, loaded);
       }, "CompareRite"},
      {"macro file", [](const char* f, vmSettings& s, const vmLoadedSettings& loaded) {
         // A line break at the very end is enough to have the value refused.
         s.penwright5.events[11].macroFile.Assign("x\n");
         return SaveGroup(f, vmSettingsGroup::Penwright5, s, loaded);
       }, "FileSaveDoc"},
      {"word", [](const char* f, vmSettings& s, const vmLoadedSettings& loaded) {
         s.word.headerFooterPath.Assign("C:\\\nx");
         return SaveGroup(f, vmSettingsGroup::Word, s, loaded);
       }, "Header/Footer-path"},
      {"application name", [](const char* f, vmSettings& s, const vmLoadedSettings& loaded) {
         vmAppTableItem entry;
         // An equals sign ends the key in an INI line, so this name would read back as the key A
         // with a value starting with B.
         entry.name.Assign("A=B");
         s.appTable.Add(entry);
         return SaveGroup(f, vmSettingsGroup::AppTable, s, loaded);
       }, "A=B"},
      {"no file",
       [](const char*, vmSettings& s, const vmLoadedSettings& loaded) { return SaveAllSettings(nullptr, s, loaded); },
       "file"},
  };
  for (const Case& c : cases) {
    const std::string file = WriteFile("step.ini", "[Integration]\nOpenButtons=1\n");
    vmSettings s;
    const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), s, EventTexts());
    const vmSaveResult result = c.save(file.c_str(), s, loaded);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_NE(result.reason.find(c.mention), std::string::npos) << c.what << ": " << result.reason;
    // The rounds share one file name, so writes a group save left pending must go before the next
    // round starts with it.
    DiscardPrivateProfileChanges(file.c_str());
    std::remove(file.c_str());
  }
}

TEST_F(SettingsFileTest, FailedFlushIsReportedAndDropsTheWholeSave) {
  const std::string before = "[Integration]\nOpenButtons=7\n";
  const std::string file = WriteFile("VELMORAW.INI", before);
  vmSettings s;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), s, EventTexts());
  s.dialogBoxes.openMask = 5;

  // Stands in for the rename step of the flush and fails the way a full disk would, with -1 and
  // errno set; the reason is expected to carry the system's text for that error.
  ProfileFlushSteps().rename = [](const char*, const char*) {
    errno = ENOSPC;
    return -1;
  };
  const vmSaveResult result = SaveAllSettings(file.c_str(), s, loaded);
  // Put back before any check runs, so the profile calls below and the tests that follow use the
  // real step again.
  ResetProfileFlushSteps();

  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.reason.find(file), std::string::npos) << result.reason;
  EXPECT_NE(result.reason.find("No space left"), std::string::npos) << result.reason;
  EXPECT_EQ(ReadFile(file), before);
  // Reads through the profile rather than from the disk: 7 shows that the pending 5 was dropped
  // and cannot go out with a later flush.
  EXPECT_EQ(GetPrivateProfileInt("Integration", "OpenButtons", 0, file.c_str()), 7);
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// However the flush fails, the reason names the file once.
TEST_F(SettingsFileTest, AFailedSaveNamesTheFileOnce) {
  const std::string file = WriteFile("VELMORAW.INI", "[Integration]\nOpenButtons=7\n");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The lock has to be held by another process for the flush to meet it as another program's,
  // hence a child rather than a second lock object here.
  const pid_t holder = fork();
  if (holder == 0) {
    TProfileWriteLock lock;
    std::string error;
    (void)lock.Acquire(file, std::chrono::milliseconds(1000), error);
    (void)!write(ready[1], "y", 1);
    // The child must never return into the test runner, or the remaining tests would run twice.
    // Waiting here also keeps the lock object alive until the child is killed.
    for (;;) pause();
  }
  char answer = 0;
  // Blocks until the child is past its attempt to take the lock; flushing earlier could win the
  // race and succeed.
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  // Shortens the wait so the flush gives up after a tenth of a second; the ten seconds are set
  // again right after it.
  ProfileLockWait() = std::chrono::milliseconds(100);
  ASSERT_TRUE(WritePrivateProfileString("Integration", "OpenButtons", "5", file.c_str()));
  const vmSaveResult result = FlushSettingsFile(file.c_str());
  ProfileLockWait() = std::chrono::milliseconds(10'000);
  kill(holder, SIGKILL);
  // Collects the killed child, which would otherwise remain as a zombie until the test program
  // ends.
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(result.reason, "Could not save the file: another program is writing " + file);
  EXPECT_EQ(Occurrences(result.reason, "VELMORAW.INI"), 1u);
}

// The loader and the saver take each fixed key's section and default from
// the catalog, and reach each setting's field through it: a file without the
// keys reads every default and is left as it is by a save, and a value other
// than its default put into each field lands in the setting's own section.
TEST_F(SettingsFileTest, EveryCatalogSettingIsReadWithItsDefaultAndSavedInItsSectionOnceChanged) {
  const std::string file = WriteFile("VELMORAW.INI", "");
  vmSettings settings;
  const vmLoadedSettings loaded = LoadAllSettings(file.c_str(), settings, EventTexts());
  for (const vmFixedSetting& setting : SettingsCatalog()) {
    EXPECT_EQ(SettingValue(settings, setting), setting.defaultValue) << SettingName(setting);
    // An absent key is told from one that holds its default by stored being empty, although the
    // value reads the same in both cases.
    EXPECT_FALSE(loaded.Of(setting).stored) << SettingName(setting);
  }
  ASSERT_TRUE(SaveAllSettings(file.c_str(), settings, loaded).ok);
  EXPECT_EQ(ReadFile(file), "");

  // Picks a valid value for the setting's kind that is not its default. YES and NO are flipped
  // because their defaults differ between settings, and a path contains its own key, so paths that
  // end up in the wrong field are noticed.
  const auto otherThanDefault = [](const vmFixedSetting& setting) -> std::string {
    switch (setting.kind) {
      case vmValueKind::Mask: return "1";
      case vmValueKind::YesNo: return std::string(setting.defaultValue) == "YES" ? "NO" : "YES";
      case vmValueKind::Choice: return "HEADER";
      case vmValueKind::Template: return "%F";
      case vmValueKind::Path: return std::string("C:\\") + setting.key;
    }
    // Reached only for a kind the switch does not list. With no default label, a compiler that
    // warns about unhandled enumerators will point here when a kind is added.
    return {};
  };
  // All settings are changed before the one save, so two catalog entries reaching the same field
  // would overwrite each other and fail below.
  for (const vmFixedSetting& setting : SettingsCatalog()) SetSettingValue(settings, setting, otherThanDefault(setting));
  ASSERT_TRUE(SaveAllSettings(file.c_str(), settings, loaded).ok);
  for (const vmFixedSetting& setting : SettingsCatalog()) {
    // Neither the initial "?" nor the "(absent)" default is a value the lambda gives, so a failed
    // read or a key in the wrong section cannot pass for a match.
    char value[256] = "?";
    GetPrivateProfileString(setting.section, setting.key, "(absent)", value, sizeof value, file.c_str());
    EXPECT_EQ(value, otherThanDefault(setting)) << SettingName(setting);
  }
  EXPECT_EQ(vmLoadedSettings::Read(file.c_str()).Of(FixedSetting(vm_keys::kOpenButtons)).stored, "1");
}

}  // namespace

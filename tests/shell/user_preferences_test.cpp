// The user's preferences: where the store lies, what it keeps, the recent
// files it holds and how the File menu shows them, the window's place.
#include "shell/user_preferences.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/menu.h"
#include "platform/gdi/system_metrics.h"
#include "shell/frame_placement.h"
#include "shell/recent_files.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;
namespace fs = std::filesystem;

// Drives the preference store, the recent-files list built on it and the remembered frame position
// through their public calls, comparing results with literal values. Values go in through the
// setters and come out through the same object, a second store opened on the same file, or the raw
// file text, so both memory and disk are checked. Tests that need a file make their own TempDir
// and share none. The environment variables and the screen size are process-wide, so the tests
// changing them do so within a scope or set them back at the end.
TEST(UserPreferences, TheStoreLiesInTheUsersConfigurationFolder) {
  struct {
    const char* xdgConfigHome;
    const char* home;
    const char* file;
  } cases[] = {
      {"/x/config", "/home/u", "/x/config/quorvane/quorvane.ini"},
      {nullptr, "/home/u", "/home/u/.config/quorvane/quorvane.ini"},
      {"relative/config", "/home/u", "/home/u/.config/quorvane/quorvane.ini"},
      {nullptr, nullptr, ""},
  };
  // The third row has a relative XDG_CONFIG_HOME, which is passed over just like an unset one, so
  // the path falls back to HOME/.config. With neither variable there is no path at all.
  for (const auto& c : cases) {
    EnvScope xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
    EnvScope home("HOME", c.home);
    EXPECT_EQ(vmUserPreferences::ForThisUser().File(), c.file) << (c.xdgConfigHome ? c.xdgConfigHome : "-");
  }
  // Braces, because with parentheses this line would declare a function. A store without a path
  // still answers reads with the fallback, but refuses to set or save.
  vmUserPreferences none{std::string()};
  EXPECT_EQ(none.Text("Window", "X", "fallback"), "fallback");
  EXPECT_FALSE(none.Set("Window", "X", "1"));
  std::string why;
  EXPECT_FALSE(none.Save(why));
  EXPECT_NE(why.find("XDG_CONFIG_HOME"), std::string::npos) << why;
}

TEST(UserPreferences, WhatIsSetIsThereAfterASaveAndAnotherProgramsKeysStay) {
  TempDir dir;
  // Only the temporary root exists so far; both folders below it have to come from Save.
  const std::string file = dir.File("config/quorvane/quorvane.ini");
  vmUserPreferences store(file);
  EXPECT_EQ(store.Number("Window", "X", -7), -7) << "nothing there yet";
  EXPECT_TRUE(store.Set("Recent Files", "File1", "/srv/velmora/VELMORAW.INI"));
  EXPECT_TRUE(store.SetNumber("Window", "X", -12));
  EXPECT_TRUE(store.SetFlag("Window", "Maximized", true));
  EXPECT_FALSE(store.Set("Recent Files", "File2", "/a\nb")) << "a line break would not read back";
  EXPECT_FALSE(store.Set("Recent Files", "File2", "/a ")) << "nor a blank at the end";
  std::string why;
  ASSERT_TRUE(store.Save(why)) << why;

  struct stat folder {};
  ASSERT_EQ(stat(dir.File("config/quorvane").c_str(), &folder), 0);
  // The mask drops the file-type bits that st_mode also carries.
  EXPECT_EQ(folder.st_mode & 0777, 0700u) << "the folder is the user's alone";
  const std::string text = ReadFile(file);
  // rfind from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(text.rfind("; Quorvane's preferences", 0), 0u) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos) << "its lines end in LF";
  EXPECT_NE(text.find("File1=/srv/velmora/VELMORAW.INI\n"), std::string::npos) << text;

  // Another editor of the user's wrote meanwhile: its key stays.
  WriteFile(file, text + "[Other]\nKey=theirs\n");
  // This store was opened before the outside edit, so Save has to merge its values into the file
  // as it is now; writing out just what it held would lose [Other].
  EXPECT_TRUE(store.SetNumber("Window", "Y", 30));
  ASSERT_TRUE(store.Save(why)) << why;
  // A second store has nothing but the file to read from. The fallbacks below differ from the
  // expected values, so a lost key can't pass.
  const vmUserPreferences again(file);
  EXPECT_EQ(again.Text("Other", "Key"), "theirs");
  EXPECT_EQ(again.Number("Window", "X", 0), -12);
  EXPECT_EQ(again.Number("Window", "Y", 0), 30);
  EXPECT_TRUE(again.Flag("Window", "Maximized", false));
  EXPECT_EQ(again.Text("recent files", "file1"), "/srv/velmora/VELMORAW.INI") << "names in any letter case";
}

TEST(RecentFiles, TheNewestComeFirstEachOnceAndAtMostFour) {
  TempDir dir;
  vmUserPreferences store(dir.File("quorvane.ini"));
  vmRecentFiles recent(store);
  // After five additions the list is e, d, c, b, with a pushed out; adding c again moves it to the
  // front and drops nothing.
  for (const char* file : {"/a.ini", "/b.ini", "/c.ini", "/d.ini", "/e.ini", "/c.ini"}) recent.Add(file);
  EXPECT_EQ(recent.Files(), (std::vector<std::string>{"/c.ini", "/e.ini", "/d.ini", "/b.ini"}));
  recent.Remove("/e.ini");
  EXPECT_EQ(recent.Files(), (std::vector<std::string>{"/c.ini", "/d.ini", "/b.ini"}));
  // The test never calls Save, so the list writes its own changes. Removing e moves b from the
  // fourth place to the third.
  const std::string text = ReadFile(dir.File("quorvane.ini"));
  EXPECT_NE(text.find("File3=/b.ini"), std::string::npos) << text;
  EXPECT_EQ(text.find("File4"), std::string::npos) << "the place it left goes" << text;
}

TEST(RecentFiles, EachIsNumberedWithItsMnemonicAndALongPathIsShortenedInTheMiddle) {
  struct {
    // Counts from zero, while the menu shows index + 1.
    std::size_t index;
    std::string path;
    // An ampersand in the path is doubled so that it isn't taken for a mnemonic, and UTF-8 c3 a9
    // becomes the single byte e9.
    std::string text;
  } cases[] = {
      {0, "/srv/velmora/VELMORAW.INI", "&1 /srv/velmora/VELMORAW.INI"},
      {3, "/srv/R&D/VELMORAW.INI", "&4 /srv/R&&D/VELMORAW.INI"},
      {1, "/home/someone/a folder with a long name/another one/velmora/VELMORAW.INI",
       "&2 /home/.../another one/velmora/VELMORAW.INI"},
      {2, "/srv/Caf\xc3\xa9/VELMORAW.INI", "&3 /srv/Caf\xe9/VELMORAW.INI"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vmRecentFiles::MenuText(c.index, c.path), c.text);
    // The "&2 " in front takes three of the four extra characters, leaving one for a doubled
    // ampersand.
    EXPECT_LE(c.text.size(), vmRecentFiles::kShownLength + 4);
  }
}

TEST(RecentFiles, TheyLieAboveExitWithASeparatorAndAreLaidAgainWithoutDoubles) {
  constexpr int kOpen = 1, kSave = 2, kExit = 9, kFirst = 20;
  TMenu menu(CreatePopupMenu(), TMenu::AutoDelete);
  menu.AppendMenu(MF_STRING, kOpen, "&Open");
  menu.AppendMenu(MF_SEPARATOR, UINT_PTR(0), nullptr);
  menu.AppendMenu(MF_STRING, kSave, "&Save");
  menu.AppendMenu(MF_SEPARATOR, UINT_PTR(0), nullptr);
  menu.AppendMenu(MF_STRING, kExit, "E&xit");
  // Lists the menu's command ids in order; a separator shows as 0.
  const auto shape = [&menu] {
    std::vector<int> ids;
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) ids.push_back(menu.GetMenuItemID(pos));
    return ids;
  };
  // Ids count up from kFirst, so the second file is command 21.
  vmRecentFiles::ShowIn(menu, {"/a.ini", "/b.ini"}, kFirst, kExit);
  EXPECT_EQ(shape(), (std::vector<int>{kOpen, 0, kSave, 0, kFirst, kFirst + 1, 0, kExit}));
  char text[64];
  menu.GetMenuString(kFirst + 1, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&2 /b.ini");
  // Fewer files than before: the old entries and their separator must go first, or command 21 and
  // a second separator would stay.
  vmRecentFiles::ShowIn(menu, {"/c.ini"}, kFirst, kExit);
  EXPECT_EQ(shape(), (std::vector<int>{kOpen, 0, kSave, 0, kFirst, 0, kExit}));
  // An empty list takes its separator away too, leaving the menu as it was built.
  vmRecentFiles::ShowIn(menu, {}, kFirst, kExit);
  EXPECT_EQ(shape(), (std::vector<int>{kOpen, 0, kSave, 0, kExit}));
}

TEST(FramePlacement, APlaceThatNoLongerLiesOnTheDesktopIsNotTaken) {
  SetScreenSizeOverride(1024, 768);
  // Of a 700 wide frame, left -600 leaves 100 pixels showing and is taken, while -650 leaves 50
  // and is not. Top 750 leaves only 18 of the 768 rows.
  struct {
    TRect normal;
    bool taken;
  } cases[] = {
      {TRect::FromSize(100, 80, 700, 500), true},
      {TRect::FromSize(-600, 80, 700, 500), true},   // enough of it on the screen
      {TRect::FromSize(-650, 80, 700, 500), false},  // less than a title's piece
      {TRect::FromSize(2000, 80, 700, 500), false},  // a screen taken away
      {TRect::FromSize(100, -10, 700, 500), false},  // its title above the screen
      {TRect::FromSize(100, 750, 700, 500), false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    vmUserPreferences store(dir.File("quorvane.ini"));
    // No Save is needed, as the placement is read from this same store object. Size is kept as
    // width and height, so the right edge is worked out again: 100 + 700 = 800.
    store.SetNumber(kFramePlacementSection, "X", c.normal.left);
    store.SetNumber(kFramePlacementSection, "Y", c.normal.top);
    store.SetNumber(kFramePlacementSection, "Width", c.normal.Width());
    store.SetNumber(kFramePlacementSection, "Height", c.normal.Height());
    const std::optional<TWindowPlacement> placement = RememberedFramePlacement(store);
    EXPECT_EQ(placement.has_value(), c.taken) << c.normal.left << "," << c.normal.top;
    if (placement) {
      EXPECT_EQ(placement->rcNormalPosition, c.normal);
    }
  }
  // The override outlives the test, so it is reset here for whatever runs next in this process.
  SetScreenSizeOverride(0, 0);
}

}  // namespace

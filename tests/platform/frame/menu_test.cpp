/*
 * Exercises menu handles and the TMenu wrapper without a window: loading, lookup by position or
 * command, strings, changes and lifetime. The fixture loads a fresh copy of the menu resource for
 * each test and destroys it afterwards, so a test may change or take apart the menu. Much of it
 * concerns bad input: stale handles, unknown items and submenus that would break the tree must
 * give a failure value and leave the menu as it was.
 */
#include "platform/base/menu.h"

#include <gtest/gtest.h>

#include <vector>

#include <cstring>
#include <string>

#include "frame_fixture.h"

namespace {

using namespace frame_test;

// The fixture owns the loaded menu, and the wrappers the tests put around its handle leave it
// alive. The handle from File belongs to the bar and goes with it.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { bar = LoadMenu(Module(), kMenu); }
  void TearDown() override { DestroyMenu(bar); }

  HMENU File() const { return TMenu(bar).GetSubMenu(kFilePopup); }

  HMENU bar = nullptr;
};

TEST_F(MenuTest, LoadsTheTemplateItemByItem) {
  const TMenu menu(bar);
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  // The two special results differ: -1 stands for a popup or a position out of range, 0 for a
  // separator.
  EXPECT_EQ(menu.GetMenuItemID(0), -1);  // popups
  EXPECT_EQ(menu.GetMenuItemID(3), -1);  // out of range
  EXPECT_EQ(menu.GetMenuItemID(-1), -1);
  const TMenu file(File());
  ASSERT_EQ(file.GetMenuItemCount(), 6);
  EXPECT_EQ(file.GetMenuItemID(kOpenPos), kOpen);
  EXPECT_EQ(file.GetMenuItemID(kSeparatorPos), 0);
  EXPECT_EQ(file.GetMenuItemID(kExitPos), CM_EXIT);
  EXPECT_EQ(file.GetMenuState(kSavePos, MF_BYPOSITION), MF_GRAYED);
  EXPECT_EQ(file.GetMenuState(kOpenPos, MF_BYPOSITION), MF_ENABLED);
  EXPECT_EQ(file.GetMenuState(kSeparatorPos, MF_BYPOSITION), MF_SEPARATOR);
  // The state of a popup is the bare flag, without the item count that Windows packs into the high
  // byte.
  EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION), MF_POPUP);
  EXPECT_EQ(menu.GetMenuState(kAbout, MF_BYCOMMAND), MF_ENABLED);  // found in a submenu's submenu
  EXPECT_EQ(menu.GetMenuState(12345, MF_BYCOMMAND), 0xFFFFFFFFu);
  EXPECT_EQ(file.GetSubMenu(kOpenPos), nullptr);
}

TEST_F(MenuTest, GetMenuStringNeverWritesPastTheBuffer) {
  const TMenu file(File());
  const struct {
    int size;
    int copied;
    std::string text;
  } cases[] = {{64, 12, "&Open\tCtrl+O"}, {5, 4, "&Ope"}, {1, 0, ""}};
  for (const auto& c : cases) {
    char buffer[80];
    // The filler makes an overrun visible: the byte just past the given size must still be '#'.
    // The largest size, 64, stays inside the 80 bytes, so that byte can be read.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(file.GetMenuString(kOpenPos, buffer, c.size, MF_BYPOSITION), c.copied) << c.size;
    EXPECT_EQ(std::string(buffer), c.text);
    EXPECT_EQ(buffer[c.size], '#') << "wrote past " << c.size;
  }
  char untouched[4] = "abc";
  // A size of 0 leaves no room even for the terminator, so nothing is written. An item that does
  // not exist, with room available, gives an empty string instead.
  EXPECT_EQ(file.GetMenuString(kOpenPos, untouched, 0, MF_BYPOSITION), 0);
  EXPECT_STREQ(untouched, "abc");
  char none[8] = "abc";
  EXPECT_EQ(file.GetMenuString(99, none, sizeof none, MF_BYPOSITION), 0);
  EXPECT_STREQ(none, "");
  char byCommand[16];
  EXPECT_EQ(TMenu(bar).GetMenuString(kAbout, byCommand, sizeof byCommand, MF_BYCOMMAND), 6);
  EXPECT_STREQ(byCommand, "&About");
}

TEST_F(MenuTest, ModifyMenuReplacesItemsAndKeepsThePopupTree) {
  TMenu menu(bar);
  HMENU file = File();
  // Passing the submenu the item already has only changes the title; the submenu must not be
  // destroyed as if it had been replaced.
  EXPECT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP, file, "&Datei"));
  EXPECT_EQ(menu.GetSubMenu(0), file);
  TMenu items(file);
  EXPECT_TRUE(items.ModifyMenu(kSavePos, MF_BYPOSITION | MF_STRING, UINT_PTR(kSave), "&Sichern"));
  EXPECT_EQ(items.GetMenuItemID(kSavePos), kSave);
  // The template grayed this item. The new flags carry no MF_GRAYED, so it is now enabled.
  EXPECT_EQ(items.GetMenuState(kSavePos, MF_BYPOSITION), MF_ENABLED);  // the flags give the state

  // A popup replaced by another submenu takes the old one with it.
  HMENU other = CreatePopupMenu();
  EXPECT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP, other, "&Other"));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_EQ(items.GetMenuItemCount(), -1);  // the wrapper's handle is stale, not dangling
  EXPECT_FALSE(items.ModifyMenu(0, MF_BYPOSITION, UINT_PTR(1), "x"));
}

TEST_F(MenuTest, RefusesSubmenusThatWouldBreakTheTree) {
  TMenu menu(bar);
  HMENU file = File();
  HMENU edit = menu.GetSubMenu(1);
  // Created and destroyed at once to obtain a handle that was valid earlier.
  HMENU stray = CreatePopupMenu();
  DestroyMenu(stray);
  const struct {
    HMENU popup;
    const char* why;
  } refused[] = {
      {bar, "the menu itself"},
      {edit, "another item's submenu"},
      {stray, "a destroyed handle"},
      {reinterpret_cast<HMENU>(std::uintptr_t(0x1234)), "no menu at all"},
  };
  // Every handle is tried both as a replacement and as an addition. The checks after the loop
  // prove that the refusals changed nothing: File is still in place with its six items.
  for (const auto& r : refused) {
    EXPECT_FALSE(menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP, r.popup, "x")) << r.why;
    EXPECT_FALSE(TMenu(file).AppendMenu(MF_POPUP, r.popup, "x")) << r.why;
  }
  EXPECT_FALSE(TMenu(file).AppendMenu(MF_POPUP, bar, "loop")) << "a menu that holds it";
  EXPECT_EQ(menu.GetSubMenu(0), file);
  EXPECT_EQ(TMenu(file).GetMenuItemCount(), 6);
}

TEST_F(MenuTest, WrappersNeverDestroyAndOwnersDo) {
  { TMenu wrapper(bar); }
  EXPECT_TRUE(IsMenu(bar));
  HMENU owned = nullptr;
  {
    TMenu menu;
    // The handle is copied out so that it can be tested after its owner is gone. A TMenu built
    // without a handle makes its own menu and destroys it at the end of the scope.
    owned = menu.GetHandle();
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, UINT_PTR(7), "Seven"));
    EXPECT_TRUE(IsMenu(owned));
  }
  EXPECT_FALSE(IsMenu(owned));
  // Destroying a submenu takes its item out of the menu.
  HMENU file = File();
  EXPECT_TRUE(DestroyMenu(file));
  EXPECT_EQ(TMenu(bar).GetMenuItemCount(), 2);
  EXPECT_FALSE(DestroyMenu(file));
}

TEST_F(MenuTest, EnableAndCheckReportThePreviousState) {
  TMenu file(File());
  EXPECT_EQ(file.EnableMenuItem(kSavePos, MF_BYPOSITION | MF_ENABLED), int(MF_GRAYED));
  // The result is the state before the call, here the enabled state set by the line above, this
  // time looked up by command.
  EXPECT_EQ(file.EnableMenuItem(kSave, MF_BYCOMMAND | MF_GRAYED), int(MF_ENABLED));
  EXPECT_EQ(file.GetMenuState(kSavePos, MF_BYPOSITION), MF_GRAYED);
  EXPECT_EQ(file.EnableMenuItem(99, MF_BYPOSITION), -1);
  EXPECT_EQ(file.CheckMenuItem(kOpenPos, MF_BYPOSITION | MF_CHECKED), int(MF_UNCHECKED));
  EXPECT_EQ(file.GetMenuState(kOpenPos, MF_BYPOSITION), MF_CHECKED);
}

TEST_F(MenuTest, InsertAndDeleteWorkByPositionAndByCommandInSubmenus) {
  // This local menu hides the fixture's bar of the same name, so the loaded resource plays no part
  // in the test.
  TMenu bar;
  HMENU file = CreatePopupMenu();
  TMenu popup(file);
  popup.AppendMenu(MF_STRING, UINT_PTR(1), "&Open");
  popup.AppendMenu(MF_STRING, UINT_PTR(9), "E&xit");
  bar.AppendMenu(MF_POPUP, file, "&File");
  // With MF_BYCOMMAND the 9 names the command to insert before, not a position. It is found in the
  // popup, whose items become 1, 5, 9.
  EXPECT_TRUE(bar.InsertMenu(9, MF_BYCOMMAND | MF_STRING, UINT_PTR(5), "&1 a.ini")) << "in the submenu of Exit";
  // The separator goes in at position 2, giving 1, 5, 0, 9. Position 4 then equals the item count
  // and appends 6, while 9 lies beyond the end and is refused.
  EXPECT_TRUE(popup.InsertMenu(2, MF_BYPOSITION | MF_SEPARATOR, UINT_PTR(0), nullptr));
  EXPECT_TRUE(popup.InsertMenu(4, MF_BYPOSITION | MF_STRING, UINT_PTR(6), "&Last")) << "one past the end appends";
  EXPECT_FALSE(popup.InsertMenu(9, MF_BYPOSITION | MF_STRING, UINT_PTR(7), "x"));
  EXPECT_FALSE(popup.InsertMenu(42, MF_BYCOMMAND | MF_STRING, UINT_PTR(7), "x"));
  const auto ids = [&popup] {
    std::vector<int> all;
    for (int pos = 0; pos < popup.GetMenuItemCount(); ++pos) all.push_back(popup.GetMenuItemID(pos));
    return all;
  };
  EXPECT_EQ(ids(), (std::vector<int>{1, 5, 0, 9, 6}));
  EXPECT_TRUE(bar.DeleteMenu(5, MF_BYCOMMAND));
  // After command 5 is gone the items are 1, 0, 9, 6, so position 1 is the separator.
  EXPECT_TRUE(popup.DeleteMenu(1, MF_BYPOSITION));
  EXPECT_FALSE(popup.DeleteMenu(5, MF_BYCOMMAND)) << "gone already";
  EXPECT_EQ(ids(), (std::vector<int>{1, 9, 6}));
  EXPECT_TRUE(bar.DeleteMenu(0, MF_BYPOSITION)) << "a popup goes with its submenu";
  EXPECT_FALSE(IsMenu(file));
}

}  // namespace

/*
 * Loads a menu whose captions are keys, lets vmInterpreter translate it with scripted host texts
 * and reads the result back by position. The walk enters a popup only if the popup's own caption
 * was translated. vmMenu wraps the same walk so that it runs once for a handle. It does not own
 * that handle; the fixture loads and destroys the menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/host_binding.h"
#include "host/interpreter.h"
#include "host/vm_menu.h"
#include "platform/base/menu.h"

namespace {

// Two popups: "##F" translates, "Plain" is no key, so its items keep their
// keys though they are valid ones.
constexpr TMenuItemTemplate kFileItems[] = {
    {TMenuItemTemplate::Kind::Command, "##DP_OPEN", 24332, false, {}},
    {TMenuItemTemplate::Kind::Separator, "", 0, false, {}},
    {TMenuItemTemplate::Kind::Command, "##DP_SAVE", 24333, true, {}},
    {TMenuItemTemplate::Kind::Command, "Keep me", 24334, false, {}},
    {TMenuItemTemplate::Kind::Command, "##DH_CLEAR", 24326, false, {}},
};
constexpr TMenuItemTemplate kPlainItems[] = {
    {TMenuItemTemplate::Kind::Command, "##DP_CUT", 24322, false, {}},
};
constexpr TMenuItemTemplate kBar[] = {
    {TMenuItemTemplate::Kind::Popup, "##F", 0, false, kFileItems},
    {TMenuItemTemplate::Kind::Popup, "Plain", 0, false, kPlainItems},
};
constexpr TMenuTemplate kMenu{100, kBar};

// Counts the host's fetches, so a second translation shows as none.
class MenuTranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.OverrideText(3027, "&File");
    host.OverrideText(3028, "&Open...\\tCtrl+O");
    host.OverrideText(3040, "&Save\\tCtrl+S");
    // The Cut text is there on purpose: "##DP_CUT" staying as it is then proves that its popup was
    // not entered, and not merely that the host had no text.
    host.OverrideText(3071, "Cu&t");
    vmHostBinding::SetCurrent(&host);
    menu = LoadMenu(kMenu);
  }
  void TearDown() override {
    // The menu is destroyed here because neither TMenu nor vmMenu does it when they go out of
    // scope.
    DestroyMenu(menu);
    vmHostBinding::SetCurrent(nullptr);
  }

  static std::string Text(HMENU m, int pos) {
    char buffer[128];
    TMenu(m).GetMenuString(UINT(pos), buffer, sizeof buffer, MF_BYPOSITION);
    return buffer;
  }

  vmHostBinding host;
  HMENU menu = nullptr;
};

TEST_F(MenuTranslationTest, TranslatesKeysAndEntersOnlyTranslatedPopups) {
  vmInterpreter().TranslateMenu(menu);
  const TMenu bar(menu);
  // Taken before the checks so that the last one can show the popup is still the same handle:
  // captions are changed in place.
  HMENU file = bar.GetSubMenu(0);
  HMENU plain = bar.GetSubMenu(1);
  EXPECT_EQ(Text(menu, 0), "&File");
  EXPECT_EQ(Text(file, 0), "&Open...\tCtrl+O");
  EXPECT_EQ(Text(file, 2), "&Save\tCtrl+S");
  EXPECT_EQ(Text(file, 3), "Keep me");
  EXPECT_EQ(Text(file, 4), "##DH_CLEAR");  // no such key
  EXPECT_EQ(Text(menu, 1), "Plain");
  EXPECT_EQ(Text(plain, 0), "##DP_CUT");
  // Commands, popups and order stay.
  EXPECT_EQ(bar.GetMenuItemCount(), 2);
  EXPECT_EQ(TMenu(file).GetMenuItemCount(), 5);
  EXPECT_EQ(TMenu(file).GetMenuItemID(0), 24332);
  // A separator has the identifier 0 while a popup reports -1, so the two can be told apart.
  EXPECT_EQ(TMenu(file).GetMenuItemID(1), 0);
  EXPECT_EQ(TMenu(file).GetMenuItemID(2), 24333);
  EXPECT_EQ(bar.GetMenuItemID(0), -1);
  EXPECT_EQ(bar.GetSubMenu(0), file);
}

TEST_F(MenuTranslationTest, TranslateRunsOnceAndNeverDestroysTheMenu) {
  {
    vmMenu translated(menu);
    EXPECT_EQ(translated.isTranslated, 0);
    translated.Translate();
    EXPECT_EQ(translated.isTranslated, 1);
    // A second run would translate the changed texts again; the host's new
    // text shows whether it did.
    TMenu(menu).ModifyMenu(1, MF_BYPOSITION | MF_POPUP, TMenu(menu).GetSubMenu(1), "##F");
    // Caption 1 is now a valid key. A second walk would turn it into "&File", so finding "##F"
    // unchanged shows that the isTranslated flag stopped it.
    translated.Translate();
    EXPECT_EQ(Text(menu, 1), "##F");
  }
  // The wrapper is gone by now, and its handle must still be a live menu.
  EXPECT_TRUE(IsMenu(menu));
  EXPECT_EQ(Text(menu, 0), "&File");
}

TEST_F(MenuTranslationTest, LongHostTextsAreCutToTheItemBuffer) {
  const std::string longText(300, 'x');
  host.OverrideText(3028, longText.c_str());
  vmInterpreter().TranslateMenu(menu);
  HMENU file = TMenu(menu).GetSubMenu(0);
  // Larger than the 300-character host text, so the 127 characters found below are the
  // translation's own cut and not one made by reading back.
  char whole[512];
  TMenu(file).GetMenuString(0, whole, sizeof whole, MF_BYPOSITION);
  EXPECT_EQ(std::string(whole), std::string(127, 'x'));
}

TEST_F(MenuTranslationTest, ANullHandleIsLeftAlone) {
  vmInterpreter().TranslateMenu(nullptr);
  vmMenu none(nullptr);
  none.Translate();
  // The flag is set even when there was nothing to translate, so it means that Translate ran and
  // not that a text changed.
  EXPECT_EQ(none.isTranslated, 1);
}

}  // namespace

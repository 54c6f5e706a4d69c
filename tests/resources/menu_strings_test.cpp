#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "platform/base/module.h"
#include "platform/base/window_constants.h"
#include "resources/ids.h"
#include "resources/program_resources.h"

namespace {

const TModule& Program() {
  static const TModule module("quorvane", ProgramResources());
  return module;
}

// A menu written out as "text[items]" for popups, "command text" for items
// ("*" after a grayed one) and "-" for separators.
std::string Outline(std::span<const TMenuItemTemplate> items) {
  std::string out;
  for (const TMenuItemTemplate& item : items) {
    if (!out.empty()) out += ' ';
    switch (item.kind) {
      case TMenuItemTemplate::Kind::Separator: out += '-'; break;
      case TMenuItemTemplate::Kind::Popup:
        out += std::string(item.text) + "[" + Outline(item.children) + "]";
        break;
      case TMenuItemTemplate::Kind::Command:
        out += std::to_string(item.command) + ":" + item.text + (item.grayed ? "*" : "");
        break;
    }
  }
  return out;
}

TEST(MainMenu, HasItsPopupsItemsAndInitiallyGrayedItems) {
  const TMenuTemplate* menu = Program().FindMenu(ids::IDM_MAIN);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Outline(menu->items),
            "##F[24332:##DP_OPEN - 24333:##DP_SAVE* 24334:##DP_SAVEAS* 24335:##DP_REVIEW* - 24310:##DP_EXIT] "
            "##E[24322:##DP_CUT* 24323:##DP_COPY* 24324:##DP_PASTE*] "
            "##C[25001:##DP_DIALOG 25000:##DP_TITLE 24004:##DP_GENERAL 24600:##DP_APPTABLE - "
            "24003:##DP_MSWORD 24002:##DP_PW60 24005:##DP_PW5X] "
            "##H[24381:##DP_CONTENTS 24382:##DP_USINGHELP - 24389:##DP_ABOUT]");
  for (const auto& popup : menu->items) {
    EXPECT_EQ(popup.command, 0);
    for (const auto& item : popup.children) {
      if (item.kind == TMenuItemTemplate::Kind::Separator) {
        EXPECT_STREQ(item.text, "");
        EXPECT_EQ(item.command, 0);
      }
    }
  }
}

TEST(Accelerators, TableOneNamedMdiMenuHoldsTheEightKeysAndTheTwoPageKeys) {
  const TAcceleratorTable* table = Program().FindAccelerators(ids::IDA_MAIN);
  ASSERT_NE(table, nullptr);
  EXPECT_STREQ(table->name, "MDI_MENU");
  using A = TAcceleratorEntry;
  const struct {
    unsigned flags;
    int key, command;
  } want[] = {
      {A::Virtual | A::Shift, VK_DELETE, 24322},  {A::Virtual | A::Control, VK_INSERT, 24323},
      {A::Virtual | A::Shift, VK_INSERT, 24324},  {A::Virtual | A::Control, VK_DELETE, 24326},
      {A::Virtual | A::Alt, VK_BACK, 24321},      {A::Virtual, VK_F3, 24353},
      {0, 15, 24332},                             {0, 19, 24333},
      // Ctrl+PgDn and Ctrl+PgUp: the next and the previous page.
      {A::Virtual | A::Control, 0x22, ids::CM_PAGE_NEXT}, {A::Virtual | A::Control, 0x21, ids::CM_PAGE_PREVIOUS},
  };
  ASSERT_EQ(table->entries.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table->entries[i].flags, want[i].flags);
    EXPECT_EQ(table->entries[i].key, want[i].key);
    EXPECT_EQ(table->entries[i].command, want[i].command);
  }
}

std::string String(int id) {
  char buffer[256];
  return Program().LoadString(id, buffer, sizeof buffer) > 0 ? buffer : "";
}

TEST(StringTable, EveryCommandHasItsHint) {
  const struct {
    int id;
    const char* text;
  } hints[] = {
      {24002, "##DH_PW60"},        {24003, "##DH_MSWORD"},
      {24004, "##DH_GENERAL"},     {24005, "##DH_PW5X"},
      {24310, "##DH_EXIT"},        {24321, "Reverses the last operation"},
      {24322, "##DH_CUT"},         {24323, "##DH_COPY"},
      {24324, "##DH_PASTE"},       {24325, "Deletes the selection"},
      {24326, "##DH_CLEAR"},       {24331, "Creates a new window"},
      {24332, "##DH_OPEN"},        {24333, "##DH_SAVE"},
      {24334, "##DH_SAVEAS"},      {24339, "##DH_CLOSE"},
      {24380, "Access online help"}, {24381, "##DH_CONTENTS"},
      {24382, "##DH_USINGHELP"},   {24389, "##DH_ABOUT"},
      {24600, "##DH_APPTABLEHELP"}, {25000, "##DH_CONFIGTITLE"},
      {25001, "##DH_CONFIGDLG"},   {24320, "Edit operations"},
      {32530, "EXT|CAPS|NUM|SCRL|OVR|REC"},
  };
  for (const auto& hint : hints) {
    EXPECT_EQ(String(hint.id), hint.text) << hint.id;
  }
  // Search and replace have plain hints, which the status bar never shows.
  for (int id = 24350; id <= 24353; ++id) {
    const std::string text = String(id);
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_NE(text.rfind("##", 0), 0u) << id;
  }
}

TEST(StringTable, IdsAreUniqueAndEveryMenuCommandHasAHint) {
  std::set<int> seen;
  for (const auto& s : Program().Resources().strings) {
    EXPECT_TRUE(seen.insert(s.id).second) << s.id;
  }
  for (const auto& popup : Program().FindMenu(ids::IDM_MAIN)->items)
    for (const auto& item : popup.children)
      if (item.command != 0) {
        EXPECT_TRUE(seen.count(item.command)) << item.command;
      }
}

// Key names the host's text table knows; a text key outside it would show
// on screen as it stands.
const std::set<std::string_view> kKnownKeys = {
    "DM_CONFIGDLG", "DP_DIALOGS", "DP_OPENDLG", "DP_NEWDLG", "DP_SAVEASDLG", "DP_WORKLIST",
    "DP_PROFILESEARCH", "DP_FULLTEXT", "DP_RESULTS", "DP_OPENNONPRO", "DP_DOCNUM", "DP_NEWNOW",
    "DP_NEWLATER", "DP_NEWCOPY", "DP_NEWNONPRO", "DP_SAVENEW", "DP_SAVECOPY", "DP_SAVEVERSION",
    "DP_CURRENT", "DP_TESTDIALOG", "DP_OK", "DP_CANCEL", "DP_HELP", "DP_AVAILOPS",
    "DP_TITLEPROFILED", "DP_TITLENONPRO", "DP_INSERT", "DP_AVAILFIELDS", "F", "DP_OPEN",
    "DP_SAVEAS", "DP_SAVE", "DP_CLOSE", "DP_EXIT", "C", "DP_DIALOG", "DP_TITLE", "H",
    "DP_CONTENTS", "DP_USINGHELP", "DP_ABOUT", "DP_VERSION", "DP_DEFAULT", "DP_TEMPLATE",
    "DP_GENERAL", "DP_MSWORD", "DP_PW60", "DP_PW5X", "DP_AUTOVM", "DP_ALLOWNONPRO",
    "DP_ALWAYSHOME", "DP_DISPLAYONOFF", "DP_PW6COMPARERITE", "DP_WORDDOCCREATE",
    "DP_WORDSAVENORMAL", "DP_WORDHFGROUP", "DP_WORDHEADER", "DP_WORDFOOTER", "DP_WORDNEITHER",
    "DP_WORDFILE", "DP_PW5COMPARERITE", "DP_PW5MACROSGROUP", "DP_PW5EVENT", "DP_PW5MACROFILE",
    "E", "DP_CUT", "DP_COPY", "DP_PASTE", "DP_OPTIONS", "DP_DOCCOMPARE", "DP_BROWSE",
    "DP_ICON_APPTABLE", "DP_APPTABLE", "DP_CALLINGAPP", "DP_OPENACTIONGROUP", "DP_PROMPTUSER",
    "DP_OPENPROFILE", "DP_OPENCALLER", "DP_EDITBUTTON", "DP_ADDBUTTON", "DP_REMOVE",
    "DP_APPCODE", "DP_KEYSTROKES", "DP_CALLERAPPNAME", "DH_OPEN", "DH_SAVE", "DH_SAVEAS",
    "DH_CLOSE", "DH_EXIT", "DH_CONFIGDLG", "DH_CONFIGTITLE", "DH_CONTENTS", "DH_USINGHELP",
    "DH_ABOUT", "DH_CUT", "DH_COPY", "DH_PASTE", "DH_GENERAL", "DH_MSWORD", "DH_PW60",
    "DH_PW5X", "DH_APPTABLEHELP", "DH_APPNAMEHELP", "DM_TITLEDLG", "DM_ABOUTMGR", "DM_APPDESC",
    "DM_COPYRIGHT", "DM_GENERAL", "DM_PW60", "DM_MSWORD", "DM_PW5X", "DM_CALLINGAPP",
    // The program's own, after the host's table.
    "DP_REVIEW", "DH_REVIEW", "DM_REVIEW", "DP_REVIEWSAVE", "DP_REVIEWBACK", "DH_PATHMISSING", "DH_RECENTFILE",
};

void ExpectKnownKey(std::string_view text, std::string_view where) {
  if (text.empty() || text[0] != '#') return;
  ASSERT_TRUE(text.starts_with("##")) << where << ": " << text;
  // The one key the resources have always used without a table entry.
  if (text == "##DH_CLEAR") return;
  EXPECT_TRUE(kKnownKeys.count(text.substr(2))) << where << ": " << text;
}

void ExpectKnownKeys(std::span<const TMenuItemTemplate> items) {
  for (const auto& item : items) {
    ExpectKnownKey(item.text, "menu");
    ExpectKnownKeys(item.children);
  }
}

TEST(TextKeys, EveryKeyInTheResourcesIsOneTheHostTranslates) {
  for (const auto& dialog : Program().Resources().dialogs) {
    ExpectKnownKey(dialog.caption, "caption");
    for (const auto& item : dialog.items) ExpectKnownKey(item.text, std::to_string(dialog.id));
  }
  for (const auto& menu : Program().Resources().menus) ExpectKnownKeys(menu.items);
  for (const auto& s : Program().Resources().strings) ExpectKnownKey(s.text, std::to_string(s.id));
}

}  // namespace

/*
 * Checks the program's menu, accelerators and strings as data, and that the interpreter can
 * translate the text keys among them. The tables are compared with the module that Program()
 * holds; UntranslatedKeys instead takes a resource set as its argument, so it can be run on the
 * real resources and on a small set made to contain failures. The command numbers tie the parts
 * together: a menu item's command is also the id of its hint in the string table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/interpreter.h"
#include "platform/base/module.h"
#include "platform/base/window_constants.h"
#include "resources/ids.h"
#include "resources/program_resources.h"

namespace {

// One module for all tests here, built at the first call and not changed afterwards.
const TModule& Program() {
  static const TModule module("quorvane", ProgramResources());
  return module;
}

// The menu's shape, which the menu bar and the translation take for granted;
// what each item does is the shell's to show.
TEST(MainMenu, PopupsCarryNoCommandAndSeparatorsNeitherTextNorCommand) {
  const TMenuTemplate* menu = Program().FindMenu(ids::IDM_MAIN);
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->items.empty());
  // The top level holds popups only. Below it anything that is not a separator needs a command, so
  // a popup nested in a popup, which carries 0, would fail.
  for (const auto& popup : menu->items) {
    EXPECT_EQ(popup.kind, TMenuItemTemplate::Kind::Popup) << popup.text;
    EXPECT_EQ(popup.command, 0) << popup.text;
    EXPECT_FALSE(popup.children.empty()) << popup.text;
    for (const auto& item : popup.children) {
      if (item.kind == TMenuItemTemplate::Kind::Separator) {
        EXPECT_STREQ(item.text, "");
        EXPECT_EQ(item.command, 0);
      } else {
        EXPECT_NE(item.command, 0) << item.text;
      }
    }
  }
}

TEST(Accelerators, TableOneNamedMdiMenuHoldsTheClassicKeysThePageKeysAndTheEditKeys) {
  const TAcceleratorTable* table = Program().FindAccelerators(ids::IDA_MAIN);
  ASSERT_NE(table, nullptr);
  EXPECT_STREQ(table->name, "MDI_MENU");
  using A = TAcceleratorEntry;
  // With A::Virtual the key is a virtual key code; without it, the character that the keys
  // produce. Ctrl with a letter gives the letter's place in the alphabet: 15 is Ctrl+O, 19 is
  // Ctrl+S. The order is part of what is checked, since the first entry that matches wins.
  const struct {
    unsigned flags;
    int key, command;
  } want[] = {
      {A::Virtual | A::Shift, VK_DELETE, 24322},  {A::Virtual | A::Control, VK_INSERT, 24323},
      {A::Virtual | A::Shift, VK_INSERT, 24324},  {A::Virtual | A::Control, VK_DELETE, 24326},
      {A::Virtual | A::Alt, VK_BACK, 24321},      {A::Virtual, VK_F3, 24353},
      {0, 15, 24332},                             {0, 19, 24333},
      // Ctrl+Shift+Z (before Ctrl+Z, whose character it makes too), Ctrl+Z,
      // Ctrl+Y: Redo, Undo, Redo; Ctrl+F: Find Setting.
      {A::Virtual | A::Control | A::Shift, 'Z', ids::CM_EDITREDO}, {0, 26, 24321},
      {0, 25, ids::CM_EDITREDO},                  {0, 6, ids::CM_EDITFIND},
      // Ctrl+PgDn and Ctrl+PgUp: the next and the previous page.
      {A::Virtual | A::Control, 0x22, ids::CM_PAGE_NEXT}, {A::Virtual | A::Control, 0x21, ids::CM_PAGE_PREVIOUS},
  };
  // Asserted before the loop, which indexes both tables with the same counter.
  ASSERT_EQ(table->entries.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table->entries[i].flags, want[i].flags);
    EXPECT_EQ(table->entries[i].key, want[i].key);
    EXPECT_EQ(table->entries[i].command, want[i].command);
  }
}

// Gives an empty string both for an id that is not there and for an empty text. The characters are
// copied into the result before the local buffer goes.
std::string String(int id) {
  char buffer[256];
  return Program().LoadString(id, buffer, sizeof buffer) > 0 ? buffer : "";
}

TEST(StringTable, EveryCommandHasItsHint) {
  // A text that starts with "##" is a key to be translated; the others are plain text. Both are
  // compared as stored, before any translation.
  const struct {
    int id;
    const char* text;
  } hints[] = {
      {24002, "##DH_PW60"},        {24003, "##DH_MSWORD"},
      {24004, "##DH_GENERAL"},     {24005, "##DH_PW5X"},
      {24310, "##DH_EXIT"},        {24321, "##DH_UNDO"},
      {24360, "##DH_REDO"},        {24351, "##DH_FINDSETTING"},
      {24361, "##DH_RESETDEFAULT"}, {24362, "##DH_RESETPAGE"},
      {24363, "##DH_HIGHLIGHT"},   {24336, "##DH_REVERT"},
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
  // Search and replace have plain hints, which the status bar never shows;
  // Find Setting (24351) is the program's own.
  for (const int id : {24350, 24352, 24353}) {
    const std::string text = String(id);
    // Needed beside the next check: a missing string comes back empty, and an empty text does not
    // start with "##" either.
    EXPECT_FALSE(text.empty()) << id;
    // rfind with position 0 looks at the start only, so it gives 0 exactly when the text begins
    // with "##".
    EXPECT_NE(text.rfind("##", 0), 0u) << id;
  }
}

TEST(StringTable, IdsAreUniqueAndEveryMenuCommandHasAHint) {
  // Filled from the whole string table first, then used to look up the menu's commands. Separators
  // have command 0 and are passed over.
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

// The texts of a resource set that look like text keys ("#" first) and that
// the interpreter does not translate, each with where it stands: each would
// show on screen as written.
std::vector<std::string> UntranslatedKeys(const TResourceSet& resources) {
  std::vector<std::string> found;
  // A null text and one without a leading "#" are skipped, so the interpreter is asked only about
  // texts that look like keys. What it writes to the buffer is not used; its result alone decides.
  auto check = [&found](const char* text, const std::string& where) {
    char out[vmInterpreter::kHostTextSize];
    if (text && text[0] == '#' && !vmInterpreter().TranslateKeyText(text, out, sizeof out))
      found.push_back(where + ": " + text);
  };
  // A std::function because the lambda calls itself, which it can only do through a name it
  // captures. An item comes before its children, and they are listed under the id of the whole
  // menu.
  std::function<void(std::span<const TMenuItemTemplate>, int)> checkMenu = [&](auto items, int id) {
    for (const auto& item : items) {
      check(item.text, "menu " + std::to_string(id));
      checkMenu(item.children, id);
    }
  };
  // The order of the result is dialogs, menus, strings, with a dialog's caption before its
  // controls. The expected lists below rely on it.
  for (const auto& dialog : resources.dialogs) {
    check(dialog.caption, "dialog " + std::to_string(dialog.id));
    for (const auto& item : dialog.items) check(item.text, "dialog " + std::to_string(dialog.id));
  }
  for (const auto& menu : resources.menus) checkMenu(menu.items, menu.id);
  for (const auto& s : resources.strings) check(s.text, "string " + std::to_string(s.id));
  return found;
}

TEST(TextKeys, EveryKeyInTheResourcesIsOneTheInterpreterTranslates) {
  // The one key the resources have always used without a table entry: the
  // hint of a command no menu carries.
  EXPECT_EQ(UntranslatedKeys(ProgramResources()), std::vector<std::string>{"string 24326: ##DH_CLEAR"});
}

TEST(TextKeys, AKeyTheTablesLackIsListedWithWhereItStands) {
  // Four cases: a key that is translated, one that is unknown, one with a single "#", and a text
  // without "#". Only the second and the third are to be listed; the last is no key at all.
  const TDialogItemTemplate items[] = {{1, "button", "##DP_OK", 0, 0, 10, 10, 0},
                                       {2, "button", "##DP_NOSUCHKEY", 0, 0, 10, 10, 0},
                                       {3, "static", "#DP_OK", 0, 0, 10, 10, 0},
                                       {4, "static", "DP_OK", 0, 0, 10, 10, 0}};
  // The name is in small letters and is to be listed, as a key has to match in its case too.
  const TDialogTemplate dialogs[] = {{7, "##dm_general", 0, 0, 10, 10, 0, "MS Sans Serif", 8, items}};
  // This item's key is translated and must not be listed, while the popup "##X" that holds it must
  // be: each level is judged by itself.
  const TMenuItemTemplate popup[] = {{TMenuItemTemplate::Kind::Command, "##DP_REVIEW", 1, false, {}}};
  const TMenuItemTemplate menuBar[] = {{TMenuItemTemplate::Kind::Popup, "##X", 0, false, popup}};
  const TMenuTemplate menus[] = {{9, menuBar}};
  // No strings are set, so that part of the search adds nothing to the list.
  TResourceSet set;
  set.dialogs = dialogs;
  set.menus = menus;
  EXPECT_EQ(UntranslatedKeys(set), (std::vector<std::string>{"dialog 7: ##dm_general", "dialog 7: ##DP_NOSUCHKEY",
                                                             "dialog 7: #DP_OK", "menu 9: ##X"}));
}

}  // namespace

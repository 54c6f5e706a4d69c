#include <gtest/gtest.h>

#include "settings/app_table_item.h"
#include "settings/configuration.h"

namespace {

TEST(vmAppTableItem, StoredValueSplitsIntoCodeKeystrokesAndAction) {
  struct Case {
    const char* key;
    const char* value;
    const char* name;
    const char* appCode;
    const char* keystrokes;
    int openAction;
    const char* storedForm;
  } const cases[] = {
      {"calc", "app,%fo,caller", "CALC", "APP", "%FO", 3, "APP,%FO,CALLER"},
      {"W", "APP,%FO,PROMPT", "W", "APP", "%FO", 1, "APP,%FO,PROMPT"},
      {"W", "APP,%FO,Profile", "W", "APP", "%FO", 2, "APP,%FO,PROFILE"},
      {"W", "APP,%FO,OPEN", "W", "APP", "%FO", 1, "APP,%FO,PROMPT"},
      {"W", "APP,%FO,", "W", "APP", "%FO", 1, "APP,%FO,PROMPT"},
      {"W", "XY", "W", "XY", "%FO", 1, "XY,%FO,PROMPT"},
      {"W", "XY,%FE", "W", "XY", "%FE", 1, "XY,%FE,PROMPT"},
      {"W", "XY,", "W", "XY", "", 1, "XY,,PROMPT"},
      {"W", "XY,%FE,CALLER,EXTRA,MORE", "W", "XY", "%FE", 3, "XY,%FE,CALLER"},
      {"W", "", "W", "", "%FO", 1, ",%FO,PROMPT"},
      {"W", ",,", "W", "", "", 1, ",,PROMPT"},
  };
  for (const Case& c : cases) {
    const vmAppTableItem item(vmString(c.key), vmString(c.value));
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    EXPECT_STREQ(item.name.Text(), c.name);
    EXPECT_STREQ(item.appCode.Text(), c.appCode);
    EXPECT_STREQ(item.keystrokes.Text(), c.keystrokes);
    EXPECT_EQ(item.openAction, c.openAction);
    EXPECT_STREQ(item.StoredForm().Text(), c.storedForm);
    // Read without building the entry, and told apart from it, alike.
    EXPECT_EQ(vmAppTableItem::StoredFormOf(c.value), c.storedForm);
    EXPECT_TRUE(item.HoldsStoredForm(c.value));
  }
}

// The saver tells an entry that holds what its line read from one the user
// changed without building the stored forms: each field counts, the value's
// letter case does not, the entry's does.
TEST(vmAppTableItem, AnEntryHoldsTheStoredFormOfAValueWhenEveryFieldIsItsPartUpperCased) {
  const struct {
    const char* value;
    const char* appCode;
    const char* keystrokes;
    int openAction;
    bool holds;
  } cases[] = {
      {"app,%fo,caller", "APP", "%FO", 3, true},
      {"app,%fo,caller", "app", "%FO", 3, false},  // the entry's own letter case is written
      {"APP,%FO,CALLER", "APP", "%FO", 2, false},
      {"APP,%FO,CALLER", "APP", "%FE", 3, false},
      {"APP,%FO,CALLER", "AP", "%FO", 3, false},
      {"APP", "APP", "%FO", 1, true},               // the parts a value lacks read as their defaults
      {"APP,%FO,OPEN", "APP", "%FO", 7, true},      // any other action is written as PROMPT
      {"APP,%FO,CALLER,MORE", "APP", "%FO", 3, true},
      {"A", "A,B", "%FO", 1, false},                // a comma in a field could never read back
      {"A,B,%FO", "A", "B,%FO", 1, false},
  };
  for (const auto& c : cases) {
    vmAppTableItem item(vmString("W"), vmString("X"));
    item.appCode.Assign(c.appCode);
    item.keystrokes.Assign(c.keystrokes);
    item.openAction = std::int16_t(c.openAction);
    EXPECT_EQ(item.HoldsStoredForm(c.value), c.holds) << c.value << " / " << item.StoredText();
    EXPECT_EQ(item.StoredText() == vmAppTableItem::StoredFormOf(c.value), c.holds) << c.value;
  }
}

// What a save of an entry typed in lower case wrote is what the entry holds,
// so that the save leaves it unchanged; a line that differs from it in
// letter case alone is another.
TEST(vmAppTableItem, AnEntryHoldsTheValueItsOwnSaveWrote) {
  vmAppTableItem item(vmString("W"), vmString("X"));
  item.appCode.Assign("app");
  item.keystrokes.Assign("%fo");
  item.openAction = vmAppTableItem::kOpenCaller;
  EXPECT_TRUE(item.HoldsStoredForm(item.StoredText()));
  EXPECT_FALSE(item.HoldsStoredForm("app,%FO,CALLER"));
  EXPECT_FALSE(item.HoldsStoredForm("app,%fo,PROMPT"));
}

TEST(vmAppTableItem, DefaultEntryAndUnknownActionStoreAsPrompt) {
  vmAppTableItem item;
  EXPECT_STREQ(item.name.Text(), "");
  EXPECT_STREQ(item.StoredForm().Text(), ",%FO,PROMPT");
  // 7 is none of the known actions, and StoredForm falls back to PROMPT for it. The code stays
  // "ab" because the constructor does the upper-casing, not Assign or StoredForm.
  item.openAction = 7;
  item.appCode.Assign("ab");
  EXPECT_STREQ(item.StoredForm().Text(), "ab,%FO,PROMPT");
}

TEST(vmAppTableItem, KeystrokesWithACommaDoNotSurviveAReload) {
  vmAppTableItem item(vmString("W"), vmString("APP,%FO,CALLER"));
  // The stored form becomes "APP,%F,O,CALLER". Read again, the keystrokes end at "%F", "O" is
  // taken as the action and is not a known one, so it turns into PROMPT, and CALLER is an ignored
  // fourth part.
  item.keystrokes.Assign("%F,O");
  const vmAppTableItem reloaded(item.name, item.StoredForm());
  EXPECT_STREQ(reloaded.keystrokes.Text(), "%F");
  EXPECT_EQ(reloaded.openAction, vmAppTableItem::kPrompt);
}

TEST(vmAppTableItem, EqualityIsByNameAfterUpperCasing) {
  // Code, keystrokes and action differ here and the entries are still equal, so this operator
  // cannot tell whether an entry was edited.
  EXPECT_EQ(vmAppTableItem(vmString("calc"), vmString("A")), vmAppTableItem(vmString("CALC"), vmString("B,C,CALLER")));
  EXPECT_NE(vmAppTableItem(vmString("calc"), vmString("A")), vmAppTableItem(vmString("CALC2"), vmString("A")));
}

TEST(vmConfiguration, StartsClosedAndKeepsTheNameAsGiven) {
  vmConfiguration config;
  EXPECT_FALSE(config.IsFileOpen());
  EXPECT_EQ(config.status, 0);
  EXPECT_TRUE(config.fileName.IsEmpty());

  config.fileName.Assign("velmoraw.ini");
  config.status = 1;
  // Giving another name leaves status at 1, so the configuration still counts as open.
  config.fileName.Assign("C:\\OTHER.INI");
  EXPECT_STREQ(config.fileName.Text(), "C:\\OTHER.INI");
  EXPECT_TRUE(config.IsFileOpen());

  const vmConfiguration named(vmString("a.ini"));
  EXPECT_EQ(named.status, 0);
  EXPECT_STREQ(named.fileName.Text(), "a.ini");
}

}  // namespace

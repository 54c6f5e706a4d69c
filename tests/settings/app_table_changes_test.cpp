/*
 * Checks which edits make an application table count as different from the one in the file. Loaded
 * builds the same three entries anew for each case, the case's edit alters one copy, and
 * SameAppTableEntries compares it with an untouched copy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "settings/app_table_changes.h"

namespace {

void Add(vmAppTableSettings& settings, const char* key, const char* value) {
  settings.table.push_front(std::make_unique<vmAppTableItem>(vmString(key), vmString(value)));
}

// As read from a file: WORD=WD,%FO,CALLER, calc=ca (stored CA,%FO,PROMPT) and a second WORD.
vmAppTableSettings Loaded() {
  // Add pushes to the front, so the table ends up in reverse: the second WORD first, calc at index
  // 1 and the first WORD last.
  vmAppTableSettings settings;
  Add(settings, "WORD", "WD,%FO,CALLER");
  Add(settings, "calc", "ca");
  Add(settings, "WORD", "OTHER");
  return settings;
}

TEST(AppTableChanges, OnlyOtherEntriesThanTheFilesAreAChange) {
  const struct {
    const char* what;
    std::function<void(vmAppTableSettings&)> edit;
    bool changed;
  } cases[] = {
      {"as loaded", [](vmAppTableSettings&) {}, false},
      {"reordered, as the page stores it", [](vmAppTableSettings& s) { std::swap(s.table.front(), s.table.back()); },
       false},
      {"an open action", [](vmAppTableSettings& s) { s.table[1]->openAction = vmAppTableItem::kOpenCaller; }, true},
      {"an action changed and changed back",
       [](vmAppTableSettings& s) {
         // The second assignment undoes the first, so the comparison has to go by the entries'
         // final state and not by whether they were touched.
         s.table[1]->openAction = vmAppTableItem::kOpenCaller;
         s.table[1]->openAction = vmAppTableItem::kPrompt;
       },
       false},
      {"a renamed entry", [](vmAppTableSettings& s) { s.table[1]->name.Assign("CALCULATOR"); }, true},
      {"a second copy removed", [](vmAppTableSettings& s) { s.table.pop_front(); }, true},
      {"an entry added", [](vmAppTableSettings& s) { Add(s, "NEW", "N"); }, true},
      {"emptied", [](vmAppTableSettings& s) { s.table.clear(); }, true},
  };
  for (const auto& c : cases) {
    vmAppTableSettings settings = Loaded();
    c.edit(settings);
    // SameAppTableEntries answers the opposite question to changed, hence the negation.
    EXPECT_EQ(!SameAppTableEntries(settings, Loaded()), c.changed) << c.what;
  }
}

}  // namespace

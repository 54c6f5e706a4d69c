/*
 * Checks which lines must be written to turn a loaded application table into an edited one, and
 * where new lines go. The helpers build both sides from plain "KEY=value" strings: the lines as a
 * file holds them, and the entries as the table holds them. One long list of cases pairs a file
 * and a table with the expected writes. Each case is put first to the function that lists the
 * writes, then to the quicker ones that tell whether anything, which names, or one given name
 * changed, and their answers must agree. A last test covers keys that stand in the section but
 * were not loaded.
 */
#include "settings/app_table_changes.h"
#include "settings/app_table_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// "KEY=value" lines, as the file holds them.
std::vector<vmLoadedEntry> Lines(const std::vector<std::string>& lines) {
  std::vector<vmLoadedEntry> entries;
  for (const std::string& line : lines) {
    // The first equals sign splits the line, so every string given here needs one; without it the
    // whole line would become both key and value.
    const std::size_t equals = line.find('=');
    entries.push_back({line.substr(0, equals), line.substr(equals + 1)});
  }
  return entries;
}

// "NAME=value" entries, front first, as AppTableWrites takes them.
class Table {
 public:
  // Keeps the entries in the order given, since the expected neighbours of new lines depend on it.
  explicit Table(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
      const std::size_t equals = entry.find('=');
      items_.push_back(std::make_unique<vmAppTableItem>(vmString(entry.substr(0, equals).c_str()),
                                                        vmString(entry.substr(equals + 1).c_str())));
      entries_.push_back(items_.back().get());
    }
  }
  // The span points into entries_, so it is good only while this object lives; a temporary passed
  // straight into a call lasts until that full expression ends.
  operator std::span<const vmAppTableItem* const>() const { return entries_; }  // NOLINT: used as the table

 private:
  // Owns the entries; entries_ holds their plain addresses, which stay put when this vector grows
  // because only the unique_ptrs move.
  std::vector<std::unique_ptr<vmAppTableItem>> items_;
  std::vector<const vmAppTableItem*> entries_;
};

// The same entries as the table holds them, in its order.
vmAppTableSettings Settings(const std::vector<std::string>& entries) {
  vmAppTableSettings table;
  for (const std::string& entry : entries) {
    const std::size_t equals = entry.find('=');
    table.Add(vmAppTableItem(vmString(entry.substr(0, equals).c_str()), vmString(entry.substr(equals + 1).c_str())));
  }
  return table;
}

// Keeps the keys in file order, with the file's own letter case and any name held twice.
std::vector<std::string> KeysOf(const std::vector<vmLoadedEntry>& lines) {
  std::vector<std::string> keys;
  for (const vmLoadedEntry& line : lines) keys.push_back(line.key);
  return keys;
}

// A write without a value stands for a line taken out.
vmAppTableWrite Removed(const char* key) { return {key, std::nullopt}; }
// The neighbour is the entry the new line goes next to, after it unless before is true. It stays
// empty when the line already stands in the file, or when there is no neighbour to name.
vmAppTableWrite Set(const char* key, const char* value, const char* near = "", bool before = false) {
  return {key, value, near, before};
}

// As the editor writes a table after its page was shown: from the table's
// front, which the page makes the reverse order of the names.
const std::vector<std::string> kEditorsFile = {"WINWORD=WW,%FO,PROMPT", "NOTEPAD=NP,%FO,CALLER", "excel=XL,%FO,profile",
                                               "CALC=CA"};
// What kEditorsFile reads as: upper-cased, with missing parts filled in, so CALC=CA becomes
// CALC=CA,%FO,PROMPT. Comparing the two must therefore find no change.
const std::vector<std::string> kTable = {"WINWORD=WW,%FO,PROMPT", "NOTEPAD=NP,%FO,CALLER", "EXCEL=XL,%FO,PROFILE",
                                         "CALC=CA,%FO,PROMPT"};
// The same entries from the other end, as the loader reads them.
const std::vector<std::string> kLoadersFile = {"CALC=CA", "excel=XL,%FO,profile", "NOTEPAD=NP,%FO,CALLER",
                                               "WINWORD=WW,%FO,PROMPT"};

// The same new entry lands by a different neighbour depending on which way the file runs. EDITOR
// stands between EXCEL and CALC in the table: in kEditorsFile it follows EXCEL, while in
// kLoadersFile, where CALC comes first, it follows CALC. Order alone is no change, and a name held
// on two lines needs two removals.
TEST(AppTableWrites, OnlyTheEntriesThatChangedAreWrittenAndNewOnesGoByTheTablesOrder) {
  const struct {
    const char* what;
    std::vector<std::string> file;
    std::vector<std::string> table;
    std::vector<vmAppTableWrite> writes;
  } cases[] = {
      {"as loaded, letter case and missing parts alike", kEditorsFile, kTable, {}},
      {"as loaded, in another order", kEditorsFile, {kTable[3], kTable[1], kTable[0], kTable[2]}, {}},
      {"a lower-case entry's code", kEditorsFile,
       {kTable[0], kTable[1], "EXCEL=XX,%FO,PROFILE", kTable[3]},
       {Set("EXCEL", "XX,%FO,PROFILE")}},
      {"an entry removed", kEditorsFile, {kTable[0], kTable[2], kTable[3]}, {Removed("NOTEPAD")}},
      {"an entry in the middle", kEditorsFile,
       {kTable[0], kTable[1], kTable[2], "EDITOR=ED", kTable[3]},
       {Set("EDITOR", "ED,%FO,PROMPT", "EXCEL")}},
      {"two in a row", kEditorsFile,
       {kTable[0], kTable[1], kTable[2], "DOS=D", "DBASE=B", kTable[3]},
       {Set("DOS", "D,%FO,PROMPT", "EXCEL"), Set("DBASE", "B,%FO,PROMPT", "DOS")}},
      {"one at the front", kEditorsFile,
       {"ZED=Z", kTable[0], kTable[1], kTable[2], kTable[3]},
       {Set("ZED", "Z,%FO,PROMPT", "WINWORD", true)}},
      {"one at the back", kEditorsFile,
       {kTable[0], kTable[1], kTable[2], kTable[3], "AAA=A"},
       {Set("AAA", "A,%FO,PROMPT", "CALC")}},
      {"a rename: the old line goes, the new name takes its place among the others", kEditorsFile,
       {kTable[0], "NOTES=NP,%FO,CALLER", kTable[2], kTable[3]},
       {Removed("NOTEPAD"), Set("NOTES", "NP,%FO,CALLER", "WINWORD")}},
      {"in a file that runs from the back", kLoadersFile,
       {kTable[0], kTable[1], kTable[2], "EDITOR=ED", kTable[3]},
       {Set("EDITOR", "ED,%FO,PROMPT", "CALC")}},
      {"at the front of a table as loaded: after the last key", kLoadersFile,
       {"NEW=N", kTable[0], kTable[1], kTable[2], kTable[3]},
       {Set("NEW", "N,%FO,PROMPT", "WINWORD")}},
      {"into an empty table", {}, {"ONE=1", "TWO=2"}, {Set("ONE", "1,%FO,PROMPT"), Set("TWO", "2,%FO,PROMPT", "ONE")}},
      {"a name held twice, removed", {"WORD=W", "CALC=C", "word=second"}, {"CALC=C"},
       {Removed("WORD"), Removed("WORD")}},
      {"emptied", kEditorsFile, {}, {Removed("WINWORD"), Removed("NOTEPAD"), Removed("EXCEL"), Removed("CALC")}},
  };
  for (const auto& c : cases) {
    const std::vector<vmLoadedEntry> loaded = Lines(c.file);
    // Here the section's keys are exactly the loaded ones; the last test gives keys that were not
    // loaded.
    EXPECT_EQ(AppTableWrites(loaded, Table(c.table), KeysOf(loaded)), c.writes) << c.what;
    // The quick answer to whether anything would be written agrees.
    const vmAppTableSettings table = Settings(c.table);
    EXPECT_EQ(AppTableDiffers(loaded, LoadedTableByName(loaded), table.Entries()), !c.writes.empty()) << c.what;
    // Handing a table's entries along must not alter the resulting index, whether they are the
    // edited ones or, as next, those made from the file itself.
    EXPECT_EQ(LoadedTableByName(loaded, table.Entries()), LoadedTableByName(loaded)) << c.what;
    EXPECT_EQ(LoadedTableByName(loaded, Settings(c.file).Entries()), LoadedTableByName(loaded)) << c.what;
    // So do the names written, found by one walk and one by one.
    std::set<std::string> written;
    // The set folds repeated writes of a name into one, as with WORD, which is removed twice.
    for (const vmAppTableWrite& write : c.writes) written.insert(write.key);
    const std::vector<std::string> changed = ChangedAppEntries(loaded, LoadedTableByName(loaded), table.Entries());
    EXPECT_EQ(std::set<std::string>(changed.begin(), changed.end()), written) << c.what;
    // The comparison as sets would hide a name reported twice, so the count is checked too.
    EXPECT_EQ(changed.size(), written.size()) << c.what << ": each name once";
    // NOBODY is in neither file nor table and must count as unchanged. So must lower-case "excel",
    // even where EXCEL is written, because the names written are upper case.
    std::set<std::string> names = {"NOBODY", "excel"};
    // Names from both sides are needed: a removed entry is found only in the file, an added one
    // only in the table.
    for (const vmLoadedEntry& line : loaded) names.insert(line.Name());
    for (const auto& entry : table.Entries()) names.insert(entry->name.Text());
    for (const std::string& name : names)
      EXPECT_EQ(AppEntryChanged(loaded, LoadedTableByName(loaded), table.Entries(), name), written.contains(name))
          << c.what << ": " << name;
  }
}

// A table that begins with BOGUS reads as empty: the lines after the key are
// no entries of it, but a new entry of the same name replaces its line.
TEST(AppTableWrites, LinesTheLoaderDidNotTakeAreReplacedWhereTheyStand) {
  const std::vector<std::string> section = {"BOGUS", "WORD"};
  // Nothing counts as loaded, so both entries are written. WORD has a key in the section and needs
  // no neighbour; NEW comes before it in the table, so it goes in front of WORD's line and thus
  // still after BOGUS.
  EXPECT_EQ(AppTableWrites({}, Table({"NEW=N", "WORD=W"}), section),
            (std::vector<vmAppTableWrite>{Set("NEW", "N,%FO,PROMPT", "WORD", true), Set("WORD", "W,%FO,PROMPT")}));
}

}  // namespace

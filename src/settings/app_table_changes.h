#pragma once
// What a save writes of the application table: only the entries that were
// added, changed or removed since the table was loaded, each as one line of
// "AppTable", so that every other line of the section keeps its bytes and its
// place, and an entry another program changed meanwhile, which nobody here
// touched, keeps that program's value. Standard library only.
//
// An entry is known by its name. One whose stored form is the one loaded
// (vmLoadedEntry::Read) is not written, whatever letter case or extra parts
// its line has. A name that is gone loses every line the loader took for it,
// or a later copy would apply in its place.
//
// A new name goes where the table's order puts it. The saver writes a table
// from its front, so a section the editor wrote runs from the table's front
// to its back; the loader puts the last key at the front, so a section that
// runs the other way reads back in the table's order too. A new entry follows
// the way the section's entries run against the table (from the front when
// nothing tells): right after the nearest entry before it in the table that
// the section holds, else right before the nearest one after it; in a section
// that runs from the back, the two sides change places. With neither, it goes
// after the section's last entry.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/app_table_item.h"
#include "settings/loaded_settings.h"

struct vmAppTableWrite {
  std::string key;
  std::optional<std::string> value;  // nullopt removes the key's line
  std::string near{};                // a new key goes beside this one (TProfileWrite::near); empty: the end
  bool before = false;

  friend bool operator==(const vmAppTableWrite&, const vmAppTableWrite&) = default;
};

// loaded: the lines the table came from; table: the table now, front first
// (vmAppTableSettings::FrontFirst), its first entry of each name counted;
// sectionKeys: the keys "AppTable" holds now, in file order, among which new
// entries are placed. Removals come first, then changed entries in the
// table's order, then new ones.
std::vector<vmAppTableWrite> AppTableWrites(std::span<const vmLoadedEntry> loaded,
                                            std::span<const vmAppTableItem* const> table,
                                            std::span<const std::string> sectionKeys);
// The same with the section's keys asked for only when a new entry is to be
// placed among them.
std::vector<vmAppTableWrite> AppTableWrites(std::span<const vmLoadedEntry> loaded,
                                            std::span<const vmAppTableItem* const> table,
                                            const std::function<std::vector<std::string>()>& sectionKeys);

// The lines of loaded that the table takes (the first of each name), by
// their places in loaded, in the table's order of their names.
std::vector<std::uint32_t> LoadedTableByName(std::span<const vmLoadedEntry> loaded);
// The same, found at less cost when table (in its own order) holds the
// lines' names: table only speeds it up.
std::vector<std::uint32_t> LoadedTableByName(std::span<const vmLoadedEntry> loaded,
                                             std::span<const std::unique_ptr<vmAppTableItem>> table);
// Whether AppTableWrites would write anything for the table (in its own
// order, vmAppTableSettings::Entries), told without placing or building any
// write: loadedByName is LoadedTableByName(loaded).
bool AppTableDiffers(std::span<const vmLoadedEntry> loaded, std::span<const std::uint32_t> loadedByName,
                     std::span<const std::unique_ptr<vmAppTableItem>> table);
// The names whose entries AppTableWrites would write or remove, in the
// table's order: the table is empty of changes exactly when none is given.
std::vector<std::string> ChangedAppEntries(std::span<const vmLoadedEntry> loaded,
                                           std::span<const std::uint32_t> loadedByName,
                                           std::span<const std::unique_ptr<vmAppTableItem>> table);
// Whether name is among them, found by its place in both, not by a walk.
bool AppEntryChanged(std::span<const vmLoadedEntry> loaded, std::span<const std::uint32_t> loadedByName,
                     std::span<const std::unique_ptr<vmAppTableItem>> table, std::string_view name);

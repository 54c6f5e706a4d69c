#pragma once
// Settings of the Application Table page: the entries of section "AppTable",
// one per name, always in the table's order, the page's list order
// (CompareAppNames, settings/app_table_rules.h): the page, the saver and the
// command line read the one order from here. Entries keep their addresses
// while the table changes, so the page binds list lines to them.
//
// The saver writes a table from its front, the end of the list: a section
// that the editor writes whole runs from the last name to the first.
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "settings/app_table_item.h"

class vmAppTableSettings {
 public:
  using Entry = std::unique_ptr<vmAppTableItem>;

  // In the list's order.
  std::span<const Entry> Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  // The entry of name (byte for byte); null when there is none.
  vmAppTableItem* Find(std::string_view name) const;
  // The place of entry in the list's order; Size() for one the table lacks.
  std::size_t IndexOf(const vmAppTableItem* entry) const;
  // The table front first, as the saver writes it: the list's order reversed.
  std::vector<const vmAppTableItem*> FrontFirst() const;

  // Puts entry at its name's place and gives its address; null, and nothing
  // changes, when the table holds the name already.
  vmAppTableItem* Add(vmAppTableItem entry);
  // Takes the entry out and destroys it; false when the table lacks it.
  bool Remove(const vmAppTableItem* entry);
  // Gives entry another name and moves it to that name's place; false, and
  // nothing changes, when another entry has the name.
  bool Rename(vmAppTableItem* entry, const vmString& name);
  void Clear() { entries_.clear(); }
  // The table of entries, each at its name's place, the first of each name
  // only: as Clear and Add of each in turn, in one sort.
  void Assign(std::vector<Entry> entries);

 private:
  std::vector<Entry>::iterator PlaceOf(std::string_view name);
  std::vector<Entry>::const_iterator Holding(const vmAppTableItem* entry) const;

  std::vector<Entry> entries_;
};

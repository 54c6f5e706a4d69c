#include "cli/table_entries.h"

#include <algorithm>
#include <memory>

vmAppTableItem* FindEntry(vmAppTableSettings& table, const std::string& name) {
  for (const auto& entry : table.table)
    if (name == entry->name.Text()) return entry.get();
  return nullptr;
}

std::vector<const vmAppTableItem*> ListedEntries(const vmAppTableSettings& table) {
  std::vector<const vmAppTableItem*> entries;
  for (const auto& entry : table.table) entries.push_back(entry.get());
  std::sort(entries.begin(), entries.end(),
            [](const vmAppTableItem* a, const vmAppTableItem* b) { return std::string(a->name.Text()) < b->name.Text(); });
  return entries;
}

vmAppTableSettings TableAsThePageStoresIt(const vmAppTableSettings& table) {
  vmAppTableSettings stored;
  for (const vmAppTableItem* entry : ListedEntries(table)) stored.table.push_front(std::make_unique<vmAppTableItem>(*entry));
  return stored;
}

/*
 * The pointers handed out stay owned by the table and are good only while it keeps those entries.
 */
#include "cli/table_entries.h"

vmAppTableItem* FindEntry(vmAppTableSettings& table, const std::string& name) { return table.Find(name); }

std::vector<const vmAppTableItem*> ListedEntries(const vmAppTableSettings& table) {
  std::vector<const vmAppTableItem*> entries;
  for (const auto& entry : table.Entries()) entries.push_back(entry.get());
  return entries;
}

/*
 * Compares two application tables as sorted text lines, so order drops out while repeated entries
 * still count.
 */
#include "settings/app_table_changes.h"

#include <algorithm>

std::vector<std::string> AppTableContent(const vmAppTableSettings& settings) {
  std::vector<std::string> content;
  content.reserve(settings.table.size());
  for (const auto& entry : settings.table)
    content.push_back(std::string(entry->name.Text()) + "=" + entry->StoredForm().Text());
  std::sort(content.begin(), content.end());
  return content;
}

bool SameAppTableEntries(const vmAppTableSettings& a, const vmAppTableSettings& b) {
  // Unequal sizes settle the answer without building and sorting both lists.
  return a.table.size() == b.table.size() && AppTableContent(a) == AppTableContent(b);
}

#pragma once
// The application table as the command line handles it: an entry by its
// name, and the entries in the table's order, which the Application Table
// page lists (app list, show) and the saver writes by. Standard library and
// the settings code.
#include <string>
#include <vector>

#include "settings/app_table_settings.h"

// The entry of that name (upper case, as the table holds names); null when
// there is none.
vmAppTableItem* FindEntry(vmAppTableSettings& table, const std::string& name);

// The entries as the page lists them.
std::vector<const vmAppTableItem*> ListedEntries(const vmAppTableSettings& table);

#pragma once
// The application table as the command line handles it: an entry by its
// name, the entries in the order the Application Table page lists them
// (app list, show), and the table as the page hands it to the saver, so that
// the command line's writes place new entries as the editor's save does.
// Standard library and the settings code.
#include <string>
#include <vector>

#include "settings/app_table_settings.h"

// The entry of that name (upper case, as the table holds names); null when
// there is none.
vmAppTableItem* FindEntry(vmAppTableSettings& table, const std::string& name);

// The entries as the page lists them.
std::vector<const vmAppTableItem*> ListedEntries(const vmAppTableSettings& table);

// A copy of table in the order the page stores it in: the page stores its
// list from the first line to the last, each to the table's front.
vmAppTableSettings TableAsThePageStoresIt(const vmAppTableSettings& table);

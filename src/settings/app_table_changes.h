#pragma once
// When two application tables are the same to the file: a save rewrites
// section "AppTable" (every entry line removed, the table written back front
// first, which reorders the section and normalises its values) only when the
// table it saves differs from the one the file holds. Administrators rely on
// a save changing only what the user changed. Standard library only.
#include <string>
#include <vector>

#include "settings/app_table_settings.h"

// Each entry as "NAME=stored form", sorted: what a rewrite would put in the
// file, apart from the order. The host finds an entry by its name, so the
// order of distinct names means nothing to it; a name held twice stays twice.
std::vector<std::string> AppTableContent(const vmAppTableSettings& settings);

// Same names with the same stored forms, in any order.
bool SameAppTableEntries(const vmAppTableSettings& a, const vmAppTableSettings& b);

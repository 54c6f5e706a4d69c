#pragma once
// Whether a save must rewrite section "AppTable". A rewrite removes every
// entry line and writes the table back front first, so it reorders the
// section and normalises its values; administrators rely on a save changing
// only what the user changed, so the section is rewritten only when the
// entries differ from the ones loaded. Standard library only.
#include <string>
#include <vector>

#include "settings/app_table_settings.h"

// Each entry as "NAME=stored form", sorted: what a rewrite would put in the
// file, apart from the order. The host finds an entry by its name, so the
// order of distinct names means nothing to it; a name held twice stays twice.
std::vector<std::string> AppTableContent(const vmAppTableSettings& settings);

// True unless the table holds exactly the entries it was loaded with (same
// names with the same stored forms, in any order). A table that was never
// loaded counts as changed: nothing says what the file holds.
bool AppTableChanged(const vmAppTableSettings& settings);

#pragma once
// Settings of the Application Table page: the entries of section "AppTable".
// Entries keep their addresses while the table changes (the page binds list
// lines to them), and new ones go to the front.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/app_table_item.h"

struct vmAppTableSettings {
  std::deque<std::unique_ptr<vmAppTableItem>> table;
  // What LoadAppTable read (AppTableContent); none for a table that did not
  // come from a file. A save compares the table with it to learn whether the
  // user changed the table at all.
  std::optional<std::vector<std::string>> loaded;
};

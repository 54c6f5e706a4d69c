#pragma once
// Settings of the Application Table page: the entries of section "AppTable".
// Entries keep their addresses while the table changes (the page binds list
// lines to them), and new ones go to the front.
#include <deque>
#include <memory>

#include "settings/app_table_item.h"

struct vmAppTableSettings {
  std::deque<std::unique_ptr<vmAppTableItem>> table;
};

#pragma once
// What Find Setting can find in the open file (settings/setting_search.h):
// every setting each page shows, named as that page names it, with what the
// page's help topic says of it, and every entry of the application table.
#include <vector>

#include "settings/setting_search.h"

class vmIntCfgClient;
class vmSettingsModel;

std::vector<vmFindItem> FindItemsOf(const vmIntCfgClient& pages, const vmSettingsModel& model);

#include "settings/unsaved_entries.h"

#include <vector>

void vmUnsavedEntries::Recount(const vmSettingsModel& model) {
  const std::vector<std::string> changed = model.ChangedEntries();
  names_ = {changed.begin(), changed.end()};
}

void vmUnsavedEntries::Update(const vmSettingsModel& model, std::string_view name) {
  if (model.EntryChanged(name)) {
    names_.emplace(name);
  } else if (const auto at = names_.find(name); at != names_.end()) {
    names_.erase(at);
  }
}

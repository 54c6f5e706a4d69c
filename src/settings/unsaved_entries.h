#pragma once
// Which entries of the application table a save would write or remove, kept
// entry by entry for the editor, which asks after every key typed into an
// entry: the table, which can hold thousands, is walked once (Recount), and
// after a change only the names it touched are looked at again (Update).
// Standard library and the profile part.
#include <set>
#include <string>
#include <string_view>

#include "settings/settings_model.h"

class vmUnsavedEntries {
 public:
  // Every entry looked at: after a load or a save, or whenever what changed
  // is not known.
  void Recount(const vmSettingsModel& model);
  // The entry of name looked at again (one added, changed or removed, or a
  // rename's either name).
  void Update(const vmSettingsModel& model, std::string_view name);
  // Whether a save would write any entry: model.AppTableChanged() as of the
  // last Recount and the Updates since.
  bool Any() const { return !names_.empty(); }

 private:
  std::set<std::string, std::less<>> names_;
};

#include "cli/file_change.h"

#include "cli/exit_status.h"
#include "platform/profile/profile.h"
#include "common/cp1252_text.h"
#include "settings/settings_file.h"
#include "common/unified_diff.h"

vmChangeStep vmFileChange::Make(const vmProfileChange& change) {
  const char* path = path_.c_str();
  vmChangeStep step;
  if (manner_.create && !CreatePrivateProfile(path)) step = {kExitFailed, GetProfileErrorText()};
  if (step.status == kExitDone) step = change(path);
  if (step.status == kExitDone) step = Preview();
  if (step.status == kExitDone && changed_ && !manner_.dryRun) {
    // Flushed or not, the settings code drops what is left pending on failure.
    if (const vmSaveResult flushed = FlushSettingsFile(path); !flushed) step = {kExitFailed, flushed.reason};
    return step;
  }
  DiscardPrivateProfileChanges(path);
  return step;
}

vmChangeStep vmFileChange::Preview() {
  if (!PreviewPrivateProfileFlush(path_.c_str(), before_, after_)) return {kExitFailed, GetProfileErrorText()};
  // A file to be made is a change even when it is made empty; the preview
  // reads a missing file as empty.
  changed_ = before_ != after_ || (manner_.create && before_.empty());
  if (!manner_.keepTexts || (!changed_ && !manner_.dryRun)) {
    std::string().swap(before_);
    std::string().swap(after_);
  }
  return {};
}

std::string vmFileChange::Diff() const {
  if (!changed_ || !manner_.keepTexts || before_ == after_) return {};
  const std::string diff = UnifiedDiff(before_, after_, path_, path_);
  // The labels are the path's own bytes; the lines are the file's Windows-1252.
  const std::size_t labels = 4 + path_.size() + 5 + path_.size() + 1;
  return diff.substr(0, labels) + Utf8FromCp1252(std::string_view(diff).substr(labels));
}

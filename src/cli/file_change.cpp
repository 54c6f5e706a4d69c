#include "cli/file_change.h"

#include <filesystem>

#include "cli/console_text.h"
#include "cli/exit_status.h"
#include "settings/scratch_directory.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_copy.h"
#include "platform/profile/profile_file.h"
#include "settings/settings_file.h"
#include "settings/unified_diff.h"

namespace {

vmChangeStep Failed(const std::string& why) { return {kExitFailed, why}; }

// Runs change on path and flushes; the unflushed part is dropped on failure.
vmChangeStep ChangeAndFlush(const char* path, const vmProfileChange& change) {
  vmChangeStep step = change(path);
  if (step.status == kExitDone) {
    const vmSaveResult flushed = FlushSettingsFile(path);
    if (!flushed) step = Failed(flushed.reason);
  }
  if (step.status != kExitDone) DiscardPrivateProfileChanges(path);
  return step;
}

}  // namespace

vmChangeStep vmFileChange::Try(const vmProfileChange& change) {
  const vmScratchDirectory scratch;
  if (scratch.Path().empty()) return Failed("cannot make a temporary directory for the change");
  const std::string copy = scratch.Path() + "/" + std::filesystem::path(path_).filename().string();
  std::string made, error;
  if (!CreateProfileCopy(path_.c_str(), copy.c_str(), made, error)) return Failed(error);
  std::string why;
  if (!CheckPrivateProfileFile(copy.c_str(), why)) return Failed(why);
  const auto empty = std::make_shared<const std::string>();
  before_ = GetPrivateProfileLoadedBytes(copy.c_str());
  vmChangeStep step = ChangeAndFlush(copy.c_str(), change);
  after_ = GetPrivateProfileLoadedBytes(copy.c_str());
  ReloadPrivateProfile(copy.c_str());  // nothing of the copy stays cached
  if (!before_) before_ = empty;
  if (!after_) after_ = empty;
  changed_ = *before_ != *after_;
  if (!keepTexts_) before_ = after_ = nullptr;
  return step;
}

std::string vmFileChange::Diff() const {
  if (!changed_ || !before_ || !after_) return {};
  const std::string diff = UnifiedDiff(*before_, *after_, path_, path_);
  // The labels are the path's own bytes; the lines are the file's Windows-1252.
  const std::size_t labels = 4 + path_.size() + 5 + path_.size() + 1;
  return diff.substr(0, labels) + Utf8FromCp1252(std::string_view(diff).substr(labels));
}

vmChangeStep vmFileChange::CheckWritable() const {
  TProfileFileStatus status;
  std::string error;
  if (!StatProfileFile(path_, status, error)) return Failed(error);
  if (ProfileFileIsReadOnly(path_, status)) return Failed("cannot write " + path_ + ": the file is read-only");
  return {};
}

vmChangeStep vmFileChange::Commit(const vmProfileChange& change) const { return ChangeAndFlush(path_.c_str(), change); }

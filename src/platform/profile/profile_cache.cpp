#include "platform/profile/profile_cache.h"

#include "platform/profile/profile_disk.h"
#include "platform/profile/profile_in_place.h"
#include "platform/profile/profile_lock.h"

namespace {

// Tries of a flush against a writer that does not take the lock and keeps
// changing the file while it is read or before it is replaced.
constexpr int kWriteTries = 5;

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

std::optional<std::string> ValueOf(TProfileDocument& document, const TProfileKey& name) {
  const std::optional<std::string_view> value = document.Value(name.section, name.key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// b is a's part before a NUL: all that a reader of C strings got of a.
bool CutAtNul(std::string_view a, std::string_view b) {
  const std::size_t nul = a.find('\0');
  return nul != std::string_view::npos && Trimmed(a.substr(0, nul)) == b;
}

// Two states of a key that a program reading C strings cannot tell apart.
bool Same(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || *a == *b || CutAtNul(*a, *b) || CutAtNul(*b, *a);
}

bool IsKeyEdit(const TProfileEdit& edit) {
  return edit.kind == TProfileEdit::Kind::SetValue || edit.kind == TProfileEdit::Kind::DeleteKey;
}

std::pair<std::string, std::string> IndexOf(const TProfileEdit& edit) {
  return {Folded(edit.section), Folded(edit.key)};
}

std::string UnplacedValueFailure(const TProfileKey& key, const std::string& path) {
  return "the value of [" + key.section + "] " + key.key + " holds a carriage return, which ends a line in " + path +
         " since another program wrote it with lines ending in CR alone; nothing was written";
}

std::string KeptChangingFailure(const std::string& path) {
  return "another program kept changing " + path + " while it was being written; nothing was written";
}

// A flush writes nothing that the next read would refuse.
bool RefuseOversized(const std::string& path, const std::string& bytes, std::string& error) {
  if (bytes.size() <= kProfileFileSizeLimit) return false;
  error = path + " would be larger than a settings file may be (" + std::to_string(kProfileFileSizeLimit >> 20) +
          " MiB); nothing was written";
  return true;
}

}  // namespace

bool TProfileEdit::ApplyTo(TProfileDocument& document) const {
  switch (kind) {
    case Kind::SetValue: return document.SetValue(section, key, value, near, before);
    case Kind::DeleteKey: return document.DeleteKey(section, key);
    case Kind::DeleteSection: return document.DeleteSection(section);
    case Kind::CreateFile: return false;
  }
  return false;
}

TProfileCache& TProfileCache::Instance() {
  static TProfileCache cache;
  return cache;
}

TProfileDocument* TProfileCache::Read(const char* fileName, std::string& error) {
  TProfileLocation* where = nullptr;
  Entry* entry = Current(fileName, where, error);
  return entry ? &entry->document : nullptr;
}

bool TProfileCache::Apply(const char* fileName, std::span<TProfileEdit> edits, std::size_t& made,
                          std::string& error) {
  made = 0;
  TProfileLocation* where = nullptr;
  Entry* entry = Current(fileName, where, error);
  if (!entry || RefuseReadOnly(*where, *entry, error)) return false;
  for (TProfileEdit& edit : edits) {
    if (edit.kind == TProfileEdit::Kind::SetValue && entry->document.BreaksLine(edit.value)) {
      error = "the value contains a line break";
      return false;
    }
    if (IsKeyEdit(edit)) NoteTouch(*entry, edit, true);
    // A file to be made is pending while it does not exist; its document is empty.
    const bool changed = edit.kind == TProfileEdit::Kind::CreateFile ? !entry->stamp.exists : edit.ApplyTo(entry->document);
    if (IsKeyEdit(edit)) NoteTouch(*entry, edit, false);
    if (changed) entry->pending.push_back(std::move(edit));
    ++made;
  }
  return true;
}

bool TProfileCache::Flush(const char* fileName, std::string& error) {
  TProfileLocation* where = nullptr;
  Entry* entry = Current(fileName, where, error);
  if (!entry) return false;
  if (entry->pending.empty()) return true;
  if (RefuseReadOnly(*where, *entry, error)) return false;
  return Locked(*where, *entry, error, [&](const std::string&, const TProfileFileStatus& after) {
    return WriteMerged(*where, *entry, after, error);
  });
}

bool TProfileCache::Preview(const char* fileName, std::string& before, std::string& after, std::string& error) {
  TProfileLocation* where = nullptr;
  Entry* entry = Current(fileName, where, error);
  if (!entry) return false;
  if (!entry->pending.empty() && RefuseReadOnly(*where, *entry, error)) return false;
  return Locked(*where, *entry, error, [&](const std::string& disk, const TProfileFileStatus&) {
    before = disk;
    // A flush with nothing pending leaves the file alone.
    after = entry->pending.empty() ? disk : entry->document.Serialize();
    return RefuseOversized(where->path, after, error) ? TProfileWriteResult::Failed : TProfileWriteResult::Written;
  });
}

// Under the write lock: the file as it is on disk now, the program's edits
// merged into it when another program changed it, handed to step; again
// while a writer that takes no lock changes it under our hands.
bool TProfileCache::Locked(TProfileLocation& where, Entry& entry, std::string& error, const TLockedStep& step) {
  const auto deadline = std::chrono::steady_clock::now() + ProfileLockWait();
  TProfileWriteLock lock;
  if (!lock.Acquire(where.path, deadline, error)) return false;
  const auto stillDeadline = std::chrono::steady_clock::now() + ProfileStillWait();
  for (int attempt = 0; attempt < kWriteTries; ++attempt) {
    // Another program may have renamed a file of its own over the name since
    // the lock was granted: the lock of the file read is the one that counts.
    if (!lock.StillNamed() && !lock.Acquire(where.path, deadline, error)) return false;
    // A killed writer may have left it half written; a program that takes
    // no lock may be rewriting it in place.
    TProfileFileStamp still;
    if (!RepairInterruptedProfileWrite(where.path, true, error) ||
        !WaitUntilProfileFileStill(where.path, stillDeadline, still, error))
      return false;
    std::string bytes;
    TProfileFileStamp read;
    TProfileFileStatus after;
    if (!ReadProfileFile(where.path, bytes, read, error) || !StatProfileFile(where.path, after, error)) return false;
    // Written or replaced since it held still (a writer that cuts the file
    // short and pauses would otherwise hand over an empty one), or while it
    // was read.
    if (read != still || after.stamp != read || !lock.Holds(read)) continue;
    if (read.exists && !(error = ProfileEncodingProblem(where.path, bytes)).empty()) return false;
    const bool ours = read.exists && read == entry.leftIncomplete;
    // The file as the document came from it is kept once.
    std::shared_ptr<const std::string> disk = entry.document.Source();
    if (bytes != *disk) disk = std::make_shared<const std::string>(std::move(bytes));
    std::string().swap(bytes);
    if (!ours && (disk != entry.document.Source() || Diverged(entry)) && !(error = Merge(entry, disk, where.path)).empty())
      return false;
    switch (step(*disk, after)) {
      case TProfileWriteResult::ChangedMeanwhile: continue;
      case TProfileWriteResult::Failed: return false;
      case TProfileWriteResult::Written: return true;
    }
  }
  error = KeptChangingFailure(where.path);
  return false;
}

// The merged copy over the file, unless it changed since it was read.
TProfileWriteResult TProfileCache::WriteMerged(TProfileLocation& where, Entry& entry, const TProfileFileStatus& read,
                                               std::string& error) {
  std::string serialized = entry.document.Serialize();
  if (RefuseOversized(where.path, serialized, error)) return TProfileWriteResult::Failed;
  TProfileFileStamp written;
  const TProfileWriteResult result = WriteProfileFileIfUnchanged(where.path, serialized, read, written, error);
  if (result == TProfileWriteResult::Failed) {
    // A file this flush left incomplete must not be read back as if another
    // program had written it: the cached copy stays the truth, and a later
    // flush writes it whole.
    if (written.exists) entry.stamp = where.seen = entry.leftIncomplete = written;
  }
  if (result != TProfileWriteResult::Written) return result;
  // Parsed again from what was written, so that the cache is what a fresh
  // read of the file gives, line ends and all.
  auto saved = std::make_shared<const std::string>(std::move(serialized));
  entry.document = TProfileDocument::Parse(saved);
  Loaded(entry, std::move(saved), true);
  entry.stamp = where.seen = entry.status.stamp = written;
  entry.pending.clear();
  entry.touched.clear();
  entry.leftIncomplete = {};
  return result;
}

TProfileCache::Entry* TProfileCache::Cached(const char* fileName) {
  bool fresh = false;
  std::string error;
  TProfileLocation* where = paths_.Find(fileName, fresh, error);
  if (!where) return nullptr;
  auto found = entries_.find(where->path);
  return found == entries_.end() ? nullptr : &found->second;
}

void TProfileCache::Discard(const char* fileName) {
  Entry* entry = Cached(fileName);
  if (!entry) return;
  entry->pending.clear();
  entry->touched.clear();
  entry->stale = true;
}

void TProfileCache::Forget(const char* fileName) {
  bool fresh = false;
  std::string error;
  if (TProfileLocation* where = paths_.Find(fileName, fresh, error)) entries_.erase(where->path);
}

void TProfileCache::Unparse(const char* fileName) {
  Entry* entry = Cached(fileName);
  if (!entry || entry->stale || !entry->pending.empty() || !entry->document.Source()) return;
  entry->document = TProfileDocument::Parse(entry->document.Source());
}

bool TProfileCache::ChangedSinceLoaded(const char* fileName) {
  std::string error;
  TProfileLocation* where = nullptr;
  const Entry* entry = Current(fileName, where, error);
  return entry && Diverged(*entry);
}

std::shared_ptr<const std::string> TProfileCache::LoadedBytes(const char* fileName) {
  std::string error;
  TProfileLocation* where = nullptr;
  const Entry* entry = Current(fileName, where, error);
  return entry && entry->loadedExists ? entry->loaded : nullptr;
}

std::vector<TProfileKey> TProfileCache::Conflicts(const char* fileName) {
  std::vector<TProfileKey> both;
  std::string error;
  TProfileLocation* where = nullptr;
  const Entry* entry = Current(fileName, where, error);
  if (!entry) return both;
  for (const auto& [index, key] : entry->touched)
    if (!Same(key.ours, key.loaded) && !Same(key.theirs, key.loaded) && !Same(key.ours, key.theirs))
      both.push_back(key.name);
  return both;
}

// A file changed by someone else since it was read is read again, and the
// program's unwritten edits are merged into the new content.
TProfileCache::Entry* TProfileCache::Current(const char* fileName, TProfileLocation*& where, std::string& error) {
  bool fresh = false;
  where = paths_.Find(fileName, fresh, error);
  if (!where) return nullptr;
  TProfileFileStatus now;
  if (!StatProfileFile(where->named, now, error)) return nullptr;
  if (!fresh && now.stamp != where->seen) {
    // The file named changed, so the name may lead elsewhere now: a link may
    // have been moved, or the file of another letter case removed.
    where = paths_.Refresh(fileName, error);
    if (!where || !StatProfileFile(where->named, now, error)) return nullptr;
  }
  where->seen = now.stamp;
  auto found = entries_.find(where->path);
  if (found != entries_.end() && !found->second.stale && found->second.stamp == now.stamp) {
    found->second.status = now;
    return &found->second;
  }

  std::string read;
  TProfileFileStamp stamp;
  if (!RepairInterruptedProfileWrite(where->path, false, error) || !ReadProfileFile(where->path, read, stamp, error))
    return nullptr;
  if (stamp.exists && !(error = ProfileEncodingProblem(where->path, read)).empty()) return nullptr;
  auto bytes = std::make_shared<const std::string>(std::move(read));
  if (found == entries_.end()) {
    Entry& entry = entries_[where->path];
    entry.document = TProfileDocument::Parse(bytes);
    Loaded(entry, std::move(bytes), stamp.exists);
    entry.stamp = stamp;
    entry.status = now;
    return &entry;
  }
  Entry& entry = found->second;
  // The program's own view of the file is kept once, whoever holds it.
  if (*bytes == *entry.loaded) bytes = entry.loaded;
  if (entry.stale || entry.pending.empty()) {
    if (entry.stale || bytes != entry.document.Source()) entry.document = TProfileDocument::Parse(bytes);
    if (!Diverged(entry)) entry.loadedView.reset();
    entry.stale = false;
  } else if (*bytes != *entry.document.Source()) {
    // A value that cannot be placed in the new file fails the flush, which
    // merges again.
    (void)Merge(entry, std::move(bytes), where->path);
  }
  entry.stamp = stamp;
  entry.status = now;
  return &entry;
}

bool TProfileCache::RefuseReadOnly(const TProfileLocation& where, const Entry& entry, std::string& error) const {
  if (!ProfileFileIsReadOnly(where.path, entry.status)) return false;
  error = ProfileReadOnlyFailure(where.path);
  return true;
}

bool TProfileCache::Diverged(const Entry& entry) { return entry.document.Source() != entry.loaded; }

TProfileDocument& TProfileCache::LoadedView(Entry& entry) {
  if (!Diverged(entry)) return entry.document;
  if (!entry.loadedView) entry.loadedView = std::make_unique<TProfileDocument>(TProfileDocument::Parse(entry.loaded));
  return *entry.loadedView;
}

// Before an edit of a key the program had not written yet: the key as the
// program loaded it and as the file has it now. After every edit: the key as
// the program's writes leave it.
void TProfileCache::NoteTouch(Entry& entry, const TProfileEdit& edit, bool before) {
  auto [at, added] = entry.touched.try_emplace(IndexOf(edit));
  Touched& key = at->second;
  if (added) key.name = {edit.section, edit.key};
  if (before && added) {
    key.loaded = ValueOf(LoadedView(entry), key.name);
    key.theirs = ValueOf(entry.document, key.name);
  }
  if (!before) key.ours = ValueOf(entry.document, key.name);
}

// The merge of the program's edits into bytes, the file as another program
// left it: a key the program's writes leave as the program loaded it keeps
// the other program's state (a write of the value read is no change); every
// other key the program wrote gets the state the program's writes gave it,
// where its last write was made, so a key both changed gets the program's
// value. Sections the program deleted go again, in order. The key's state,
// not its writes, is what is made again: after an earlier merge some of the
// program's writes changed nothing and were not kept.
std::string TProfileCache::Merge(Entry& entry, std::shared_ptr<const std::string> bytes, const std::string& path) {
  if (*bytes == *entry.loaded) bytes = entry.loaded;
  TProfileDocument merged = TProfileDocument::Parse(std::move(bytes));
  std::string unplaced;
  for (auto& [index, key] : entry.touched) key.theirs = ValueOf(merged, key.name);
  std::map<std::pair<std::string, std::string>, std::size_t> lastWrite;
  for (std::size_t i = 0; i < entry.pending.size(); ++i)
    if (IsKeyEdit(entry.pending[i])) lastWrite[IndexOf(entry.pending[i])] = i;
  // A key the other program's file lacks goes where the last write placed it.
  const auto impose = [&](const Touched& key, const TProfileEdit* last) {
    if (Same(key.ours, key.loaded)) return;
    // The other program's file has lines ending in CR alone, where a value
    // holding one would end its line.
    if (key.ours && merged.BreaksLine(*key.ours)) {
      if (unplaced.empty()) unplaced = UnplacedValueFailure(key.name, path);
      return;
    }
    if (key.ours) {
      merged.SetValue(key.name.section, key.name.key, *key.ours, last ? std::string_view(last->near) : std::string_view(),
                      last && last->before);
      return;
    }
    while (merged.DeleteKey(key.name.section, key.name.key)) {
    }
  };
  for (std::size_t i = 0; i < entry.pending.size(); ++i) {
    const TProfileEdit& edit = entry.pending[i];
    if (!IsKeyEdit(edit)) {
      edit.ApplyTo(merged);
    } else if (const auto index = IndexOf(edit); lastWrite.at(index) == i) {
      impose(entry.touched.at(index), &edit);
    }
  }
  for (const auto& [index, key] : entry.touched)
    if (!lastWrite.contains(index)) impose(key, nullptr);
  entry.document = std::move(merged);
  return unplaced;
}

void TProfileCache::Loaded(Entry& entry, std::shared_ptr<const std::string> bytes, bool exists) {
  entry.loaded = std::move(bytes);
  entry.loadedExists = exists;
  entry.loadedView.reset();
}

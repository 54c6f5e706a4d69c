#include "platform/profile/profile_cache.h"

#include "platform/profile/profile_disk.h"

bool TProfileEdit::ApplyTo(TProfileDocument& document) const {
  switch (kind) {
    case Kind::SetValue: return document.SetValue(section, key, value);
    case Kind::DeleteKey: return document.DeleteKey(section, key);
    case Kind::DeleteSection: return document.DeleteSection(section);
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

bool TProfileCache::Apply(const char* fileName, std::span<TProfileEdit> edits, std::string& error) {
  TProfileLocation* where = nullptr;
  Entry* entry = Current(fileName, where, error);
  if (!entry || RefuseReadOnly(*where, *entry, error)) return false;
  for (TProfileEdit& edit : edits)
    if (edit.ApplyTo(entry->document)) entry->pending.push_back(std::move(edit));
  return true;
}

bool TProfileCache::Flush(const char* fileName, std::string& error) {
  TProfileLocation* where = nullptr;
  Entry* entry = Current(fileName, where, error);
  if (!entry) return false;
  if (entry->pending.empty()) return true;
  if (RefuseReadOnly(*where, *entry, error)) return false;
  // Edits stay pending after a failure, so a later flush may still succeed.
  TProfileFileStamp written;
  const bool ok = WriteProfileFile(where->path, entry->document.Serialize(), entry->status, written, error);
  // A file this flush left incomplete must not be read back as if another
  // program had written it: the cached copy stays the truth, and a later
  // flush writes it whole.
  if (written.exists) {
    entry->stamp = written;
    where->seen = written;
  }
  if (ok) entry->pending.clear();
  return ok;
}

void TProfileCache::Discard(const char* fileName) {
  bool fresh = false;
  std::string error;
  if (TProfileLocation* where = paths_.Find(fileName, fresh, error)) entries_.erase(where->path);
}

// A file changed by someone else since it was read is read again, and the
// program's unwritten edits are made once more on the new content: the other
// writer's lines survive, and where both wrote the same key the program's
// value wins.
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
  if (found != entries_.end() && found->second.stamp == now.stamp) {
    found->second.status = now;
    return &found->second;
  }

  std::string bytes;
  TProfileFileStamp stamp;
  if (!ReadProfileFile(where->path, bytes, stamp, error)) return nullptr;
  Entry& entry = entries_[where->path];
  entry.document = TProfileDocument::Parse(std::move(bytes));
  entry.stamp = stamp;
  entry.status = now;
  for (const TProfileEdit& edit : entry.pending) edit.ApplyTo(entry.document);
  return &entry;
}

bool TProfileCache::RefuseReadOnly(const TProfileLocation& where, const Entry& entry, std::string& error) const {
  if (!ProfileFileIsReadOnly(where.path, entry.status)) return false;
  error = ProfileReadOnlyFailure(where.path);
  return true;
}

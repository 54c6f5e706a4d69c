#include "platform/profile/profile_cache.h"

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

const TProfileDocument* TProfileCache::Read(const std::string& path, std::string& error) {
  Entry* entry = Current(path, error);
  return entry ? &entry->document : nullptr;
}

bool TProfileCache::Apply(const std::string& path, const TProfileEdit& edit, std::string& error) {
  Entry* entry = Current(path, error);
  if (!entry) return false;
  if (edit.ApplyTo(entry->document)) entry->pending.push_back(edit);
  return true;
}

bool TProfileCache::Flush(const std::string& path, std::string& error) {
  Entry* entry = Current(path, error);
  if (!entry) return false;
  if (entry->pending.empty()) return true;
  // Edits stay pending after a failure, so a later flush may still succeed.
  if (!ReplaceProfileFile(path, entry->document.Serialize(), entry->stamp, error)) return false;
  entry->pending.clear();
  return true;
}

void TProfileCache::Discard(const std::string& path) { entries_.erase(path); }

// A file changed by someone else since it was read is read again, and the
// program's unwritten edits are made once more on the new content: the other
// writer's lines survive, and where both wrote the same key the program's
// value wins.
TProfileCache::Entry* TProfileCache::Current(const std::string& path, std::string& error) {
  TProfileFileStamp now;
  if (!StatProfileFile(path, now, error)) return nullptr;
  auto found = entries_.find(path);
  if (found != entries_.end() && found->second.stamp == now) return &found->second;

  std::string bytes;
  TProfileFileStamp stamp;
  if (!ReadProfileFile(path, bytes, stamp, error)) return nullptr;
  Entry& entry = entries_[path];
  entry.document = TProfileDocument::Parse(bytes);
  entry.stamp = stamp;
  for (const TProfileEdit& edit : entry.pending) edit.ApplyTo(entry.document);
  return &entry;
}

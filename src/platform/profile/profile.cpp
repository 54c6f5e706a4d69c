/*
 * Answers profile reads into C buffers or owned strings and turns write requests into TProfileEdit
 * objects, after checking that names and values would not break the file's structure. Reads look
 * up a document in TProfileCache; writes go to the cache's Apply, and a separate flush request
 * carries them to disk. Every call that uses the cache takes its mutex first and holds it until
 * results are copied out, because the document hands back string views that own nothing. Calls
 * that report a reason clear the thread's error text on entry and set it through Fail, while plain
 * reads leave it alone.
 */
#include "platform/profile/profile.h"

#include <malloc.h>

#include <climits>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile_cache.h"
#include "platform/profile/profile_in_place.h"

namespace {

// One text per thread, so a failure on one thread never replaces the reason another is about to
// show.
thread_local std::string lastError;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only LF ends a line, so only LF would break the file's structure; a CR in a
// value is one of its bytes (one at either end reads back trimmed, like a
// blank).
std::string CheckValue(std::string_view value) {
  if (value.find('\n') != std::string_view::npos) return "the value contains a line break";
  if (value.find('\0') != std::string_view::npos) return "the value contains a NUL character";
  return {};
}

// A name with blanks at either end could never be found again, since reads
// trim names. Names hold no CR at all: they are the program's own words, and a
// key list must show each as the one word it is.
std::string CheckName(std::string_view name, std::string_view what) {
  const auto refused = [what](std::string_view why) { return "the " + std::string(what) + " " + std::string(why); };
  if (name.find('\n') != std::string_view::npos) return refused("contains a line break");
  if (name.find('\r') != std::string_view::npos) return refused("contains a carriage return");
  if (name.find('\0') != std::string_view::npos) return refused("contains a NUL character");
  if (!name.empty() && (IsBlank(name.front()) || IsBlank(name.back()))) return refused("begins or ends with a blank");
  return {};
}

std::string CheckSection(std::string_view section) {
  if (section.empty()) return "the section name is empty";
  if (section.find(']') != std::string_view::npos) return "the section name contains ']'";
  return CheckName(section, "section name");
}

// An '=' would make the line ambiguous: key "a=b" with value "c" gives "a=b=c". A leading '[' or
// ';' would turn the entry into a section header or a comment. The empty test has to come first,
// since front() on an empty view is undefined.
std::string CheckKey(std::string_view key) {
  if (key.empty()) return "the key is empty";
  if (key.find('=') != std::string_view::npos) return "the key contains '='";
  if (key.front() == '[' || key.front() == ';') return "the key begins with '[' or ';'";
  return CheckName(key, "key");
}

// The edit that key (null: the whole section) and value (null: deleting) ask
// for in section, whose name is checked already, or the reason it is refused.
std::optional<TProfileEdit> MakeEditIn(const char* section, const char* key, const char* value, std::string& error) {
  // A null key decides before the value is looked at, so a value passed with a null key is ignored
  // and the whole section is deleted. Whenever nullopt is returned, error is not empty; the batch
  // loop in WritePrivateProfileStrings ends on that.
  error = key ? CheckKey(key) : std::string();
  if (error.empty() && key && value) error = CheckValue(value);
  if (!error.empty()) return std::nullopt;
  if (!key) return TProfileEdit{TProfileEdit::Kind::DeleteSection, section, {}, {}};
  if (!value) return TProfileEdit{TProfileEdit::Kind::DeleteKey, section, key, {}};
  return TProfileEdit{TProfileEdit::Kind::SetValue, section, key, value};
}

std::string CheckSectionGiven(const char* section) { return section ? CheckSection(section) : "no section was given"; }

// Needs size of at least 1, which GetPrivateProfileString ensures: with 0, size - 1 would become a
// huge unsigned count and the copy would run past the buffer. "hello" into size 4 stores "hel" and
// a NUL and returns 3.
int CopyText(std::string_view text, char* buffer, int size) {
  std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

// Starts at 1 for the NUL that ends the list. Names "ab" and "c" need 1 + 3 + 2 = 6 bytes, and the
// result is 5, since that last NUL is not counted. An empty list writes a single NUL and returns
// 0.
int CopyNameList(const std::vector<std::string_view>& names, char* buffer, int size) {
  std::size_t needed = 1;
  for (std::string_view name : names) needed += name.size() + 1;
  if (needed <= static_cast<std::size_t>(size)) {
    char* out = buffer;
    for (std::string_view name : names) {
      std::memcpy(out, name.data(), name.size());
      out += name.size();
      *out++ = '\0';
    }
    *out = '\0';
    return static_cast<int>(needed - 1);
  }
  // Only size 1 gets here; size - 2 below would wrap around to a huge unsigned value.
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  // Names and their NULs fill all but the last two bytes, which end the list.
  const std::size_t room = static_cast<std::size_t>(size - 2);
  // The loop always stops at used == room: the list did not fit, so its names and NULs exceed
  // room, and no byte before the closing NULs stays unset. With "ab" and "c" in size 5, room is 3,
  // the buffer gets "ab" and three NULs, and 3 is returned. In size 4 the name alone fills room
  // and the closing pair also ends it.
  std::size_t used = 0;
  for (std::string_view name : names) {
    std::size_t part = std::min(name.size(), room - used);
    std::memcpy(buffer + used, name.data(), part);
    used += part;
    if (used == room) break;
    buffer[used++] = '\0';
    if (used == room) break;
  }
  buffer[room] = '\0';
  buffer[room + 1] = '\0';
  return static_cast<int>(room);
}

// The magnitude is clamped after every digit, so the next multiplication stays far inside long
// long however many digits follow. The limit is one larger for negatives: "-3000000000" gives
// INT_MIN, while "3000000000" gives INT_MAX. "12ab" gives 12, and "+5" gives 0 because a plus sign
// is not a digit.
int ParseInt(std::string_view text) {
  bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  long long magnitude = 0;
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    magnitude = std::min(magnitude * 10 + (c - '0'), limit);
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// The cached document of fileName, or null when the file cannot be found or
// read; reads then give the defaults.
TProfileDocument* ReadDocument(const char* fileName) {
  // The reason is dropped here, so a failed read does not change what GetProfileErrorText returns.
  // Callers hold the cache mutex and use the document only while they do.
  std::string error;
  return TProfileCache::Instance().Read(fileName, error);
}

// Returns false so that a caller can write "succeeded || Fail(error)" and record the reason only
// on failure.
bool Fail(std::string reason) {
  lastError = std::move(reason);
  return false;
}

}  // namespace

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName) {
  if (!section || !key) return defaultValue;
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  TProfileDocument* document = ReadDocument(fileName);
  std::optional<std::string_view> value = document ? document->Value(section, key) : std::nullopt;
  return value ? ParseInt(*value) : defaultValue;
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* fileName) {
  // Both copy helpers rely on this check, as they convert size to an unsigned count.
  if (!buffer || size < 1) return 0;
  std::string_view fallback = defaultValue ? defaultValue : "";
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  TProfileDocument* document = ReadDocument(fileName);
  if (!section)
    return document ? CopyNameList(document->SectionNames(), buffer, size) : CopyText(fallback, buffer, size);
  // Tested before the null key, so an absent section gives the default, while a section that is
  // there without keys gives an empty list.
  if (!document || !document->HasSection(section)) return CopyText(fallback, buffer, size);
  if (!key) return CopyNameList(document->KeyNames(section), buffer, size);
  return CopyText(document->Value(section, key).value_or(fallback), buffer, size);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
  lastError.clear();
  std::string error;
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  // The flush runs with the mutex held, so profile calls on other threads wait until it ends, its
  // own waiting for another writer included. A null section with a key or value is no flush and is
  // refused below.
  if (!section && !key && !value) return TProfileCache::Instance().Flush(fileName, error) || Fail(error);
  error = CheckSectionGiven(section);
  std::optional<TProfileEdit> edit;
  if (error.empty()) edit = MakeEditIn(section, key, value, error);
  if (!edit) return Fail(error);
  std::size_t made = 0;
  return TProfileCache::Instance().Apply(fileName, std::span(&*edit, 1), made, error) || Fail(error);
}

std::vector<TProfileEntry> GetPrivateProfileEntries(const char* section, const char* fileName) {
  std::vector<TProfileEntry> entries;
  if (!section) return entries;
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  TProfileDocument* document = ReadDocument(fileName);
  if (!document) return entries;
  const auto found = document->Entries(section);
  entries.reserve(found.size());
  // Copied into owned strings, because the views must not be used once the mutex is released.
  for (auto [key, value] : found) entries.push_back({std::string(key), std::string(value)});
  return entries;
}

std::vector<TProfileEntry> GetPrivateProfileSectionLines(const char* section, const char* fileName) {
  std::vector<TProfileEntry> lines;
  if (!section) return lines;
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  TProfileDocument* document = ReadDocument(fileName);
  if (!document) return lines;
  for (auto [key, value] : document->KeyedLines(section)) lines.push_back({std::string(key), std::string(value)});
  return lines;
}

std::size_t WritePrivateProfileStrings(const char* section, std::span<const TProfileWrite> writes,
                                       const char* fileName) {
  lastError.clear();
  std::string error;
  // The writes up to the first refused one are made, as separate calls would.
  std::vector<TProfileEdit> edits;
  error = CheckSectionGiven(section);
  if (error.empty()) edits.reserve(writes.size());
  for (std::size_t i = 0; error.empty() && i < writes.size(); ++i) {
    // A null key in a write deletes the whole section, as in the single call. A refusal fills
    // error, and that ends the loop.
    std::optional<TProfileEdit> edit = MakeEditIn(section, writes[i].key, writes[i].value, error);
    if (!edit) continue;
    if (writes[i].near) edit->near = writes[i].near;
    edit->before = writes[i].before;
    edits.push_back(std::move(*edit));
  }
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  std::size_t made = 0;
  // Apply gets only the edits before the refused write, in one call. Of five writes with writes[3]
  // refused, three are applied and 3 is returned; if Apply itself stops after one, 1 is returned
  // with its reason instead. The reason from the loop has to survive a successful Apply, since it
  // is recorded afterwards.
  if (!edits.empty() && !TProfileCache::Instance().Apply(fileName, edits, made, error)) {
    Fail(error);
    return made;
  }
  if (edits.size() < writes.size()) Fail(error);
  return edits.size();
}

// Null is tested first because a string_view cannot be built from a null pointer.
bool IsWritableProfileKey(const char* key) { return key && CheckKey(key).empty(); }

// Runs the name and value checks alone and throws the edit away; the file's state is not looked at
// and the thread's error text stays.
std::string ProfileWriteRefusal(const char* section, const char* key, const char* value) {
  std::string error = CheckSectionGiven(section);
  if (error.empty()) MakeEditIn(section, key, value, error);
  return error;
}

bool CreatePrivateProfile(const char* fileName) {
  lastError.clear();
  std::string error;
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  // Creation goes through Apply like any other edit, so it waits for the next flush.
  TProfileEdit edit{TProfileEdit::Kind::CreateFile, {}, {}, {}};
  std::size_t made = 0;
  return TProfileCache::Instance().Apply(fileName, std::span(&edit, 1), made, error) || Fail(error);
}

bool PreviewPrivateProfileFlush(const char* fileName, std::string& before, std::string& after) {
  lastError.clear();
  std::string error;
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  return TProfileCache::Instance().Preview(fileName, before, after, error) || Fail(error);
}

void DiscardPrivateProfileChanges(const char* fileName) {
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  TProfileCache::Instance().Discard(fileName);
}

void ReloadPrivateProfile(const char* fileName) {
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  TProfileCache::Instance().Forget(fileName);
}

void ReleasePrivateProfileParse(const char* fileName) {
  {
    // The inner block releases the mutex before the trim, which may take a while on a large heap
    // and needs nothing from the cache.
    std::lock_guard lock(TProfileCache::Instance().Mutex());
    TProfileCache::Instance().Unparse(fileName);
  }
  // The allocator keeps freed blocks for reuse; a parse of a large section
  // leaves enough of them behind to be worth returning.
  ::malloc_trim(0);
}

bool CheckPrivateProfileFile(const char* fileName, std::string& why) {
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  // A null document with an empty reason means the file does not exist, which counts as success.
  // Text left in why by the caller would turn that case into a failure.
  why.clear();
  return TProfileCache::Instance().Read(fileName, why) || why.empty();
}

bool PrivateProfileChangedOnDisk(const char* fileName) {
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  return TProfileCache::Instance().ChangedSinceLoaded(fileName);
}

// The shared pointer keeps the bytes alive for the caller after the mutex is released.
std::shared_ptr<const std::string> GetPrivateProfileLoadedBytes(const char* fileName) {
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  return TProfileCache::Instance().LoadedBytes(fileName);
}

std::vector<TProfileKey> GetPrivateProfileConflicts(const char* fileName) {
  std::lock_guard lock(TProfileCache::Instance().Mutex());
  return TProfileCache::Instance().Conflicts(fileName);
}

// The pointer is into the thread's own string: copy the text before the next call on this thread
// that clears or sets it.
const char* GetProfileErrorText() { return lastError.c_str(); }

std::vector<std::string> TakePrivateProfileRepairs() { return TakeProfileRepairs(); }

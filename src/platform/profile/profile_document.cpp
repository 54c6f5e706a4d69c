#include "platform/profile/profile_document.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace {

using Kind = TProfileLine::Kind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

// Only ASCII letters fold: the file is Windows-1252 and the names the program
// uses are ASCII, so folding other bytes would only invite false matches.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The bytes [begin, end) of text with blanks removed at both ends.
std::pair<std::size_t, std::size_t> Trimmed(std::string_view text, std::size_t begin, std::size_t end) {
  while (begin < end && kBlanks.find(text[begin]) != std::string_view::npos) ++begin;
  while (end > begin && kBlanks.find(text[end - 1]) != std::string_view::npos) --end;
  return {begin, end};
}

std::string_view Trimmed(std::string_view text) {
  auto [begin, end] = Trimmed(text, 0, text.size());
  return text.substr(begin, end - begin);
}

bool IsBlankOrComment(const TProfileLine& line) { return line.kind == Kind::Blank || line.kind == Kind::Comment; }

std::string HeaderText(std::string_view section) {
  std::string text;
  text.reserve(section.size() + 2);
  text.append(1, '[').append(section).append(1, ']');
  return text;
}

std::string EntryText(std::string_view key, std::string_view value) {
  std::string text;
  text.reserve(key.size() + 1 + value.size());
  text.append(key).append(1, '=').append(value);
  return text;
}

}  // namespace

std::size_t TProfileDocument::FoldedHash::operator()(std::string_view name) const {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(FoldCase(c))) * 1099511628211u;
  return static_cast<std::size_t>(hash);
}

bool TProfileDocument::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

TProfileDocument TProfileDocument::Parse(std::string_view bytes) {
  TProfileDocument document;
  if (bytes.starts_with(kByteOrderMark)) {
    document.byteOrderMark_ = kByteOrderMark;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  document.lines_.Reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  bool endingSeen = false;
  Section* current = nullptr;
  while (!bytes.empty()) {
    std::size_t newline = bytes.find('\n');
    std::string_view text = bytes.substr(0, newline);
    std::string_view ending;
    if (newline == std::string_view::npos) {
      bytes = {};
    } else {
      bool crlf = !text.empty() && text.back() == '\r';
      if (crlf) text.remove_suffix(1);
      ending = crlf ? "\r\n" : "\n";
      bytes.remove_prefix(newline + 1);
      // New lines follow the first line's ending; a file mixing both keeps each
      // line's own.
      if (!endingSeen) document.newLineEnding_ = ending;
      endingSeen = true;
    }
    TProfileLineId id = document.lines_.Append(ParseLine(std::string(text), std::string(ending)));
    current = document.Index(id, current);
  }
  return document;
}

std::string TProfileDocument::Serialize() const {
  std::string bytes = byteOrderMark_;
  for (TProfileLineId id = lines_.First(); id != kNoProfileLine; id = lines_.Next(id))
    bytes.append(lines_[id].text).append(lines_[id].ending);
  return bytes;
}

TProfileLine TProfileDocument::ParseLine(std::string text, std::string ending) {
  TProfileLine line{std::move(text), std::move(ending)};
  std::string_view view = line.text;
  std::size_t first = view.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    line.kind = Kind::Blank;
  } else if (view[first] == ';') {
    line.kind = Kind::Comment;
  } else if (view[first] == '[') {
    std::size_t close = view.find(']', first + 1);
    if (close != std::string_view::npos) {
      line.kind = Kind::Section;
      std::tie(line.nameBegin, line.nameEnd) = Trimmed(view, first + 1, close);
    }
  } else if (std::size_t equals = view.find('='); equals != std::string_view::npos) {
    std::tie(line.nameBegin, line.nameEnd) = Trimmed(view, first, equals);
    std::tie(line.valueBegin, line.valueEnd) = Trimmed(view, equals + 1, view.size());
    // "=value" names no key anybody could ask for; it stays an unowned line.
    if (line.nameEnd > line.nameBegin) line.kind = Kind::Entry;
  }
  return line;
}

// Enters the line id, which follows the lines already indexed, into the index;
// current is the section the lines before it belong to (null before the first
// header). Returns the section the next line belongs to.
TProfileDocument::Section* TProfileDocument::Index(TProfileLineId id, Section* current) {
  const TProfileLine& line = lines_[id];
  switch (line.kind) {
    case Kind::Section: {
      std::vector<Section>& named = sections_.try_emplace(std::string(line.Name())).first->second;
      named.push_back(Section{id, id, {}});
      return &named.back();
    }
    case Kind::Entry:
      if (current) IndexKey(*current, id);
      [[fallthrough]];
    case Kind::Other:
      if (current) current->contentEnd = id;
      return current;
    case Kind::Blank:
    case Kind::Comment: return current;
  }
  return current;
}

void TProfileDocument::IndexKey(Section& section, TProfileLineId id) {
  auto [found, added] = section.keys.try_emplace(std::string(lines_[id].Name()), KeyLines{id, id});
  if (added) return;
  lines_[found->second.last].nextSame = id;
  found->second.last = id;
}

bool TProfileDocument::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::optional<std::string_view> TProfileDocument::Value(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  auto entry = found->keys.find(key);
  if (entry == found->keys.end()) return std::nullopt;
  return lines_[entry->second.first].Value();
}

std::vector<std::string_view> TProfileDocument::KeyNames(std::string_view section) const {
  std::vector<std::string_view> names;
  const Section* found = FindSection(section);
  if (!found) return names;
  for (TProfileLineId id = lines_.Next(found->header); id != kNoProfileLine && lines_[id].kind != Kind::Section;
       id = lines_.Next(id))
    if (lines_[id].kind == Kind::Entry) names.push_back(lines_[id].Name());
  return names;
}

std::vector<std::string_view> TProfileDocument::SectionNames() const {
  std::vector<std::string_view> names;
  for (TProfileLineId id = lines_.First(); id != kNoProfileLine; id = lines_.Next(id))
    if (lines_[id].kind == Kind::Section) names.push_back(lines_[id].Name());
  return names;
}

bool TProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  Section* found = FindSection(section);
  if (!found) {
    Section* added = Index(InsertLine(lines_.Last(), HeaderText(section)), nullptr);
    Index(InsertLine(added->header, EntryText(key, value)), added);
    return true;
  }
  if (auto entry = found->keys.find(key); entry != found->keys.end()) return ReplaceValue(entry->second.first, value);
  Index(InsertLine(found->contentEnd, EntryText(key, value)), found);
  return true;
}

bool TProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
  Section* found = FindSection(section);
  if (!found) return false;
  auto entry = found->keys.find(key);
  if (entry == found->keys.end()) return false;
  const TProfileLineId id = entry->second.first;
  if (lines_[id].nextSame == kNoProfileLine)
    found->keys.erase(entry);
  else
    entry->second.first = lines_[id].nextSame;
  if (found->contentEnd == id) found->contentEnd = PreviousContent(*found, id);
  RemoveLines(id, id);
  return true;
}

// The lines from the header to the last that is neither blank nor a comment.
// Blank lines and comments after it usually introduce the next section, so
// they stay.
bool TProfileDocument::DeleteSection(std::string_view section) {
  auto named = sections_.find(section);
  if (named == sections_.end()) return false;
  std::vector<Section>& all = named->second;
  RemoveLines(all.front().header, all.front().contentEnd);
  all.erase(all.begin());
  if (all.empty()) sections_.erase(named);
  return true;
}

TProfileDocument::Section* TProfileDocument::FindSection(std::string_view section) {
  auto named = sections_.find(section);
  return named == sections_.end() ? nullptr : &named->second.front();
}

const TProfileDocument::Section* TProfileDocument::FindSection(std::string_view section) const {
  auto named = sections_.find(section);
  return named == sections_.end() ? nullptr : &named->second.front();
}

// The line new keys of section go after once the line id, its last content, is
// gone. Each blank line or comment is passed over at most once this way: new
// keys then go before it, so it never again follows the section's last key.
TProfileLineId TProfileDocument::PreviousContent(const Section& section, TProfileLineId id) const {
  TProfileLineId at = lines_.Previous(id);
  while (at != section.header && IsBlankOrComment(lines_[at])) at = lines_.Previous(at);
  return at;
}

// Only the value's bytes change: the key's spelling, the blanks around '=' and
// any trailing blanks stay as the file had them.
bool TProfileDocument::ReplaceValue(TProfileLineId id, std::string_view value) {
  TProfileLine& line = lines_[id];
  // Reads trim the value, so writing one that differs only in blanks around it
  // would change bytes for nothing, and add blanks on every save.
  if (line.Value() == Trimmed(value)) return false;
  std::string text;
  text.reserve(line.text.size() - (line.valueEnd - line.valueBegin) + value.size());
  text.append(line.text, 0, line.valueBegin).append(value).append(line.text, line.valueEnd);
  const TProfileLineId nextSame = line.nextSame;
  line = ParseLine(std::move(text), std::move(line.ending));
  line.nextSame = nextSame;
  return true;
}

TProfileLineId TProfileDocument::InsertLine(TProfileLineId after, std::string text) {
  TProfileLine line = ParseLine(std::move(text), newLineEnding_);
  // A file without a final newline keeps that shape: the old last line gets an
  // ending and the new last line goes without.
  if (after != kNoProfileLine && after == lines_.Last() && lines_[after].ending.empty()) {
    lines_[after].ending = newLineEnding_;
    line.ending.clear();
  }
  return lines_.InsertAfter(after, std::move(line));
}

// Removes the lines first to last, both included.
void TProfileDocument::RemoveLines(TProfileLineId first, TProfileLineId last) {
  if (last == lines_.Last() && lines_[last].ending.empty() && first != lines_.First())
    lines_[lines_.Previous(first)].ending.clear();
  for (TProfileLineId at = first;;) {
    const TProfileLineId next = lines_.Next(at);
    lines_.Erase(at);
    if (at == last) break;
    at = next;
  }
}

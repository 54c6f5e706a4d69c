#include "platform/profile_document.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold: the file is Windows-1252 and the names the program
// uses are ASCII, so folding other bytes would only invite false matches.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// The bytes [begin, end) of text with blanks removed at both ends.
std::pair<std::size_t, std::size_t> Trimmed(std::string_view text, std::size_t begin, std::size_t end) {
  while (begin < end && kBlanks.find(text[begin]) != std::string_view::npos) ++begin;
  while (end > begin && kBlanks.find(text[end - 1]) != std::string_view::npos) --end;
  return {begin, end};
}

}  // namespace

std::string_view TProfileDocument::Line::Name() const {
  return std::string_view(text).substr(nameBegin, nameEnd - nameBegin);
}

std::string_view TProfileDocument::Line::Value() const {
  return std::string_view(text).substr(valueBegin, valueEnd - valueBegin);
}

TProfileDocument TProfileDocument::Parse(std::string_view bytes) {
  TProfileDocument document;
  if (bytes.starts_with(kByteOrderMark)) {
    document.byteOrderMark_ = kByteOrderMark;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  bool endingSeen = false;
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
    document.lines_.push_back(ParseLine(std::string(text), std::string(ending)));
  }
  return document;
}

std::string TProfileDocument::Serialize() const {
  std::string bytes = byteOrderMark_;
  for (const Line& line : lines_) bytes += line.text + line.ending;
  return bytes;
}

TProfileDocument::Line TProfileDocument::ParseLine(std::string text, std::string ending) {
  Line line{std::move(text), std::move(ending)};
  std::string_view view = line.text;
  std::size_t first = view.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    line.kind = LineKind::Blank;
  } else if (view[first] == ';') {
    line.kind = LineKind::Comment;
  } else if (view[first] == '[') {
    std::size_t close = view.find(']', first + 1);
    if (close != std::string_view::npos) {
      line.kind = LineKind::Section;
      std::tie(line.nameBegin, line.nameEnd) = Trimmed(view, first + 1, close);
    }
  } else if (std::size_t equals = view.find('='); equals != std::string_view::npos) {
    std::tie(line.nameBegin, line.nameEnd) = Trimmed(view, first, equals);
    std::tie(line.valueBegin, line.valueEnd) = Trimmed(view, equals + 1, view.size());
    // "=value" names no key anybody could ask for; it stays an unowned line.
    if (line.nameEnd > line.nameBegin) line.kind = LineKind::Entry;
  }
  return line;
}

bool TProfileDocument::HasSection(std::string_view section) const { return FindSection(section).has_value(); }

std::optional<std::string_view> TProfileDocument::Value(std::string_view section, std::string_view key) const {
  std::optional<Span> span = FindSection(section);
  if (!span) return std::nullopt;
  std::optional<std::size_t> entry = FindEntry(*span, key);
  if (!entry) return std::nullopt;
  return lines_[*entry].Value();
}

std::vector<std::string_view> TProfileDocument::KeyNames(std::string_view section) const {
  std::vector<std::string_view> names;
  std::optional<Span> span = FindSection(section);
  if (!span) return names;
  for (std::size_t i = span->header + 1; i < span->end; ++i)
    if (lines_[i].kind == LineKind::Entry) names.push_back(lines_[i].Name());
  return names;
}

std::vector<std::string_view> TProfileDocument::SectionNames() const {
  std::vector<std::string_view> names;
  for (const Line& line : lines_)
    if (line.kind == LineKind::Section) names.push_back(line.Name());
  return names;
}

bool TProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  std::optional<Span> span = FindSection(section);
  if (!span) {
    InsertLine(lines_.size(), "[" + std::string(section) + "]");
    InsertLine(lines_.size(), std::string(key) + "=" + std::string(value));
    return true;
  }
  if (std::optional<std::size_t> entry = FindEntry(*span, key)) {
    Line& line = lines_[*entry];
    if (line.Value() == value) return false;
    // Only the value's bytes change: the key's spelling, the blanks around
    // '=' and any trailing blanks stay as the file had them.
    std::string text = line.text.substr(0, line.valueBegin) + std::string(value) + line.text.substr(line.valueEnd);
    line = ParseLine(std::move(text), std::move(line.ending));
    return true;
  }
  InsertLine(ContentEnd(*span), std::string(key) + "=" + std::string(value));
  return true;
}

bool TProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
  std::optional<Span> span = FindSection(section);
  if (!span) return false;
  std::optional<std::size_t> entry = FindEntry(*span, key);
  if (!entry) return false;
  RemoveLines(*entry, *entry + 1);
  return true;
}

bool TProfileDocument::DeleteSection(std::string_view section) {
  std::optional<Span> span = FindSection(section);
  if (!span) return false;
  RemoveLines(span->header, ContentEnd(*span));
  return true;
}

std::optional<TProfileDocument::Span> TProfileDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != LineKind::Section || !SameName(lines_[i].Name(), section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != LineKind::Section) ++end;
    return Span{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> TProfileDocument::FindEntry(const Span& span, std::string_view key) const {
  for (std::size_t i = span.header + 1; i < span.end; ++i)
    if (lines_[i].kind == LineKind::Entry && SameName(lines_[i].Name(), key)) return i;
  return std::nullopt;
}

// One past the section's last line that is neither blank nor a comment. Blank
// lines and comments after it usually introduce the next section, so new keys
// go before them and deleting the section leaves them in place.
std::size_t TProfileDocument::ContentEnd(const Span& span) const {
  std::size_t end = span.end;
  while (end > span.header + 1 &&
         (lines_[end - 1].kind == LineKind::Blank || lines_[end - 1].kind == LineKind::Comment))
    --end;
  return end;
}

void TProfileDocument::InsertLine(std::size_t position, std::string text) {
  Line line = ParseLine(std::move(text), newLineEnding_);
  // A file without a final newline keeps that shape: the old last line gets an
  // ending and the new last line goes without.
  if (position == lines_.size() && !lines_.empty() && lines_.back().ending.empty()) {
    lines_.back().ending = newLineEnding_;
    line.ending.clear();
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), std::move(line));
}

void TProfileDocument::RemoveLines(std::size_t begin, std::size_t end) {
  if (begin >= end) return;
  if (end == lines_.size() && lines_.back().ending.empty() && begin > 0) lines_[begin - 1].ending.clear();
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(begin), lines_.begin() + static_cast<std::ptrdiff_t>(end));
}

#include "platform/profile/profile_document.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace {

using Kind = TProfileLine::Kind;
using Ending = TProfileLine::Ending;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only ASCII letters fold: the file is Windows-1252 and the names the program
// uses are ASCII, so folding other bytes would only invite false matches.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A CR counts as a blank where blanks are trimmed: see the header.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The bytes [begin, end) of text with blanks removed at both ends.
std::pair<std::size_t, std::size_t> Trimmed(std::string_view text, std::size_t begin, std::size_t end) {
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return {begin, end};
}

std::string_view Trimmed(std::string_view text) {
  auto [begin, end] = Trimmed(text, 0, text.size());
  return text.substr(begin, end - begin);
}


bool Listable(std::string_view name) { return name.find('\0') == std::string_view::npos; }

bool IsBlankOrComment(const TProfileLine& line) { return line.kind == Kind::Blank || line.kind == Kind::Comment; }

void ParseLine(TProfileLine& line) {
  const std::string_view view = line.text;
  const std::size_t first = Trimmed(view, 0, view.size()).first;
  if (first == view.size()) {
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
}

// The one loop that splits bytes into lines at lineBreak: text is lines whose
// last has no line end in text; it gets lastEnding.
template <typename Emit>
void SplitLines(std::string_view text, char lineBreak, Ending lastEnding, Emit&& emit) {
  for (;;) {
    const std::size_t newline = text.find(lineBreak);
    if (newline == std::string_view::npos) {
      emit(text, lastEnding);
      return;
    }
    std::string_view line = text.substr(0, newline);
    Ending ending = lineBreak == '\r' ? Ending::CR : Ending::LF;
    if (ending == Ending::LF && line.ends_with('\r')) {
      line.remove_suffix(1);
      ending = Ending::CRLF;
    }
    emit(line, ending);
    text.remove_prefix(newline + 1);
  }
}

// The start of the first section header line at or after from, or npos;
// lineEnd gets where that line ends. Headers are rare among a file's bytes, so
// looking for '[' and checking its line finds them without splitting lines;
// ParseLine decides, so that parsing the section later agrees.
std::size_t NextHeader(std::string_view text, char lineBreak, std::size_t from, std::size_t& lineEnd) {
  for (std::size_t at = text.find('[', from); at != std::string_view::npos; at = text.find('[', at + 1)) {
    std::size_t begin = at;
    while (begin > 0 && text[begin - 1] != lineBreak && IsBlank(text[begin - 1])) --begin;
    if (begin > 0 && text[begin - 1] != lineBreak) continue;
    lineEnd = std::min(text.find(lineBreak, at), text.size());
    TProfileLine candidate(text.substr(begin, lineEnd - begin), Ending::None);
    ParseLine(candidate);
    if (candidate.kind == Kind::Section) return begin;
  }
  return std::string_view::npos;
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

TProfileDocument TProfileDocument::Parse(std::string bytes) {
  return Parse(std::make_shared<const std::string>(std::move(bytes)));
}

TProfileDocument TProfileDocument::Parse(std::shared_ptr<const std::string> bytes) {
  TProfileDocument document;
  document.bytes_ = std::move(bytes);
  std::string_view rest = *document.bytes_;
  if (rest.starts_with(kByteOrderMark)) {
    document.byteOrderMark_ = true;
    rest.remove_prefix(kByteOrderMark.size());
  }
  // New lines follow the first line's ending; a file mixing both keeps each
  // line's own.
  if (const std::size_t newline = rest.find('\n'); newline != std::string_view::npos) {
    document.newLineEnding_ = newline > 0 && rest[newline - 1] == '\r' ? Ending::CRLF : Ending::LF;
  } else if (rest.find('\r') != std::string_view::npos) {
    document.lineBreak_ = '\r';
    document.newLineEnding_ = Ending::CR;
  }
  if (!rest.empty() && !rest.ends_with(document.lineBreak_))
    document.fileEnd_ = document.lineBreak_ == '\n' && rest.ends_with('\r') ? FileEnd::LoneCR : FileEnd::None;
  if (document.fileEnd_ == FileEnd::LoneCR) rest.remove_suffix(1);

  // Pieces: the lines before the first section, then each section from its
  // header to the next.
  std::size_t pieceBegin = 0;
  bool inSection = false;
  std::size_t lineEnd = 0;
  for (std::size_t header = NextHeader(rest, document.lineBreak_, 0, lineEnd); header != std::string_view::npos;
       header = NextHeader(rest, document.lineBreak_, lineEnd, lineEnd)) {
    if (header > pieceBegin) document.AddPiece(rest.substr(pieceBegin, header - pieceBegin), inSection, true);
    pieceBegin = header;
    inSection = true;
  }
  if (pieceBegin < rest.size() || document.fileEnd_ == FileEnd::LoneCR)
    document.AddPiece(rest.substr(pieceBegin), inSection, document.fileEnd_ == FileEnd::LineEnding);
  return document;
}

std::string TProfileDocument::Serialize() const {
  std::size_t size = byteOrderMark_ ? kByteOrderMark.size() : 0;
  for (TProfileLineId id = lines_.First(); id != kNoProfileLine; id = lines_.Next(id))
    size += lines_[id].text.size() + EndingOf(id).size();
  std::string bytes;
  bytes.reserve(size);
  if (byteOrderMark_) bytes.append(kByteOrderMark);
  // Lines that stand in the bytes read as they stood there, one after the
  // other, are copied as one run: a large file is mostly such lines.
  const std::string_view source = bytes_ ? std::string_view(*bytes_) : std::string_view();
  const auto inSource = [&](const char* at, std::size_t count) {
    const auto begin = reinterpret_cast<std::uintptr_t>(source.data());
    const auto place = reinterpret_cast<std::uintptr_t>(at);
    return !source.empty() && place >= begin && place - begin <= source.size() && count <= source.size() - (place - begin);
  };
  const char* runBegin = nullptr;
  const char* runEnd = nullptr;
  const auto flush = [&] {
    if (runBegin) bytes.append(runBegin, std::size_t(runEnd - runBegin));
    runBegin = runEnd = nullptr;
  };
  for (TProfileLineId id = lines_.First(); id != kNoProfileLine; id = lines_.Next(id)) {
    const std::string_view text = lines_[id].text;
    const std::string_view ending = EndingOf(id);
    if (!inSource(text.data(), text.size())) {
      flush();
      bytes.append(text).append(ending);
      continue;
    }
    if (text.data() != runEnd) {
      flush();
      runBegin = text.data();
    }
    runEnd = text.data() + text.size();
    if (inSource(runEnd, ending.size()) && std::string_view(runEnd, ending.size()) == ending) {
      runEnd += ending.size();
    } else {
      flush();
      bytes.append(ending);
    }
  }
  flush();
  // A file read with LF line ends keeps them: one that edits left without
  // any LF would be read with CR ending its lines, and what it means would
  // change. Its last line gets a line end then.
  if (lineBreak_ == '\n' && bytes.find('\n') == std::string::npos && bytes.find('\r') != std::string::npos)
    bytes.append(bytes.ends_with('\r') ? "\n" : EndingBytes(newLineEnding_));
  return bytes;
}

// Every line keeps its own ending. The line that ends the file without a
// line end (or with a lone CR) keeps that shape while it is last, and when
// lines are added after it, the last of them ends the file so in its place;
// the line that had it gets an ending then (its lone CR completed to a
// CRLF). So edits at the end of a file change no byte of a line they do not
// target, deleting what was added gives the old bytes back, and deleting the
// file's last line leaves the line before it as it was.
std::string_view TProfileDocument::EndingOf(TProfileLineId id) const {
  const TProfileLine& line = lines_[id];
  const bool endsTheFile = line.ending == Ending::None || line.ending == Ending::FileEnd;
  if (!endsTheFile) return EndingBytes(line.ending);
  if (id == lines_.Last()) return fileEnd_ == FileEnd::LoneCR ? "\r" : "";
  if (line.ending == Ending::None && fileEnd_ == FileEnd::LoneCR) return "\r\n";
  return EndingBytes(newLineEnding_);
}

// bytes are whole lines, the last with its line end when endsWithLineEnd. A
// piece is one node whose text holds all its lines but the last line end, so
// that it serialises as it came.
void TProfileDocument::AddPiece(std::string_view bytes, bool isSection, bool endsWithLineEnd) {
  Ending ending = Ending::None;
  if (endsWithLineEnd) {
    bytes.remove_suffix(1);
    ending = lineBreak_ == '\r' ? Ending::CR : bytes.ends_with('\r') ? Ending::CRLF : Ending::LF;
    if (ending == Ending::CRLF) bytes.remove_suffix(1);
  }
  TProfileLine piece(bytes, ending);
  if (isSection) {
    TProfileLine header(bytes.substr(0, bytes.find(lineBreak_)), Ending::None);
    ParseLine(header);
    piece.kind = Kind::UnparsedSection;
    piece.nameBegin = header.nameBegin;
    piece.nameEnd = header.nameEnd;
  }
  const TProfileLineId id = lines_.Append(std::move(piece));
  if (isSection) AddSection(id, false);
}

TProfileDocument::Section& TProfileDocument::AddSection(TProfileLineId header, bool parsed) {
  std::vector<Section>& named = sections_.try_emplace(std::string(lines_[header].Name())).first->second;
  named.push_back(Section{header, header, {}, parsed});
  return named.back();
}

// Replaces the section's piece by its lines and indexes them.
void TProfileDocument::ParseSection(Section& section) {
  const TProfileLineId piece = section.header;
  const std::string_view text = lines_[piece].text;  // views bytes_, which outlive the node
  const Ending lastEnding = lines_[piece].ending;
  TProfileLineId at = lines_.Previous(piece);
  lines_.Erase(piece);
  section = Section{};
  // Sized once for the section's lines, each of which may hold a key.
  const auto lineCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), lineBreak_)) + 1;
  lines_.Reserve(lineCount);
  section.keys.reserve(lineCount);
  SplitLines(text, lineBreak_, lastEnding, [&](std::string_view lineText, Ending ending) {
    TProfileLine line(lineText, ending);
    ParseLine(line);
    at = lines_.InsertAfter(at, std::move(line));
    if (section.header == kNoProfileLine)
      section.header = section.contentEnd = at;
    else
      IndexBody(section, at);
  });
}

// Enters the line id of section, which follows the section's lines already
// indexed, into the index.
void TProfileDocument::IndexBody(Section& section, TProfileLineId id) {
  switch (lines_[id].kind) {
    case Kind::Entry: IndexKey(section, id); [[fallthrough]];
    case Kind::Other: section.contentEnd = id; return;
    default: return;
  }
}

void TProfileDocument::IndexKey(Section& section, TProfileLineId id) {
  auto [found, added] = section.keys.try_emplace(std::string(lines_[id].Name()), KeyLines{id, id});
  if (added) return;
  lines_[found->second.last].nextSame = id;
  lines_[id].later = true;
  found->second.last = id;
}

bool TProfileDocument::BreaksLine(std::string_view value) const {
  return value.find('\n') != std::string_view::npos || (lineBreak_ == '\r' && value.find('\r') != std::string_view::npos);
}

bool TProfileDocument::HasSection(std::string_view section) const { return sections_.contains(section); }

std::optional<std::string_view> TProfileDocument::Value(std::string_view section, std::string_view key) {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  auto entry = found->keys.find(key);
  if (entry == found->keys.end()) return std::nullopt;
  return lines_[entry->second.first].Value();
}

std::vector<std::string_view> TProfileDocument::KeyNames(std::string_view section) {
  std::vector<std::string_view> names;
  const Section* found = FindSection(section);
  if (!found) return names;
  for (TProfileLineId id = lines_.Next(found->header);
       id != kNoProfileLine && lines_[id].kind != Kind::Section && lines_[id].kind != Kind::UnparsedSection;
       id = lines_.Next(id))
    if (lines_[id].kind == Kind::Entry && Listable(lines_[id].Name())) names.push_back(lines_[id].Name());
  return names;
}

std::vector<std::pair<std::string_view, std::string_view>> TProfileDocument::Entries(std::string_view section) {
  std::vector<std::pair<std::string_view, std::string_view>> entries;
  const Section* found = FindSection(section);
  if (!found) return entries;
  for (TProfileLineId id = lines_.Next(found->header);
       id != kNoProfileLine && lines_[id].kind != Kind::Section && lines_[id].kind != Kind::UnparsedSection;
       id = lines_.Next(id)) {
    const TProfileLine& line = lines_[id];
    if (line.kind != Kind::Entry || !Listable(line.Name())) continue;
    const TProfileLineId first = line.later ? found->keys.find(line.Name())->second.first : id;
    entries.emplace_back(line.Name(), lines_[first].Value());
  }
  return entries;
}

std::vector<std::pair<std::string_view, std::string_view>> TProfileDocument::KeyedLines(std::string_view section) {
  std::vector<std::pair<std::string_view, std::string_view>> keyed;
  const Section* found = FindSection(section);
  if (!found) return keyed;
  for (TProfileLineId id = lines_.Next(found->header);
       id != kNoProfileLine && lines_[id].kind != Kind::Section && lines_[id].kind != Kind::UnparsedSection;
       id = lines_.Next(id)) {
    const TProfileLine& line = lines_[id];
    // An "=value" line stays unowned, but it pairs an empty key with a value.
    const bool keyless = line.kind == Kind::Other && line.text.find('=') != std::string_view::npos;
    if (line.kind == Kind::Entry || keyless) keyed.emplace_back(line.Name(), line.Value());
  }
  return keyed;
}

std::vector<std::string_view> TProfileDocument::SectionNames() const {
  std::vector<std::string_view> names;
  for (TProfileLineId id = lines_.First(); id != kNoProfileLine; id = lines_.Next(id)) {
    const TProfileLine& line = lines_[id];
    if ((line.kind == Kind::Section || line.kind == Kind::UnparsedSection) && Listable(line.Name()))
      names.push_back(line.Name());
  }
  return names;
}

bool TProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value,
                                std::string_view near, bool before) {
  Section* found = FindSection(section);
  if (!found) {
    Section& added = AddSection(InsertLine(lines_.Last(), {"[", section, "]"}), true);
    IndexBody(added, InsertLine(added.header, {key, "=", value}));
    return true;
  }
  if (auto entry = found->keys.find(key); entry != found->keys.end()) return ReplaceValue(entry->second.first, value);
  const TProfileLineId after = PlaceOfNewKey(*found, near, before);
  const TProfileLineId added = InsertLine(after, {key, "=", value});
  IndexKey(*found, added);
  if (after == found->contentEnd) found->contentEnd = added;
  return true;
}

TProfileLineId TProfileDocument::PlaceOfNewKey(const Section& section, std::string_view near, bool before) const {
  if (near.empty()) return section.contentEnd;
  const auto entry = section.keys.find(near);
  if (entry == section.keys.end()) return section.contentEnd;
  return before ? lines_.Previous(entry->second.first) : entry->second.first;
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
    lines_[entry->second.first = lines_[id].nextSame].later = false;
  if (found->contentEnd == id) found->contentEnd = PreviousContent(*found, id);
  RemoveLines(id, id);
  return true;
}

// The lines from the header to the last that is neither blank nor a comment.
// Blank lines and comments after it usually introduce the next section, so
// they stay.
bool TProfileDocument::DeleteSection(std::string_view section) {
  if (!FindSection(section)) return false;
  auto named = sections_.find(section);
  std::vector<Section>& all = named->second;
  RemoveLines(all.front().header, all.front().contentEnd);
  all.erase(all.begin());
  if (all.empty()) sections_.erase(named);
  return true;
}

// The first section of that name, parsed.
TProfileDocument::Section* TProfileDocument::FindSection(std::string_view section) {
  auto named = sections_.find(section);
  if (named == sections_.end()) return nullptr;
  Section& first = named->second.front();
  if (!first.parsed) ParseSection(first);
  return &first;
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
  // would change bytes for nothing, and add blanks on every save. A caller of
  // C strings writes back what it read of a value holding a NUL: its part
  // before the NUL, which must not cut the line.
  const std::string_view current = line.Value();
  const std::string_view written = Trimmed(value);
  if (current == written) return false;
  if (const std::size_t nul = current.find('\0'); nul != std::string_view::npos && Trimmed(current.substr(0, nul)) == written)
    return false;
  TProfileLine replaced({line.text.substr(0, line.valueBegin), value, line.text.substr(line.valueEnd)}, line.ending);
  ParseLine(replaced);
  replaced.nextSame = line.nextSame;
  replaced.later = line.later;
  line = std::move(replaced);
  return true;
}

TProfileLineId TProfileDocument::InsertLine(TProfileLineId after, std::initializer_list<std::string_view> parts) {
  Ending ending = newLineEnding_;
  if (after != kNoProfileLine && after == lines_.Last()) {
    Ending& last = lines_[after].ending;
    if (last == Ending::None || last == Ending::FileEnd) ending = Ending::FileEnd;
    if (last == Ending::FileEnd) last = newLineEnding_;  // a line of the program's own, ending the file no more
  }
  TProfileLine line(parts, ending);
  ParseLine(line);
  return lines_.InsertAfter(after, std::move(line));
}

// Removes the lines first to last, both included.
void TProfileDocument::RemoveLines(TProfileLineId first, TProfileLineId last) {
  for (TProfileLineId at = first;;) {
    const TProfileLineId next = lines_.Next(at);
    lines_.Erase(at);
    if (at == last) break;
    at = next;
  }
}

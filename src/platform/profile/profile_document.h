#pragma once
// The parsed form of one initialization file: every line kept as its bytes and
// its own line ending, so that serialising an unedited document gives back the
// file byte for byte, and an edit changes only the lines it targets. Sections
// and keys are indexed by name, so a lookup or an edit costs the same however
// long the file is. Standard library only.
//
// Parsing finds the sections only; a section's lines are split and its keys
// indexed when it is first asked for, so that a large file whose program uses
// a few of its sections costs little more than reading it.
//
// A line ends at LF; a CR just before the LF belongs to the line end. A CR
// anywhere else is a byte of the line, except that at either end of a name or
// a value (before a line's first non-blank too) it counts as a blank and is
// trimmed off, so that a line reads the same whether a later LF makes its last
// CR part of a CRLF or not. A file whose last line has no LF keeps that shape
// while lines are added after it: it ends without a line end, or with the
// lone CR it ended with. A file without any LF but with a CR is one whose
// lines end in CR alone (an old Macintosh's): there CR ends every line, and
// lines added get CR. Which of the two a file is, is decided by the parse and
// kept by every edit: serialising a document parsed with LF line ends never
// gives bytes without an LF.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/profile/profile_lines.h"

class TProfileDocument {
 public:
  TProfileDocument() = default;
  TProfileDocument(TProfileDocument&&) = default;
  TProfileDocument& operator=(TProfileDocument&&) = default;

  // The document keeps bytes: its lines view them. Bytes shared with others
  // are never changed, so a caller may keep them as the file it read.
  static TProfileDocument Parse(std::string bytes);
  static TProfileDocument Parse(std::shared_ptr<const std::string> bytes);
  std::string Serialize() const;
  // The bytes the document was parsed from; edits never change them.
  const std::shared_ptr<const std::string>& Source() const { return bytes_; }
  // True when value, written into this document, would end a line: an LF,
  // and in a file whose lines end in CR alone, a CR.
  bool BreaksLine(std::string_view value) const;

  // Lookups match section and key names without regard to ASCII letter case;
  // the first of several equal sections or keys is the one meant. The name
  // lists leave out names holding a NUL, which a list of NUL-ended names
  // cannot carry. Value and KeyNames parse the section they look into.
  bool HasSection(std::string_view section) const;
  std::optional<std::string_view> Value(std::string_view section, std::string_view key);
  std::vector<std::string_view> KeyNames(std::string_view section);
  // KeyNames with the value Value gives for each.
  std::vector<std::pair<std::string_view, std::string_view>> Entries(std::string_view section);
  // Every line of the section that pairs a key with a value, each with its
  // own key and value: later copies of a key and lines no call can name
  // (an empty key, a key holding a NUL) too.
  std::vector<std::pair<std::string_view, std::string_view>> KeyedLines(std::string_view section);
  std::vector<std::string_view> SectionNames() const;

  // Each returns true when the document changed. The callers have refused
  // names and values that would change the file's structure. A value is
  // written as given; one that reads back as the key's current value (they
  // differ only in blanks around them) changes nothing, and so does one that
  // is the part before a NUL of the current value, which is all that a reader
  // of C strings was given of it: the line keeps its NUL and what follows.
  // A key the section lacks goes right after the first line of the key near
  // (right before it with before), or after the section's last line that is
  // neither blank nor a comment when near is empty or not in the section.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value, std::string_view near = {},
                bool before = false);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

 private:
  using Ending = TProfileLine::Ending;

  // Hash and equality of names with ASCII letters folded; transparent, so a
  // lookup by string_view builds no string.
  struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  template <typename T>
  using NameMap = std::unordered_map<std::string, T, FoldedHash, FoldedEqual>;

  // The entries of one key in a section, in file order, chained through
  // TProfileLine::nextSame.
  struct KeyLines {
    TProfileLineId first = kNoProfileLine;
    TProfileLineId last = kNoProfileLine;
  };
  struct Section {
    // The header line; for a section not parsed yet, its one unparsed piece.
    TProfileLineId header = kNoProfileLine;
    // The section's last line that is neither blank nor a comment, or the
    // header when it has none: new keys go after it.
    TProfileLineId contentEnd = kNoProfileLine;
    NameMap<KeyLines> keys;
    bool parsed = true;
  };

  // How the file's last line ends, kept whatever line comes to be last.
  enum class FileEnd : std::uint8_t { LineEnding, None, LoneCR };

  void AddPiece(std::string_view bytes, bool isSection, bool endsWithLineEnd);
  Section& AddSection(TProfileLineId header, bool parsed);
  void ParseSection(Section& section);
  void IndexBody(Section& section, TProfileLineId id);
  void IndexKey(Section& section, TProfileLineId id);
  Section* FindSection(std::string_view section);
  std::string_view EndingOf(TProfileLineId id) const;
  TProfileLineId PreviousContent(const Section& section, TProfileLineId id) const;
  // The line a new key of section goes after (SetValue).
  TProfileLineId PlaceOfNewKey(const Section& section, std::string_view near, bool before) const;
  bool ReplaceValue(TProfileLineId id, std::string_view value);
  TProfileLineId InsertLine(TProfileLineId after, std::initializer_list<std::string_view> parts);
  void RemoveLines(TProfileLineId first, TProfileLineId last);

  std::shared_ptr<const std::string> bytes_;  // what was read; on the heap, so views survive moves
  bool byteOrderMark_ = false;
  TProfileLines lines_;
  NameMap<std::vector<Section>> sections_;  // all sections of a name, in file order
  Ending newLineEnding_ = Ending::CRLF;
  char lineBreak_ = '\n';  // '\r' in a file whose lines end in CR alone
  FileEnd fileEnd_ = FileEnd::LineEnding;
};

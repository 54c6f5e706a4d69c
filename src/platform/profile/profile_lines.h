#pragma once
// The lines of one initialization file in file order, each under an id that
// stays valid until that line is erased, so that indexes may hold ids while
// lines come and go elsewhere. Inserting or erasing a line costs the same
// however long the file is. Standard library only; moves keep every id
// meaning the same line.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TProfileLineId = std::size_t;
inline constexpr TProfileLineId kNoProfileLine = static_cast<TProfileLineId>(-1);

// One line as its bytes and its own line ending, with what the parser found in
// it. A line read from the file views the file's bytes, which the document
// keeps; a line the program wrote owns its bytes, so that reading a large file
// costs no allocation per line.
struct TProfileLine {
  // UnparsedSection: a whole section not parsed yet, its lines in text.
  enum class Kind : std::uint8_t { Other, Blank, Comment, Section, Entry, UnparsedSection };
  // None: the file's own last line, which had no line end (or the lone CR
  // it ended with). FileEnd: a line the program added after the line that
  // ends the file, which now ends it in its place.
  enum class Ending : std::uint8_t { None, LF, CRLF, CR, FileEnd };

  TProfileLine() = default;
  TProfileLine(std::string_view viewed, Ending lineEnding);  // views bytes kept elsewhere
  // Owns its bytes: the parts, one after the other.
  TProfileLine(std::initializer_list<std::string_view> parts, Ending lineEnding);

  std::string_view text;  // without its line ending
  Ending ending = Ending::None;
  Kind kind = Kind::Other;
  // Entry: not the first line of its key in the section, so not the one read.
  bool later = false;
  // Section: the name's bytes. Entry: the key's bytes, then the value's.
  std::size_t nameBegin = 0;
  std::size_t nameEnd = 0;
  std::size_t valueBegin = 0;
  std::size_t valueEnd = 0;
  // Entry: the next entry of the same section with the same key, so that the
  // second of two equal keys is found once the first is gone.
  TProfileLineId nextSame = kNoProfileLine;

  std::string_view Name() const;
  std::string_view Value() const;

 private:
  std::unique_ptr<char[]> owned_;  // on the heap, so text stays valid when the line moves
};

std::string_view EndingBytes(TProfileLine::Ending ending);

class TProfileLines {
 public:
  bool Empty() const { return first_ == kNoProfileLine; }
  // kNoProfileLine when there is no such line.
  TProfileLineId First() const { return first_; }
  TProfileLineId Last() const { return last_; }
  TProfileLineId Next(TProfileLineId id) const { return nodes_[id].next; }
  TProfileLineId Previous(TProfileLineId id) const { return nodes_[id].previous; }

  TProfileLine& operator[](TProfileLineId id) { return nodes_[id].line; }
  const TProfileLine& operator[](TProfileLineId id) const { return nodes_[id].line; }

  // Inserts line after the line position, or at the front when position is
  // kNoProfileLine; returns the new line's id.
  TProfileLineId InsertAfter(TProfileLineId position, TProfileLine line);
  TProfileLineId Append(TProfileLine line) { return InsertAfter(last_, std::move(line)); }
  void Erase(TProfileLineId id);
  // Room for count more lines, so that adding them moves no line.
  void Reserve(std::size_t count);

 private:
  struct Node {
    TProfileLine line;
    TProfileLineId previous = kNoProfileLine;
    TProfileLineId next = kNoProfileLine;
  };

  TProfileLineId NewNode(TProfileLine line);

  std::vector<Node> nodes_;
  std::vector<TProfileLineId> freeIds_;  // erased nodes, reused before the vector grows
  TProfileLineId first_ = kNoProfileLine;
  TProfileLineId last_ = kNoProfileLine;
};

#pragma once
// The lines of one initialization file in file order, each under an id that
// stays valid until that line is erased, so that indexes may hold ids while
// lines come and go elsewhere. Inserting or erasing a line costs the same
// however long the file is. Standard library only; copies and moves keep
// every id meaning the same line.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TProfileLineId = std::size_t;
inline constexpr TProfileLineId kNoProfileLine = static_cast<TProfileLineId>(-1);

// One line as its bytes and its own line ending, with what the parser found in
// it.
struct TProfileLine {
  enum class Kind { Other, Blank, Comment, Section, Entry };

  std::string text;    // without its line ending
  std::string ending;  // "\r\n", "\n", or empty for a last line without one
  Kind kind = Kind::Other;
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
};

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
  void Reserve(std::size_t count) { nodes_.reserve(count); }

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

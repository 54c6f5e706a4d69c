/*
 * Keeps the lines as a doubly linked list inside one vector, where an id is an index and
 * kNoProfileLine stands for the end on either side. Erased slots go to a free list that NewNode
 * draws on before the vector grows, so other lines keep their ids.
 */
#include "platform/profile/profile_lines.h"

#include <algorithm>
#include <utility>

TProfileLine::TProfileLine(std::string_view viewed, Ending lineEnding) : text(viewed), ending(lineEnding) {}

// The parts {"Key", "=", "1"} give a 5-byte buffer and the text "Key=1". Kind and the name and
// value ranges stay at their defaults for the caller to set.
TProfileLine::TProfileLine(std::initializer_list<std::string_view> parts, Ending lineEnding) : ending(lineEnding) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  owned_ = std::make_unique_for_overwrite<char[]>(size);
  char* out = owned_.get();
  for (std::string_view part : parts) out = std::copy(part.begin(), part.end(), out);
  text = std::string_view(owned_.get(), size);
}

// Ranges are offsets into text: in "Key=1" the name is 0 to 3 and the value 4 to 5. Unset ranges
// give an empty view.
std::string_view TProfileLine::Name() const { return text.substr(nameBegin, nameEnd - nameBegin); }

std::string_view TProfileLine::Value() const { return text.substr(valueBegin, valueEnd - valueBegin); }

std::string_view EndingBytes(TProfileLine::Ending ending) {
  switch (ending) {
    case TProfileLine::Ending::LF: return "\n";
    case TProfileLine::Ending::CRLF: return "\r\n";
    case TProfileLine::Ending::CR: return "\r";
    case TProfileLine::Ending::None:
    case TProfileLine::Ending::FileEnd: break;
  }
  return {};
}

TProfileLineId TProfileLines::InsertAfter(TProfileLineId position, TProfileLine line) {
  // Must come before any link is touched, as it may grow the vector and move the nodes.
  const TProfileLineId id = NewNode(std::move(line));
  const TProfileLineId next = position == kNoProfileLine ? first_ : nodes_[position].next;
  nodes_[id].previous = position;
  nodes_[id].next = next;
  (position == kNoProfileLine ? first_ : nodes_[position].next) = id;
  (next == kNoProfileLine ? last_ : nodes_[next].previous) = id;
  return id;
}

void TProfileLines::Reserve(std::size_t count) {
  // Free slots count as room: 10 nodes with 4 free and 6 lines to come need 12, and a capacity of
  // 10 then grows to 15.
  const std::size_t needed = nodes_.size() - freeIds_.size() + count;
  // Growing by at least half keeps a run of small reservations linear.
  if (needed > nodes_.capacity()) nodes_.reserve(std::max(needed, nodes_.capacity() + nodes_.capacity() / 2));
}

void TProfileLines::Erase(TProfileLineId id) {
  // The id must be of a line still in the list. Its neighbours are joined first, since the reset
  // below wipes the links.
  Node& node = nodes_[id];
  (node.previous == kNoProfileLine ? first_ : nodes_[node.previous].next) = node.next;
  (node.next == kNoProfileLine ? last_ : nodes_[node.next].previous) = node.previous;
  node = Node{};  // gives the line's bytes back now, not when the id is reused
  freeIds_.push_back(id);
}

TProfileLineId TProfileLines::NewNode(TProfileLine line) {
  if (freeIds_.empty()) {
    nodes_.push_back(Node{std::move(line)});
    return nodes_.size() - 1;
  }
  const TProfileLineId id = freeIds_.back();
  freeIds_.pop_back();
  // Erase left this slot with default links, and InsertAfter sets both.
  nodes_[id].line = std::move(line);
  return id;
}

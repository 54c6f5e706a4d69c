#include "common/shortest_edit.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

using Index = std::ptrdiff_t;
using Number = std::uint32_t;  // files are far smaller than 4 G lines
using Numbers = std::vector<Number>;
using Marks = std::vector<char>;

// Where the versions differ: the equal lines they start with (head) and end
// with (tail) belong to no change, and of those only `context` either side
// take part, as diff -u takes them: a line counts as found in the other
// version only in the part that takes part, and a block of changes moves no
// further than that.
struct TFrame {
  std::size_t head = 0, tail = 0, context = 0;

  TFrame(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b, std::size_t context_)
      : context(context_) {
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
      ++tail;
  }
  // [first, last) of a version of `lines` lines that takes part.
  std::size_t First() const { return head - std::min(head, context); }
  std::size_t Last(std::size_t lines) const { return lines - tail + std::min(tail, context); }
};

// The lines that take part as numbers, lines of the same bytes (line end
// and all) by the same number, so that the search compares numbers, never
// text. An open table of the lines seen, looked up by their hash: no
// allocation per line, which with most lines of a large file different from
// each other would be most of the cost.
class TLineNumbers {
 public:
  explicit TLineNumbers(std::size_t lines) {
    std::size_t slots = 64;
    while (slots < lines + lines / 2) slots *= 2;
    slots_.assign(slots, {});
    mask_ = slots - 1;
    seen_.reserve(lines);
  }

  Number Of(std::string_view line) {
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>()(line));
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      TSlot& slot = slots_[at];
      if (slot.numberPlusOne == 0) {
        seen_.push_back(line);
        slot = {hash, Number(seen_.size())};
        return slot.numberPlusOne - 1;
      }
      if (slot.hash == hash && seen_[slot.numberPlusOne - 1] == line) return slot.numberPlusOne - 1;
    }
  }
  std::size_t Count() const { return seen_.size(); }

 private:
  struct TSlot {
    std::uint32_t hash = 0;
    Number numberPlusOne = 0;  // 0: free
  };
  std::vector<TSlot> slots_;
  std::size_t mask_ = 0;
  std::vector<std::string_view> seen_;
};

// Numbers for the lines of each version that take part (the others 0);
// the count of numbers given.
std::size_t NumberLines(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                        const TFrame& frame, Numbers& na, Numbers& nb) {
  const std::size_t firstA = frame.First(), lastA = frame.Last(a.size()), lastB = frame.Last(b.size());
  TLineNumbers numbers((lastA - firstA) + (lastB - frame.First()));
  na.assign(a.size(), 0);
  nb.assign(b.size(), 0);
  for (std::size_t i = firstA; i < lastA; ++i) na[i] = numbers.Of(a[i]);
  for (std::size_t j = frame.First(); j < lastB; ++j) nb[j] = numbers.Of(b[j]);
  return numbers.Count();
}

// The shortest edit between two runs of numbers, by searching from both ends
// at once (Myers' O(ND) search in linear space): each round takes every path
// of the last cost one step further, from the start and from the end, and
// runs it down the equal lines ahead of it; where a path from the start
// meets one from the end lies a point of a shortest edit, and the parts
// either side of it are searched the same way. The time grows with the
// lines times the size of the change. A search past kCostLimit rounds stops
// at the furthest point either side reached: the edit stays a true one,
// though no longer surely the shortest, and the time stays bounded.
class TEditSearch {
 public:
  static constexpr Index kCostLimit = 4096;

  TEditSearch(const Numbers& a, const Numbers& b, Marks& removed, Marks& added)
      : a_(a), b_(b), removed_(removed), added_(added), offset_(Index(b.size()) + 1) {}

  void Run() {
    std::vector<TBox> boxes{{0, Index(a_.size()), 0, Index(b_.size())}};
    while (!boxes.empty()) {
      TBox box = boxes.back();
      boxes.pop_back();
      Trim(box);
      if (box.x0 == box.x1 || box.y0 == box.y1) {
        Replace(box);
        continue;
      }
      const TPoint split = Split(box);
      if (IsCorner(box, split)) {
        Replace(box);
        continue;
      }
      boxes.push_back({split.x, box.x1, split.y, box.y1});
      boxes.push_back({box.x0, split.x, box.y0, split.y});
    }
  }

 private:
  struct TBox {
    Index x0, x1, y0, y1;  // a[x0, x1) against b[y0, y1)
  };
  struct TPoint {
    Index x, y;
  };
  static constexpr Index kNotReached = -1;
  static constexpr Index kNotReachedBack = std::numeric_limits<Index>::max();

  void Replace(const TBox& box) {
    std::fill(removed_.begin() + box.x0, removed_.begin() + box.x1, 1);
    std::fill(added_.begin() + box.y0, added_.begin() + box.y1, 1);
  }
  // A split at a corner would leave the box as it is; the search never
  // gives one, and the box would then be shown replaced whole.
  static bool IsCorner(const TBox& box, TPoint p) {
    return (p.x == box.x0 && p.y == box.y0) || (p.x == box.x1 && p.y == box.y1);
  }

  bool Same(Index x, Index y) const { return a_[std::size_t(x)] == b_[std::size_t(y)]; }

  // The equal lines at both ends belong to no change.
  void Trim(TBox& box) const {
    while (box.x0 < box.x1 && box.y0 < box.y1 && Same(box.x0, box.y0)) ++box.x0, ++box.y0;
    while (box.x0 < box.x1 && box.y0 < box.y1 && Same(box.x1 - 1, box.y1 - 1)) --box.x1, --box.y1;
  }

  // Diagonal k holds the points with x - y == k; the searches keep, per
  // diagonal, the furthest x reached from the start and the least from the
  // end.
  Index& Forward(Index k) { return forward_[std::size_t(k + offset_)]; }
  Index& Backward(Index k) { return backward_[std::size_t(k + offset_)]; }

  // A point on a shortest path through the box, inside it and at neither
  // corner (the box starts and ends with different lines).
  TPoint Split(const TBox& box) {
    if (forward_.empty()) {
      forward_.resize(a_.size() + b_.size() + 3);
      backward_.resize(a_.size() + b_.size() + 3);
    }
    const Index fromStart = box.x0 - box.y0, fromEnd = box.x1 - box.y1;
    const Index lowest = box.x0 - box.y1, highest = box.x1 - box.y0;
    // With an odd distance between the two start diagonals the paths meet
    // while the search from the start moves; with an even one, from the end.
    const bool meetGoingForward = ((fromEnd - fromStart) & 1) != 0;
    Forward(fromStart) = box.x0;
    Backward(fromEnd) = box.x1;
    TRange ahead{fromStart, fromStart}, behind{fromEnd, fromEnd};
    for (Index cost = 1;; ++cost) {
      const TRange before = ahead;
      ahead = Widen(ahead, lowest, highest);
      for (Index k = ahead.high; k >= ahead.low; k -= 2) {
        const Index x = StepForward(box, k, before);
        Forward(k) = x;
        if (meetGoingForward && x != kNotReached && behind.Holds(k) && Backward(k) <= x) return {x, x - k};
      }
      const TRange after = behind;
      behind = Widen(behind, lowest, highest);
      for (Index k = behind.high; k >= behind.low; k -= 2) {
        const Index x = StepBackward(box, k, after);
        Backward(k) = x;
        if (!meetGoingForward && x != kNotReachedBack && ahead.Holds(k) && Forward(k) != kNotReached &&
            x <= Forward(k))
          return {x, x - k};
      }
      if (cost >= kCostLimit) return FurthestReached(box, ahead, behind);
    }
  }

  // The diagonals one round reaches: one further either way, as far as the
  // box lets a path go.
  struct TRange {
    Index low, high;
    bool Holds(Index k) const { return low <= k && k <= high; }
  };
  static TRange Widen(TRange r, Index lowest, Index highest) {
    r.low = r.low > lowest ? r.low - 1 : r.low + 1;
    r.high = r.high < highest ? r.high + 1 : r.high - 1;
    return r;
  }

  // The furthest x on diagonal k one step past the last round, which
  // reached the diagonals of `last`: a line of a removed from diagonal k - 1
  // or one of b added from k + 1, whichever gets further and stays in the
  // box, then down the equal lines.
  Index StepForward(const TBox& box, Index k, TRange last) {
    Index x = kNotReached;
    if (last.Holds(k - 1) && Forward(k - 1) != kNotReached && Forward(k - 1) < box.x1) x = Forward(k - 1) + 1;
    if (last.Holds(k + 1) && Forward(k + 1) != kNotReached && Forward(k + 1) - k <= box.y1)
      x = std::max(x, Forward(k + 1));
    if (x == kNotReached) return x;
    while (x < box.x1 && x - k < box.y1 && Same(x, x - k)) ++x;
    return x;
  }

  // The same from the end: the least x on diagonal k.
  Index StepBackward(const TBox& box, Index k, TRange last) {
    Index x = kNotReachedBack;
    if (last.Holds(k + 1) && Backward(k + 1) != kNotReachedBack && Backward(k + 1) > box.x0) x = Backward(k + 1) - 1;
    if (last.Holds(k - 1) && Backward(k - 1) != kNotReachedBack && Backward(k - 1) - k >= box.y0)
      x = std::min(x, Backward(k - 1));
    if (x == kNotReachedBack) return x;
    while (x > box.x0 && x - k > box.y0 && Same(x - 1, x - k - 1)) --x;
    return x;
  }

  // Where the search gives up: the point furthest from its own corner that
  // either search reached, as long as it splits the box.
  TPoint FurthestReached(const TBox& box, TRange ahead, TRange behind) {
    TPoint best{box.x0, box.y0};
    Index bestGain = 0;
    const auto consider = [&](Index x, Index y, Index gain) {
      if (!IsCorner(box, {x, y}) && gain > bestGain) best = {x, y}, bestGain = gain;
    };
    for (Index k = ahead.low; k <= ahead.high; k += 2)
      if (const Index x = Forward(k); x != kNotReached) consider(x, x - k, (x - box.x0) + (x - k - box.y0));
    for (Index k = behind.low; k <= behind.high; k += 2)
      if (const Index x = Backward(k); x != kNotReachedBack) consider(x, x - k, (box.x1 - x) + (box.y1 - (x - k)));
    // Neither moved off its corner: one line of a removed is a step of any
    // edit of a box with a line on either side.
    if (bestGain == 0) best = {box.x0 + 1, box.y0};
    return best;
  }

  const Numbers& a_;
  const Numbers& b_;
  Marks& removed_;
  Marks& added_;
  Index offset_;
  std::vector<Index> forward_, backward_;
};

// A line that the other version does not hold at all is removed or added
// in every edit: those are marked at once, and the search runs on the rest,
// which with whole blocks of new lines is far shorter.
void MarkChanges(const Numbers& a, const Numbers& b, std::size_t numbers, const TFrame& frame, Marks& removed,
                 Marks& added) {
  std::vector<char> inA(numbers, 0), inB(numbers, 0);
  for (std::size_t i = frame.First(); i < frame.Last(a.size()); ++i) inA[a[i]] = 1;
  for (std::size_t j = frame.First(); j < frame.Last(b.size()); ++j) inB[b[j]] = 1;
  // The lines both hold, and where each stands in its version.
  Numbers keptA, keptB, placeA, placeB;
  const auto keep = [&frame](const Numbers& lines, const std::vector<char>& inOther, Numbers& kept, Numbers& place,
                             Marks& changed) {
    kept.reserve(lines.size() - frame.head - frame.tail);
    place.reserve(kept.capacity());
    for (std::size_t i = frame.head; i < lines.size() - frame.tail; ++i) {
      if (inOther[lines[i]])
        kept.push_back(lines[i]), place.push_back(Number(i));
      else
        changed[i] = 1;
    }
  };
  keep(a, inB, keptA, placeA, removed);
  keep(b, inA, keptB, placeB, added);
  Marks keptRemoved(keptA.size(), 0), keptAdded(keptB.size(), 0);
  TEditSearch(keptA, keptB, keptRemoved, keptAdded).Run();
  for (std::size_t i = 0; i < keptA.size(); ++i)
    if (keptRemoved[i]) removed[placeA[i]] = 1;
  for (std::size_t j = 0; j < keptB.size(); ++j)
    if (keptAdded[j]) added[placeB[j]] = 1;
}

// Of the edits as short as the one found, the one diff -u shows: a block of
// changed lines that could stand a few lines higher or lower (its first
// line equal to the line after it, or its last to the line before it) is
// moved to join the blocks next to it, then as low as it goes, unless on
// the way it stood across from changes in the other version: then at the
// lowest such place, so that lines removed and added there show together.
//
// Unchanged lines of the two versions pair in order; a block of `lines`
// after u unchanged lines stands in gap u, and across from changes when the
// other version's gap u holds some.
void SlideBlocks(const Numbers& lines, const TFrame& frame, Marks& changed, const Marks& otherChanged) {
  std::vector<char> gapHoldsChanges;  // of the other version, per gap
  gapHoldsChanges.push_back(0);
  for (const char c : otherChanged) {
    if (c)
      gapHoldsChanges.back() = 1;
    else
      gapHoldsChanges.push_back(0);
  }
  const std::size_t n = lines.size();
  const std::size_t first = frame.First(), last = frame.Last(n);
  std::size_t start = 0, gap = 0;  // the block's first line, and its gap
  while (true) {
    while (start < n && !changed[start]) ++start, ++gap;
    if (start == n) return;
    std::size_t end = start;
    while (end < n && changed[end]) ++end;
    std::size_t length = 0;
    std::size_t across = n + 1;  // the lowest end found across from changes
    do {
      length = end - start;
      // Up as far as it goes, joining the blocks above.
      while (start > first && lines[start - 1] == lines[end - 1]) {
        changed[--start] = 1;
        changed[--end] = 0;
        --gap;
        while (start > 0 && changed[start - 1]) --start;
      }
      // Down as far as it goes, joining the blocks below.
      across = gapHoldsChanges[gap] ? end : n + 1;
      while (end < last && lines[start] == lines[end]) {
        changed[start++] = 0;
        changed[end++] = 1;
        ++gap;
        while (end < n && changed[end]) ++end;
        if (gapHoldsChanges[gap]) across = end;
      }
    } while (end - start != length);
    // Back up to the lowest place across from changes.
    while (across <= n && end > across) {
      changed[--start] = 1;
      changed[--end] = 0;
      --gap;
    }
    start = end;
  }
}

}  // namespace

vmLineEdit ShortestEdit(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                        std::size_t context) {
  const TFrame frame(a, b, context);
  Numbers na, nb;
  const std::size_t numbers = NumberLines(a, b, frame, na, nb);
  vmLineEdit edit{Marks(a.size(), 0), Marks(b.size(), 0)};
  MarkChanges(na, nb, numbers, frame, edit.removed, edit.added);
  SlideBlocks(na, frame, edit.removed, edit.added);
  SlideBlocks(nb, frame, edit.added, edit.removed);
  return edit;
}

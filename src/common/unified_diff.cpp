#include "common/unified_diff.h"

#include <algorithm>

#include "common/shortest_edit.h"

namespace {

using Op = vmDiffOp;

// The edit as a sequence: unchanged lines pair in order, and in each gap
// the removed lines come before the added ones.
std::vector<Op> EditScript(const vmLineEdit& edit) {
  const std::vector<char>&removed = edit.removed, &added = edit.added;
  std::vector<Op> ops;
  ops.reserve(removed.size() + added.size());
  std::size_t i = 0, j = 0;
  while (i < removed.size() || j < added.size()) {
    while (i < removed.size() && removed[i]) ops.push_back(Op::Removed), ++i;
    while (j < added.size() && added[j]) ops.push_back(Op::Added), ++j;
    if (i == removed.size() || j == added.size()) break;
    ops.push_back(Op::Same), ++i, ++j;
  }
  return ops;
}

// The end of the hunk whose first change is ops[first]: reach lines after
// its last change, taking in changes closer than twice reach.
std::size_t HunkEnd(const std::vector<Op>& ops, std::size_t first, std::size_t reach) {
  std::size_t end = first;
  for (std::size_t sameRun = 0; end < ops.size() && sameRun <= 2 * reach; ++end)
    sameRun = ops[end] == Op::Same ? sameRun + 1 : 0;
  while (end > first && ops[end - 1] == Op::Same) --end;
  return std::min(ops.size(), end + reach);
}

// Walks the edit once, keeping the place reached in either version.
class THunkMaker {
 public:
  THunkMaker(const std::vector<Op>& ops, const std::vector<std::string_view>& a,
             const std::vector<std::string_view>& b)
      : ops_(ops), a_(a), b_(b) {}

  vmDiffHunk Make(std::size_t start, std::size_t end) {
    for (; t_ < start; ++t_) Pass(ops_[t_]);
    vmDiffHunk hunk;
    hunk.beforeStart = ia_;
    hunk.afterStart = ib_;
    hunk.lines.reserve(end - start);
    for (; t_ < end; ++t_) {
      switch (ops_[t_]) {
        case Op::Same: hunk.lines.push_back({Op::Same, a_[ia_], ia_, ib_}); break;
        case Op::Removed: hunk.lines.push_back({Op::Removed, a_[ia_], ia_, kNoDiffLine}); break;
        case Op::Added: hunk.lines.push_back({Op::Added, b_[ib_], kNoDiffLine, ib_}); break;
      }
      Pass(ops_[t_]);
    }
    hunk.beforeCount = ia_ - hunk.beforeStart;
    hunk.afterCount = ib_ - hunk.afterStart;
    return hunk;
  }

 private:
  void Pass(Op op) {
    if (op != Op::Added) ++ia_;
    if (op != Op::Removed) ++ib_;
  }

  const std::vector<Op>& ops_;
  const std::vector<std::string_view>& a_;
  const std::vector<std::string_view>& b_;
  std::size_t t_ = 0, ia_ = 0, ib_ = 0;
};

void AppendLine(std::string& out, char mark, std::string_view line) {
  out += mark;
  const bool ended = !line.empty() && line.back() == '\n';
  if (ended) line.remove_suffix(line.size() >= 2 && line[line.size() - 2] == '\r' ? 2 : 1);
  out.append(line);
  out += '\n';
  if (!ended) out.append(kDiffNoNewline).append("\n");
}

std::string Range(std::size_t start, std::size_t count) {
  // An empty range names the line before it, as diff -u does.
  const std::size_t first = count == 0 ? start : start + 1;
  std::string range = std::to_string(first);
  if (count != 1) range.append(",").append(std::to_string(count));
  return range;
}

}  // namespace

std::string DiffHunkHeader(std::size_t beforeStart, std::size_t beforeCount, std::size_t afterStart,
                           std::size_t afterCount) {
  return "@@ -" + Range(beforeStart, beforeCount) + " +" + Range(afterStart, afterCount) + " @@";
}

char DiffMark(vmDiffOp op) {
  switch (op) {
    case Op::Removed: return '-';
    case Op::Added: return '+';
    case Op::Same: break;
  }
  return ' ';
}

std::vector<std::string_view> DiffLinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::vector<vmDiffHunk> DiffHunks(std::string_view before, std::string_view after, int context) {
  if (before == after) return {};
  return DiffHunks(DiffLinesOf(before), DiffLinesOf(after), context);
}

std::vector<vmDiffHunk> DiffHunks(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                                  int context) {
  const auto reach = static_cast<std::size_t>(std::max(context, 0));
  const std::vector<Op> ops = EditScript(ShortestEdit(a, b, reach));
  std::vector<vmDiffHunk> hunks;
  THunkMaker maker(ops, a, b);
  std::size_t k = 0;
  while (k < ops.size()) {
    while (k < ops.size() && ops[k] == Op::Same) ++k;
    if (k == ops.size()) break;
    const std::size_t start = k >= reach ? k - reach : 0;
    const std::size_t end = HunkEnd(ops, k, reach);
    hunks.push_back(maker.Make(start, end));
    k = end;
  }
  return hunks;
}

std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view beforeLabel,
                        std::string_view afterLabel, int context) {
  const std::vector<vmDiffHunk> hunks = DiffHunks(before, after, context);
  if (hunks.empty()) return {};
  std::string out = "--- " + std::string(beforeLabel) + "\n+++ " + std::string(afterLabel) + "\n";
  for (const vmDiffHunk& hunk : hunks) {
    out += DiffHunkHeader(hunk.beforeStart, hunk.beforeCount, hunk.afterStart, hunk.afterCount) + "\n";
    for (const vmDiffLine& line : hunk.lines) AppendLine(out, DiffMark(line.op), line.line);
  }
  return out;
}

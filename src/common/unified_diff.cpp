#include "common/unified_diff.h"

#include <algorithm>

namespace {

using Op = vmDiffOp;

// The shortest edit of the middle part by longest common subsequence. Past
// a few million cells the middle is shown as replaced whole: still a true
// diff, only not the smallest.
void DiffMiddle(const std::vector<std::string_view>& a, std::size_t a0, std::size_t a1,
                const std::vector<std::string_view>& b, std::size_t b0, std::size_t b1, std::vector<Op>& ops) {
  const std::size_t n = a1 - a0, m = b1 - b0;
  constexpr std::size_t kMostCells = 4'000'000;
  if (n == 0 || m == 0 || n * m > kMostCells) {
    ops.insert(ops.end(), n, Op::Removed);
    ops.insert(ops.end(), m, Op::Added);
    return;
  }
  // common[i][j]: the longest common run of a[a0 + i..] and b[b0 + j..].
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      common[i][j] = a[a0 + i] == b[b0 + j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[a0 + i] == b[b0 + j]) {
      ops.push_back(Op::Same);
      ++i, ++j;
    } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
      ops.push_back(Op::Removed);
      ++i;
    } else {
      ops.push_back(Op::Added);
      ++j;
    }
  }
}

std::vector<Op> EditScript(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  std::vector<Op> ops(head, Op::Same);
  DiffMiddle(a, head, a.size() - tail, b, head, b.size() - tail, ops);
  ops.insert(ops.end(), tail, Op::Same);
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

vmDiffHunk MakeHunk(const std::vector<Op>& ops, std::size_t start, std::size_t end,
                    const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  vmDiffHunk hunk;
  std::size_t ia = 0, ib = 0;
  for (std::size_t t = 0; t < start; ++t) {
    if (ops[t] != Op::Added) ++ia;
    if (ops[t] != Op::Removed) ++ib;
  }
  hunk.beforeStart = ia;
  hunk.afterStart = ib;
  for (std::size_t t = start; t < end; ++t) {
    switch (ops[t]) {
      case Op::Same: hunk.lines.push_back({Op::Same, a[ia], ia, ib}), ++ia, ++ib; break;
      case Op::Removed: hunk.lines.push_back({Op::Removed, a[ia], ia, kNoDiffLine}), ++ia; break;
      case Op::Added: hunk.lines.push_back({Op::Added, b[ib], kNoDiffLine, ib}), ++ib; break;
    }
  }
  hunk.beforeCount = ia - hunk.beforeStart;
  hunk.afterCount = ib - hunk.afterStart;
  return hunk;
}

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
  const std::vector<std::string_view> a = DiffLinesOf(before), b = DiffLinesOf(after);
  const std::vector<Op> ops = EditScript(a, b);
  const auto reach = static_cast<std::size_t>(std::max(context, 0));
  std::vector<vmDiffHunk> hunks;
  std::size_t k = 0;
  while (k < ops.size()) {
    while (k < ops.size() && ops[k] == Op::Same) ++k;
    if (k == ops.size()) break;
    const std::size_t start = k >= reach ? k - reach : 0;
    const std::size_t end = HunkEnd(ops, k, reach);
    hunks.push_back(MakeHunk(ops, start, end, a, b));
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

/*
 * Shifts one field code a single place along a template row. The row is flattened into steps, two
 * neighbouring steps are swapped, and the row is rebuilt from the result.
 */
#include "title/code_move.h"

#include <utility>
#include <vector>

namespace {

// A row as the steps a code moves by: each character of literal text, and
// each code whole.
struct Step {
  const vmTemplateItem* code = nullptr;
  char character = 0;
};

std::vector<Step> StepsOf(const vmTemplateRow& row, std::size_t code, std::size_t& codeStep) {
  std::vector<Step> steps;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i].IsCode()) {
      if (i == code) codeStep = steps.size();
      steps.push_back({&row[i], 0});
    } else {
      for (const char c : row[i].text) steps.push_back({nullptr, c});
    }
  }
  return steps;
}

}  // namespace

std::optional<std::size_t> MoveCodeInRow(vmTemplateRow& row, std::size_t code, int direction) {
  if (code >= row.size() || !row[code].IsCode() || direction == 0) return std::nullopt;
  std::size_t from = 0;
  std::vector<Step> steps = StepsOf(row, code, from);
  // With from at 0 a left move wraps to the largest value; the next test returns before it can
  // index.
  const std::size_t to = direction < 0 ? from - 1 : from + 1;
  if ((direction < 0 && from == 0) || to >= steps.size()) return std::nullopt;
  std::swap(steps[from], steps[to]);

  vmTemplateRow moved;
  std::string literal;
  std::optional<std::size_t> index;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    if (!steps[s].code) {
      literal += steps[s].character;
      continue;
    }
    moved.push_back(vmTemplateItem::Literal(std::exchange(literal, {})));
    // "ab", code, "c" moved left: the steps become a, code, b, c, so the row is "a", code, "bc"
    // and the index is 1.
    if (s == to) index = moved.size();
    moved.push_back(*steps[s].code);
  }
  moved.push_back(vmTemplateItem::Literal(std::move(literal)));
  // The steps point into row's own items, so row is replaced after the last code has been copied.
  row = std::move(moved);
  return index;
}

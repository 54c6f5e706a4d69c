/*
 * Places gadgets in a grid of equal cells. The constructor settles which count is fixed, and the
 * other is worked out from the current number of gadgets whenever it is asked for. GetDesiredSize
 * and LayoutGadgets both build on GetCellSize and the two counts, so the size asked for and the
 * placement stay in step.
 */
#include "platform/gadgets/tool_box.h"

#include <algorithm>

namespace {

// Rounds up: 7 gadgets in 2 columns give (7 + 2 - 1) / 2 = 4 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

}  // namespace

TToolBox::TToolBox(TWindow* parent, int numColumns, int numRows, TDirection direction, TModule* module)
    : TGadgetWindow(parent, direction, nullptr, module), numColumns_(numColumns), numRows_(numRows) {
  // Both counts fixed cannot grow with the gadgets: the columns then follow.
  if (this->numColumns_ != AS_MANY_AS_NEEDED && this->numRows_ != AS_MANY_AS_NEEDED) this->numRows_ = AS_MANY_AS_NEEDED;
  // With both counts open there would be nothing to divide the gadgets by, so one column is fixed.
  if (this->numColumns_ == AS_MANY_AS_NEEDED && this->numRows_ == AS_MANY_AS_NEEDED) this->numColumns_ = 1;
  // A fixed count of 0 or below -1 becomes 1, which keeps it usable as a divisor.
  if (this->numColumns_ != AS_MANY_AS_NEEDED) this->numColumns_ = std::max(this->numColumns_, 1);
  if (this->numRows_ != AS_MANY_AS_NEEDED) this->numRows_ = std::max(this->numRows_, 1);
  SetHintMode(THintMode::PressHints);
}

int TToolBox::GetNumColumns() const {
  return numColumns_ != AS_MANY_AS_NEEDED ? numColumns_ : CeilDiv(GadgetCount(), numRows_);
}

int TToolBox::GetNumRows() const {
  return numRows_ != AS_MANY_AS_NEEDED ? numRows_ : CeilDiv(GadgetCount(), numColumns_);
}

TSize TToolBox::GetCellSize() {
  TSize cell{};
  for (TGadget* g = FirstGadget(); g; g = g->NextGadget()) {
    const TSize size = g->GetDesiredSize();
    cell.cx = std::max(cell.cx, size.cx);
    cell.cy = std::max(cell.cy, size.cy);
  }
  return cell;
}

TSize TToolBox::GetDesiredSize() {
  const TSize cell = GetCellSize();
  const TGadget::TMargins& m = GetMargins();
  return TSize{m.Left + m.Right + GetNumColumns() * cell.cx, m.Top + m.Bottom + GetNumRows() * cell.cy};
}

void TToolBox::LayoutGadgets() {
  const TSize cell = GetCellSize();
  const TRect inner = GetInnerRect();
  const int columns = GetNumColumns();
  const int rows = GetNumRows();
  int index = 0;
  for (TGadget* g = FirstGadget(); g; g = g->NextGadget(), ++index) {
    const bool byRows = GetDirection() == TDirection::Horizontal;
    // Gadget index 4 lands in column 0, row 2 when filling by rows with 2 columns, and in column
    // 1, row 1 when filling by columns with 3 rows.
    const int column = byRows ? index % std::max(columns, 1) : index / std::max(rows, 1);
    const int row = byRows ? index / std::max(columns, 1) : index % std::max(rows, 1);
    g->SetBounds(TRect::FromSize(inner.left + column * cell.cx, inner.top + row * cell.cy, cell.cx, cell.cy));
  }
}

/*
 * Checks how a tool box arranges gadgets in a grid of equal cells when one axis has a fixed count
 * and the other grows as needed. PageButton makes the buttons for both tests with the same
 * margins, so one cell size serves for the sizes and positions of both boxes.
 */
#include "platform/gadgets/tool_box.h"

#include <gtest/gtest.h>

#include "gadget_fixture.h"
#include "platform/gadgets/button_gadget.h"

namespace {

using namespace gadget_fixture;

TButtonGadget* PageButton(int index) {
  auto* button = new TButtonGadget(kPage1 + index, 25000 + index, TButtonGadget::TType::Exclusive);
  button->SetMargins(TGadget::TMargins{20, 12, 20, 12});
  return button;
}

TEST(ToolBoxTest, SevenColumnsAndAsManyRowsAsNeeded) {
  struct {
    int buttons, rows;
  } cases[] = {{1, 1}, {7, 1}, {8, 2}, {9, 2}, {14, 2}};
  for (const auto& c : cases) {
    TToolBox box(nullptr, 7, TToolBox::AS_MANY_AS_NEEDED, TGadgetWindow::TDirection::Horizontal, &Module());
    // The index wraps at kPageCount, so PageButton is not asked for a page beyond the fixture's.
    for (int i = 0; i < c.buttons; ++i) box.Insert(*PageButton(i % kPageCount));
    // PageButton's margins of 20 and 12 count on both sides, which makes the cell 74 x 58.
    const TSize cell{1 + 20 + 32 + 20 + 1, 1 + 12 + 32 + 12 + 1};
    EXPECT_EQ(box.GetCellSize(), cell);
    EXPECT_EQ(box.GetNumColumns(), 7);
    EXPECT_EQ(box.GetNumRows(), c.rows) << c.buttons;
    // The width is that of seven columns even for one button: 7 * 74 = 518. Eight buttons need a
    // second row, so the height is 2 * 58 = 116.
    EXPECT_EQ(box.GetDesiredSize(), (TSize{7 * cell.cx, c.rows * cell.cy})) << c.buttons;
  }
}

TEST(ToolBoxTest, HorizontalFillsRowByRowAndVerticalColumnByColumn) {
  TToolBox across(nullptr, 3, TToolBox::AS_MANY_AS_NEEDED, TGadgetWindow::TDirection::Horizontal, &Module());
  TToolBox down(nullptr, TToolBox::AS_MANY_AS_NEEDED, 2, TGadgetWindow::TDirection::Vertical, &Module());
  for (int i = 0; i < 5; ++i) {
    across.Insert(*PageButton(i));
    down.Insert(*PageButton(i));
  }
  const TSize cell = across.GetCellSize();
  // Turns a gadget's top left corner into column and row. The index must be below the number of
  // gadgets, as the walk does not look for the end of the chain.
  auto cellOf = [&](TToolBox& box, int index) {
    TGadget* g = box.FirstGadget();
    while (index--) g = g->NextGadget();
    return TPoint{g->GetBounds().left / cell.cx, g->GetBounds().top / cell.cy};
  };
  EXPECT_EQ(cellOf(across, 2), (TPoint{2, 0}));
  EXPECT_EQ(cellOf(across, 3), (TPoint{0, 1}));
  EXPECT_EQ(cellOf(across, 4), (TPoint{1, 1}));
  // With two rows fixed, five gadgets fill columns of 2, 2 and 1, so index 4 starts the third
  // column.
  EXPECT_EQ(down.GetNumColumns(), 3);
  EXPECT_EQ(cellOf(down, 1), (TPoint{0, 1}));
  EXPECT_EQ(cellOf(down, 2), (TPoint{1, 0}));
  EXPECT_EQ(cellOf(down, 4), (TPoint{2, 0}));
  EXPECT_EQ(across.FirstGadget()->GetBounds().Size(), cell) << "every gadget fills its cell";
}

}  // namespace

/*
 * Follows a gadget that hosts a child window through one row: inserting it into a created gadget
 * window creates the child, laying out the row moves and sizes it, and deleting the gadget deletes
 * it. The stages run in order on the same frame, box and gadget, so each one builds on the
 * geometry left by the last.
 */
#include "platform/gadgets/control_gadget.h"

#include <gtest/gtest.h>

#include "platform/gadgets/gadget_window.h"
#include "platform/gadgets/text_gadget.h"

namespace {

TWindow* Control(TWindow* parent, int w, int h) {
  auto* control = new TWindow(parent);
  control->Attr.W = w;
  control->Attr.H = h;
  return control;
}

TEST(ControlGadgetTest, TheHostedWindowLiesInTheRowAndIsCreatedWithTheGadgetWindow) {
  TWindow frame(nullptr, "frame");
  frame.Attr.W = 300;
  frame.Attr.H = 100;
  auto* box = new TGadgetWindow(&frame);
  box->Attr.W = 200;
  box->Attr.H = 20;
  frame.Create();
  ASSERT_TRUE(box->IsCreated());

  box->Insert(*new TTextGadget(1, TGadget::TBorderStyle::None, TTextGadget::TAlign::Left, 0));
  TWindow* edit = Control(box, 40, 17);
  auto* piece = new TControlGadget(*edit);
  box->Insert(*piece, TGadgetWindow::TPlacement::Before);
  EXPECT_TRUE(edit->IsCreated()) << "inserted into a created window";
  EXPECT_EQ(piece->GetBounds(), (TRect{0, 0, 40, 17}));

  // A second hosted window before it moves it right.
  TWindow* other = Control(box, 25, 17);
  box->Insert(*new TControlGadget(*other), TGadgetWindow::TPlacement::Before, piece);
  EXPECT_EQ(piece->GetBounds().left, 25);
  TRect placed = edit->GetWindowRect();
  TRect boxRect = box->GetWindowRect();
  // The two window rectangles are compared by their difference, so the check does not depend on
  // where the box lies. The 25 is the width of the hosted window in front.
  EXPECT_EQ(placed.left - boxRect.left, 25);
  EXPECT_EQ(placed.Width(), 40);

  piece->SetSize(TSize{60, 17});
  EXPECT_EQ(edit->GetWindowRect().Width(), 60) << "the control follows the gadget's size";
  EXPECT_EQ(piece->GetBounds(), (TRect{25, 0, 85, 17}));

  const int children = box->NumChildren();
  delete piece;
  EXPECT_EQ(box->NumChildren(), children - 1) << "the gadget deletes its control";
  // The text gadget and the host of the 25-wide window remain.
  EXPECT_EQ(box->GadgetCount(), 2);
}

}  // namespace

/*
 * Checks how a row of gadgets is kept in order, laid out, searched by point and painted. Most
 * tests fill a TGadgetWindow with gadgets of known size and compare their bounds with sums worked
 * out by hand. The window is never created: Attr gives its size, and the bounds are expected to be
 * current as soon as a gadget is inserted or resized. The painting tests draw into a bitmap or an
 * image through a device context and look at pixels or count paint calls.
 */
#include "platform/gadgets/gadget_window.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gadgets/separator_gadget.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/gdi/memory_dc.h"
#include "platform/gdi/system_metrics.h"

namespace {

// A gadget of a fixed wanted size.
class TBoxGadget : public TGadget {
 public:
  TBoxGadget(int id, TSize size) : TGadget(id), size(size) {}
  // The base size is what borders and margins need, and the fixed size is added to it. With
  // neither set, the gadget wants exactly the size it was given.
  TSize GetDesiredSize() override {
    const TSize base = TGadget::GetDesiredSize();
    return TSize{base.cx + size.cx, base.cy + size.cy};
  }

 private:
  TSize size;
};

// Joins the ids without a separator, so the tests keep to ids of one digit. An empty row gives an
// empty string.
std::string Order(const TGadgetWindow& window) {
  std::string order;
  for (TGadget* g = window.FirstGadget(); g; g = g->NextGadget()) order += std::to_string(g->GetId());
  return order;
}

using TPlacement = TGadgetWindow::TPlacement;

TEST(GadgetWindowTest, InsertPlacesBeforeOrAfterASiblingAtTheEndOrAtTheFront) {
  struct Step {
    int id;
    // In the table 1 means after and 0 before. A plain number allows values that are neither, such
    // as 1000.
    int placement;  // a TPlacement value, or another number
    int siblingId;  // 0: none
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* order;
  } cases[] = {
      {"after without sibling appends", {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}}, "123"},
      {"before without sibling goes to the front", {{1, 1, 0}, {2, 0, 0}, {3, 0, 0}}, "321"},
      {"neither before nor after without sibling goes to the front", {{1, 1, 0}, {2, 1000, 0}}, "21"},
      {"before a sibling", {{1, 1, 0}, {2, 1, 0}, {3, 0, 2}}, "132"},
      {"after a sibling", {{1, 1, 0}, {2, 1, 0}, {3, 1, 1}}, "132"},
      {"after the last sibling", {{1, 1, 0}, {2, 1, 0}, {3, 1, 2}}, "123"},
      {"before the first sibling", {{1, 1, 0}, {2, 0, 1}}, "21"},
  };
  // Each case starts from an empty row. In "before a sibling", 1 and 2 are appended and 3 then
  // goes in front of 2, giving 132.
  for (const Case& c : cases) {
    TGadgetWindow window;
    // Sibling id 0 becomes a null sibling, so no gadget in the table may have the id 0.
    for (const Step& s : c.steps)
      EXPECT_TRUE(window.Insert(*new TGadget(s.id), TPlacement(s.placement),
                                s.siblingId ? window.GadgetWithId(s.siblingId) : nullptr));
    EXPECT_EQ(Order(window), c.order) << c.name;
  }
}

TEST(GadgetWindowTest, InsertRefusesAGadgetInARowAndASiblingFromElsewhere) {
  TGadgetWindow window, other;
  auto* inOther = new TGadget(9);
  other.Insert(*inOther);
  // Lives on the stack, as it is meant never to get into a row.
  TGadget stray(5);
  EXPECT_FALSE(window.Insert(*inOther)) << "already in a row";
  EXPECT_FALSE(window.Insert(stray, TPlacement::After, inOther)) << "sibling not in this row";
  // A refused insertion must change neither row: this one stays empty and the other keeps its
  // gadget.
  EXPECT_EQ(Order(window), "");
  EXPECT_EQ(inOther->GetGadgetWindow(), &other);
}

TEST(GadgetWindowTest, RemoveHandsTheGadgetBackAndDeletingAGadgetTakesItOut) {
  TGadgetWindow window;
  auto* one = new TGadget(1);
  auto* two = new TGadget(2);
  auto* three = new TGadget(3);
  window.Insert(*one);
  window.Insert(*two);
  window.Insert(*three);

  EXPECT_EQ(window.Remove(*two), two);
  EXPECT_EQ(two->GetGadgetWindow(), nullptr);
  EXPECT_EQ(two->NextGadget(), nullptr);
  EXPECT_EQ(window.Remove(*two), nullptr) << "no longer in the row";
  // Once removed, the gadget belongs to the caller, who has to delete it.
  delete two;

  // This one is still in the row when deleted, so its destructor has to unlink it for the walk
  // below to work.
  delete one;
  EXPECT_EQ(Order(window), "3");
  EXPECT_EQ(window.GadgetCount(), 1);
  EXPECT_EQ(window.LastGadget(), three);
}

TEST(GadgetWindowTest, HorizontalRowStartsAtTheMarginsAndKeepsEachGadgetsSize) {
  TGadgetWindow window;
  window.Attr.W = 300;
  window.Attr.H = 40;
  window.SetMargins(TGadget::TMargins{10, 3, 10, 3});
  window.Insert(*new TBoxGadget(1, {26, 26}));
  window.Insert(*new TSeparatorGadget(6));
  window.Insert(*new TBoxGadget(2, {30, 20}));

  TGadget* first = window.FirstGadget();
  TGadget* separator = first->NextGadget();
  TGadget* last = separator->NextGadget();
  // Across, 10 + 26 = 36 starts the separator, 36 + 6 = 42 the last gadget, which ends at 42 + 30
  // = 72. Down, both boxes start at the top margin and keep their own heights instead of filling
  // the row.
  EXPECT_EQ(first->GetBounds(), (TRect{10, 3, 36, 29}));
  EXPECT_EQ(separator->GetBounds().Width(), 6);
  EXPECT_EQ(separator->GetBounds().left, 36);
  EXPECT_EQ(last->GetBounds(), (TRect{42, 3, 72, 23}));
  EXPECT_EQ(window.GetDesiredSize(), (TSize{10 + 26 + 6 + 30 + 10, 3 + 26 + 3}));
  // The preferred size takes the width offered, 500, and keeps the desired height of 32, which is
  // the tallest gadget plus the margins.
  EXPECT_EQ(window.GetPreferredSize(500), (TSize{500, 32}));
}

TEST(GadgetWindowTest, VerticalRowStacksTheGadgets) {
  TGadgetWindow window(nullptr, TGadgetWindow::TDirection::Vertical);
  window.Attr.W = 40;
  window.Attr.H = 300;
  window.SetMargins(TGadget::TMargins{2, 4, 2, 4});
  window.Insert(*new TBoxGadget(1, {20, 10}));
  window.Insert(*new TBoxGadget(2, {30, 12}));
  // Downwards, 4 + 10 = 14 ends the first gadget and starts the second, which ends at 14 + 12 =
  // 26. The desired size takes the widest gadget, 2 + 30 + 2 = 34, and the sum of the heights, 4 +
  // 10 + 12 + 4 = 30.
  EXPECT_EQ(window.GadgetWithId(1)->GetBounds(), (TRect{2, 4, 22, 14}));
  EXPECT_EQ(window.GadgetWithId(2)->GetBounds(), (TRect{2, 14, 32, 26}));
  EXPECT_EQ(window.GetDesiredSize(), (TSize{34, 30}));
}

TEST(GadgetWindowTest, AWideAsPossibleGadgetTakesTheWidthTheOthersLeave) {
  TGadgetWindow window;
  window.Attr.W = 200;
  window.Attr.H = 20;
  window.SetMargins(TGadget::TMargins{5, 0, 5, 0});
  auto* wide = new TBoxGadget(1, {10, 10});
  wide->SetWideAsPossible(true);
  window.Insert(*wide);
  window.Insert(*new TBoxGadget(2, {40, 10}));
  // Of the 200 pixels, the margins take 10 and the other gadget 40, which leaves 150: from 5 to
  // 155. The gadget's own wish for 10 is overruled.
  EXPECT_EQ(wide->GetBounds(), (TRect{5, 0, 155, 10}));
  EXPECT_EQ(window.GadgetWithId(2)->GetBounds(), (TRect{155, 0, 195, 10}));
}

TEST(GadgetWindowTest, SetSizeOfAGadgetThatDoesNotShrinkWrapLaysTheRowOutAgain) {
  TGadgetWindow window;
  auto* piece = new TGadget(1);
  // With shrink wrap off in both directions, the size set below holds instead of the one the
  // gadget would ask for.
  piece->SetShrinkWrap(false, false);
  window.Insert(*piece);
  window.Insert(*new TBoxGadget(2, {5, 5}));
  piece->SetSize(TSize{17, 17});
  EXPECT_EQ(piece->GetBounds(), (TRect{0, 0, 17, 17}));
  EXPECT_EQ(window.GadgetWithId(2)->GetBounds().left, 17);
}

TEST(GadgetWindowTest, GadgetFromPointFindsTheGadgetWhoseBoundsHoldThePoint) {
  TGadgetWindow window;
  window.Attr.W = 100;
  window.Attr.H = 20;
  window.SetMargins(TGadget::TMargins{4, 2, 4, 2});
  window.Insert(*new TBoxGadget(1, {10, 10}));
  window.Insert(*new TBoxGadget(2, {10, 10}));
  // Right and bottom edges are outside a gadget. The first covers x from 4 to 13 and y from 2 to
  // 11, so x = 14 already belongs to the second, and x = 24 or y = 12 hits nothing.
  struct {
    TPoint point;
    int id;  // 0: none
  } cases[] = {{{4, 2}, 1}, {{13, 11}, 1}, {{14, 2}, 2}, {{23, 11}, 2}, {{24, 2}, 0},
               {{3, 5}, 0}, {{5, 12}, 0}, {{-1, -1}, 0}};
  for (const auto& c : cases) {
    TGadget* hit = window.GadgetFromPoint(c.point);
    EXPECT_EQ(hit ? hit->GetId() : 0, c.id) << c.point.x << "," << c.point.y;
  }
}

TEST(GadgetWindowTest, InnerRectOfAGadgetIsItsBoundsLessBordersAndMargins) {
  TGadget gadget(1, TGadget::TBorderStyle::Embossed);
  gadget.SetMargins(TGadget::TMargins{1, 2, 3, 4});
  gadget.SetBounds(TRect{100, 50, 140, 70});
  // The embossed border takes 3 pixels a side. Left is 3 + 1 = 4 and top 3 + 2 = 5; right is 40 -
  // (3 + 3) = 34 and bottom 20 - (3 + 4) = 13, counted from the gadget's own corner.
  EXPECT_EQ(gadget.GetBorders().Left, 3);
  EXPECT_EQ(gadget.GetInnerRect(), (TRect{4, 5, 40 - 6, 20 - 7}));
  EXPECT_EQ(gadget.GetDesiredSize(), (TSize{3 + 3 + 1 + 3, 3 + 3 + 2 + 4}));
}

TEST(GadgetWindowTest, TheDefaultFontIsTenPointSansSerif) {
  TGadgetWindow window;
  // 10 points of 1/72 inch at 96 pixels per inch make 13.3 pixels. The negative sign marks a
  // character height, without the internal leading.
  EXPECT_EQ(window.GetFont().GetHeight(), -13) << "10 points at 96 pixels per inch";
  EXPECT_EQ(window.GetFont().GetWeight(), 400);
  EXPECT_FALSE(window.GetFont().IsItalic());
}

TEST(GadgetWindowTest, TheRowIsPaintedOnTheWindowsBackground) {
  TGadgetWindow window;
  window.Attr.W = 60;
  window.Attr.H = 20;
  window.Insert(*new TBoxGadget(1, TSize{10, 10}));
  // Uses a fresh bitmap for every reading, so the second cannot pick up colour left by the first.
  // The gadget is 10 wide, so x = 40 is bare background.
  auto paintedAt = [&](int x, int y) {
    TBitmap bitmap(60, 20);
    TMemoryDC dc;
    dc.SelectObject(bitmap);
    window.PaintGadgets(dc, TRect{0, 0, 60, 20});
    return bitmap.GetPixel(x, y);
  };
  EXPECT_EQ(paintedAt(40, 10), GetSysColor(COLOR_BTNFACE));
  window.SetBkgndColor(RGB(10, 20, 30));
  EXPECT_EQ(paintedAt(40, 10), RGB(10, 20, 30));
}

// A paint asked for a part of the row paints the gadgets in that part,
// wherever the others lie.
TEST(GadgetWindowTest, APaintOfPartOfTheRowPaintsOnlyTheGadgetsInIt) {
  class TCountedGadget : public TBoxGadget {
   public:
    using TBoxGadget::TBoxGadget;
    // Counts the call and then paints as usual, so the count shows which gadgets the window chose
    // to paint.
    void Paint(TDC& dc) override {
      ++paints;
      TBoxGadget::Paint(dc);
    }
    int paints = 0;
  };
  TGadgetWindow window;
  window.Attr.W = 200;
  window.Attr.H = 20;
  std::vector<TCountedGadget*> gadgets;
  for (int id = 1; id <= 4; ++id) {
    gadgets.push_back(new TCountedGadget(id, TSize{30, 10}));
    window.Insert(*gadgets.back());
  }
  window.LayoutSession();
  const TRect first = gadgets[0]->GetBounds(), last = gadgets[3]->GetBounds();
  ASSERT_GE(gadgets[1]->GetBounds().left, first.right);
  QImage image(200, 20, QImage::Format_RGB32);
  QPainter painter(&image);
  // Two separate pieces with a gap between them. Their bounding box covers the middle gadgets too,
  // so a window that looked only at the box would give 1, 1, 1, 1.
  const QRegion asked = QRegion(first.left, first.top, first.Width(), first.Height()) +
                        QRegion(last.left, last.top, last.Width(), last.Height());
  const std::unique_ptr<TDC> dc = MakePainterDC(painter, asked);
  // The rectangle passed is the whole row; what narrows the painting is the region held by the
  // device context.
  window.PaintGadgets(*dc, TRect{0, 0, 200, 20});
  std::vector<int> paints;
  for (const TCountedGadget* g : gadgets) paints.push_back(g->paints);
  EXPECT_EQ(paints, (std::vector<int>{1, 0, 0, 1}));
}

}  // namespace

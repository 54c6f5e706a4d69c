// Pictures of the bars for a person to look at.
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "gadget_fixture.h"
#include "platform/gdi/bitmap.h"
#include "platform/gadgets/button_gadget.h"
#include "platform/gadgets/control_bar.h"
#include "platform/gdi/memory_dc.h"
#include "platform/gadgets/separator_gadget.h"
#include "platform/gadgets/status_bar.h"
#include "platform/gadgets/text_gadget.h"
#include "platform/gadgets/tool_box.h"
#include "support/screenshot.h"

namespace {

using namespace gadget_fixture;
using TType = TButtonGadget::TType;
using TState = TButtonGadget::TState;

// Paints a window that has not been created straight into a bitmap and writes that as a PNG. The
// size must be set before the layout, and the layout must run before the painting, since the
// gadgets are drawn at the bounds it gives them.
void Save(TGadgetWindow& window, int width, const std::string& name) {
  const TSize size = window.GetPreferredSize(width);
  window.Attr.W = size.cx;
  window.Attr.H = size.cy;
  window.LayoutSession();
  TBitmap picture(size.cx, size.cy);
  TMemoryDC dc;
  dc.SelectObject(picture);
  window.PaintGadgets(dc, TRect{0, 0, size.cx, size.cy});
  dc.RestoreBitmap();
  EXPECT_TRUE(picture.SavePng(ScreenshotPath(name)));
}

// The result is meant to go straight into Insert; the tests keep no pointer to it and do not
// delete it.
TButtonGadget* Button(int glyph, int id, TType type, bool enabled, TState state = TState::Up) {
  auto* button = new TButtonGadget(glyph, id, type, enabled, state);
  button->SetMargins(TGadget::TMargins{1, 1, 1, 1});
  return button;
}

TEST(GadgetScreenshots, ControlBar) {
  TControlBar bar(nullptr, TGadgetWindow::TDirection::Horizontal, nullptr, &Module());
  bar.SetMargins(TGadget::TMargins{10, 3, 10, 3});
  bar.Insert(*Button(kOpen, kOpen, TType::Command, true));
  // Together the four buttons show the enabled, disabled, latched down and indeterminate looks in
  // one picture.
  bar.Insert(*Button(kSave, kSave, TType::Command, false));
  bar.Insert(*new TSeparatorGadget(6));
  bar.Insert(*Button(kCopy, kCopy, TType::NonExclusive, true, TState::Down));
  bar.Insert(*Button(kLongHint, kLongHint, TType::NonExclusive, true, TState::Indeterminate));
  Save(bar, 300, "gadgets_control_bar");
}

TEST(GadgetScreenshots, ToolBox) {
  TToolBox box(nullptr, 7, TToolBox::AS_MANY_AS_NEEDED, TGadgetWindow::TDirection::Horizontal, &Module());
  for (int i = 0; i < 7; ++i) {
    // Button 5 is the disabled one and button 2 the one that is down, so both looks appear among
    // plain neighbours.
    auto* button = new TButtonGadget(kPage1 + i, 25000 + i, TType::Exclusive, i != 5, i == 2 ? TState::Down : TState::Up);
    button->SetMargins(TGadget::TMargins{20, 12, 20, 12});
    box.Insert(*button);
  }
  // The row's own desired width is passed on, so the picture is as wide as the buttons need rather
  // than a fixed bar width.
  Save(box, box.GetDesiredSize().cx, "gadgets_tool_box");
}

TEST(GadgetScreenshots, StatusBar) {
  TStatusBar bar(nullptr, TGadget::TBorderStyle::Recessed,
                 TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::ScrollLock | TStatusBar::Overtype, nullptr,
                 &Module());
  bar.SetHintText("Opens a settings file");
  // A lock mode has a pane only if its key could be read when the bar was built, and setting a
  // mode without a pane leaves it off. What this call adds to the picture therefore depends on
  // what the platform can report.
  bar.SetModeIndicator(TStatusBar::NumLock, true);
  bar.SetModeIndicator(TStatusBar::Overtype, true);
  Save(bar, 524, "gadgets_status_bar");
}

TEST(GadgetScreenshots, TextGadgetBorders) {
  TGadgetWindow row;
  row.SetMargins(TGadget::TMargins{4, 4, 4, 4});
  const char* names[] = {"none", "plain", "raised", "recessed", "embossed"};
  for (int style = 0; style < 5; ++style) {
    // The loop number serves as gadget id, border style and index of the label, so the names have
    // to stay in the order of the TBorderStyle values.
    row.Insert(*new TTextGadget(style, TGadget::TBorderStyle(style), TTextGadget::TAlign::Center, 6, names[style]));
    row.Insert(*new TSeparatorGadget(6));
  }
  Save(row, row.GetDesiredSize().cx, "gadgets_text_borders");
}

// The bars in a window of the main frame's size, laid along its edges the
// way the frame lays them, painted by the window layer itself.
TEST(GadgetScreenshots, BarsInAFrame) {
  TWindow frame(nullptr, "Quorvane", &Module());
  frame.Attr.W = 524;
  frame.Attr.H = 300;
  auto* bar = new TControlBar(&frame, TGadgetWindow::TDirection::Horizontal, nullptr, &Module());
  bar->SetMargins(TGadget::TMargins{10, 3, 10, 3});
  // The comparison is true for kOpen alone, so Save is drawn disabled.
  for (int id : {kOpen, kSave}) bar->Insert(*Button(id, id, TType::Command, id == kOpen));
  bar->Insert(*new TSeparatorGadget(6));
  bar->Insert(*Button(kCopy, kCopy, TType::Command, true));
  auto* box = new TToolBox(&frame, 7, TToolBox::AS_MANY_AS_NEEDED, TGadgetWindow::TDirection::Horizontal, &Module());
  for (int i = 0; i < 7; ++i) {
    auto* button = new TButtonGadget(kPage1 + i, 25000 + i, TType::Exclusive, true, i == 0 ? TState::Down : TState::Up);
    button->SetMargins(TGadget::TMargins{20, 12, 20, 12});
    box->Insert(*button);
  }
  auto* status = new TStatusBar(&frame, TGadget::TBorderStyle::Recessed,
                                TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::ScrollLock | TStatusBar::Overtype,
                                nullptr, &Module());
  status->SetHintText("##DH_OPEN");
  // Creating the frame comes before the bars have their places; they are measured and moved
  // afterwards, and the frame is shown only once they are laid out.
  frame.Create();
  const int barHeight = bar->GetPreferredSize(524).cy;
  const int statusHeight = status->GetPreferredSize(524).cy;
  const int boxHeight = box->GetPreferredSize(524).cy;
  bar->MoveWindow(0, 0, 524, barHeight);
  // The lower bars are stacked upwards from the bottom edge. With heights of 20 and 60, for
  // example, the status bar would start at 280 and the tool box at 220, ending where the status
  // bar begins.
  status->MoveWindow(0, 300 - statusHeight, 524, statusHeight);
  box->MoveWindow(0, 300 - statusHeight - boxHeight, 524, boxHeight);
  frame.Show(SW_SHOW);

  EXPECT_FALSE(SaveScreenshot(frame, "gadgets_bars_in_frame").empty());
  const QImage picture = RenderWindow(frame);
  // The Open glyph's black frame, where the layout put it.
  TButtonGadget* open = static_cast<TButtonGadget*>(bar->GadgetWithId(kOpen));
  // Adds up the gadget's corner in the bar, the glyph's corner in the gadget and the frame's inset
  // in the glyph. The bar's own position adds nothing because it was moved to 0, 0. The sum is
  // used directly as a pixel position, so the picture must have one pixel per window unit.
  const TPoint glyph = open->GetBounds().TopLeft() + open->GetGlyphOrigin() + TPoint{kFrameInset, kFrameInset};
  EXPECT_EQ(QColor(picture.pixel(glyph.x, glyph.y)), QColor(Qt::black));
  // One pixel further left is still in the glyph's outer strip, which is drawn in the face colour,
  // so the pair of checks pins the frame's left edge exactly.
  EXPECT_EQ(QColor(picture.pixel(glyph.x - 1, glyph.y)), QColor(192, 192, 192));
}

}  // namespace

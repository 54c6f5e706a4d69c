/*
 * Checks how dialogs convert units, build their controls from templates, treat Enter, Escape, Tab,
 * Space and the arrows, run modally and paint their statics. The fixture makes only the host
 * window: pages are allocated with the host as parent, while modal dialogs live on the test's
 * stack. Execute does not return until its dialog ends, so modal tests queue their input
 * beforehand with a zero-delay timer that fires inside the dialog's event loop. What a dialog
 * hears goes to trace_ as "command:<id>:<code>", where code 0 is a click.
 */
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/core_fixture.h"
#include "platform/gdi/brush.h"
#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/radio_button.h"
#include "platform/controls/static.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/window_bridge.h"
#include "support/gui_environment.h"
#include "support/screenshot.h"

namespace {

using namespace core_test;

TEST(DialogUnits, ConvertWithTheDialogFontsBaseUnits) {
  // Horizontal units are quarters of the base width and vertical ones eighths of the base height,
  // so 6 by 12 scales both by 1.5. In the last case below, left 1.5 rounds to 2, width 50 gives 75
  // and so right 77, and top -45 plus height 21 gives -24.
  EXPECT_EQ(TDialog::GetBaseUnits(8), (TSize{6, 12}));
  // The width is in the low word and the height in the high word.
  EXPECT_EQ(GetDialogBaseUnits(), long(MAKELONG(6, 12)));
  // 123 * 12 / 8 = 184.5 rounds up, as MulDiv does.
  EXPECT_EQ(TDialog::MapDialogRect(TRect::FromSize(38, 92, 264, 123)), (TRect{57, 138, 57 + 396, 138 + 185}));
  EXPECT_EQ(TDialog::MapDialogRect(TRect::FromSize(1, -30, 50, 14)), (TRect{2, -45, 77, -24}));
}

class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.Attr.Style = WS_POPUP | WS_VISIBLE;
    host_.Attr.W = 600;
    host_.Attr.H = 400;
    ASSERT_TRUE(host_.Create());
  }
  // Pages go with the host here; no test deletes one itself.
  void TearDown() override {
    host_.Destroy();
    ProcessPendingEvents();
  }

  TWindow host_{nullptr, "host"};
  std::vector<std::string> trace_;
};

TEST_F(DialogTest, BuildsChildrenInTemplateOrderBindingObjectsById) {
  auto* dialog = new TRecordingDialog(&host_, kSampleDialog, trace_);
  dialog->Attr.Style = kPageStyle;
  // The objects are made before Create, which attaches them to the template items with the same
  // ids instead of making new ones.
  auto* list = new TListBox(dialog, 500);
  auto* edit = new TEdit(dialog, 700, 5);
  ASSERT_TRUE(dialog->Create());

  // Equal counts show that a bound object takes the place of its item and is not added beside it.
  ASSERT_EQ(dialog->NumChildren(), int(std::size(kSampleItems)));
  int i = 0;
  for (TWindow* c = dialog->GetFirstChild(); c; c = c->Next(), ++i) {
    EXPECT_EQ(c->GetId(), kSampleItems[i].id);
    EXPECT_TRUE(c->IsCreated());
  }
  EXPECT_EQ(dialog->ChildWithId(500), list);
  EXPECT_EQ(dialog->ChildWithId(700), edit);
  // No object was supplied for 203, so the dialog made one of the class that suits the item.
  EXPECT_NE(dynamic_cast<TRadioButton*>(dialog->ChildWithId(203)), nullptr);
  // Template placement in pixels: 50,6 dialog units.
  const TRect r = edit->GetWindowRect();
  TPoint origin{0, 0};
  dialog->ClientToScreen(origin);
  // Window rectangles are in screen coordinates, so the dialog's client origin is subtracted: 50 *
  // 1.5 = 75 across and 6 * 1.5 = 9 down.
  EXPECT_EQ(r.left - origin.x, 75);
  EXPECT_EQ(r.top - origin.y, 9);
  EXPECT_EQ(dialog->GetDefaultId(), 106);
}

TEST_F(DialogTest, EnterRunsTheDefaultButtonWhereverTheFocusIs) {
  auto* dialog = new TRecordingDialog(&host_, kSampleDialog, trace_);
  dialog->Attr.Style = kPageStyle;
  auto* edit = new TEdit(dialog, 700);
  ASSERT_TRUE(dialog->Create());
  host_.Show(SW_SHOW);
  edit->SetFocus();
  // The edit has the focus, yet Enter arrives as a click on 106, the default button.
  QTest::keyClick(QtWidgetOf(edit), Qt::Key_Return);
  EXPECT_TRUE(Contains(trace_, "command:106:0"));

  // A push button with the focus takes Enter itself.
  trace_.clear();
  // Button 2 has to win over the default button while it has the focus, so the trace must contain
  // its click and not that of 106.
  dialog->ChildWithId(2)->SetFocus();
  QTest::keyClick(QtWidgetOf(dialog->ChildWithId(2)), Qt::Key_Return);
  EXPECT_TRUE(Contains(trace_, "command:2:0"));
  EXPECT_FALSE(Contains(trace_, "command:106:0"));
}

TEST_F(DialogTest, SpaceClicksAButtonAsTheMouseDoes) {
  auto* dialog = new TRecordingDialog(&host_, kSampleDialog, trace_);
  dialog->Attr.Style = kPageStyle;
  ASSERT_TRUE(dialog->Create());
  host_.Show(SW_SHOW);
  TWindow* check = dialog->ChildWithId(300);
  check->SetFocus();
  // Space both reports the click and ticks the box, with no help from the program.
  QTest::keyClick(QtWidgetOf(check), Qt::Key_Space);
  EXPECT_TRUE(Contains(trace_, "command:300:0"));
  EXPECT_EQ(static_cast<TCheckBox*>(check)->GetCheck(), BF_CHECKED);
}

TEST_F(DialogTest, EscapeCancelsAModalDialog) {
  TRecordingDialog dialog(&host_, kModalDialog, trace_);
  // The callback runs once Execute is processing events, by which time the controls exist and can
  // receive keys.
  QTimer::singleShot(0, [&] {
    TWindow* edit = dialog.ChildWithId(700);
    QTest::keyClick(QtWidgetOf(edit), Qt::Key_Escape);
  });
  // IDCANCEL is 2, so Escape shows up both as this result and as a click on control 2 in the
  // trace.
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  // Execute has taken the window down before returning, although the dialog object itself lives
  // until the end of the test.
  EXPECT_FALSE(dialog.IsCreated());
  EXPECT_TRUE(Contains(trace_, "command:2:0"));
}

TEST_F(DialogTest, AModalDialogReturnsTheValueItEndsWith) {
  TRecordingDialog dialog(&host_, kModalDialog, trace_);
  QTimer::singleShot(0, [&] { QTest::keyClick(QtWidgetOf(dialog.ChildWithId(700)), Qt::Key_Return); });
  EXPECT_EQ(dialog.Execute(), IDOK);
  // The same object is executed a second time, so ending a dialog must leave it fit to be created
  // again. Any value given to EndDialog comes back, not just a button's id.
  QTimer::singleShot(0, [&] { dialog.EndDialog(42); });
  EXPECT_EQ(dialog.Execute(), 42);
}

TEST_F(DialogTest, AltF4ClosesAModalDialogAsItsCancel) {
  TRecordingDialog dialog(&host_, kModalDialog, trace_);
  QTimer::singleShot(0, [&] {
    QTest::keyClick(QtWidgetOf(TWindow::GetFocus()), Qt::Key_F4, Qt::AltModifier);
    // Without this way out a failing Alt+F4 would leave Execute waiting for ever. The 42 ends the
    // loop and makes the check on the result fail instead.
    if (!Contains(trace_, "command:2:0")) dialog.EndDialog(42);  // Alt+F4 did nothing
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_TRUE(Contains(trace_, "command:2:0"));
}

// The page hears the same cancel command as a modal dialog does, but has no modal loop to end and
// stays open and visible.
TEST_F(DialogTest, EscapeOnAPageLeavesItOpen) {
  auto* page = new TRecordingDialog(&host_, kPageDialog, trace_);
  ASSERT_TRUE(page->Create());
  host_.Show(SW_SHOW);
  page->ChildWithId(300)->SetFocus();
  QTest::keyClick(QtWidgetOf(page->ChildWithId(300)), Qt::Key_Escape);
  EXPECT_TRUE(Contains(trace_, "command:2:0"));
  EXPECT_TRUE(page->IsCreated());
  EXPECT_TRUE(page->IsWindowVisible());
}

// The page's default button lies above its top edge, there only to take
// Enter: Tab passes it by both ways.
TEST_F(DialogTest, TabPassesByAButtonPlacedOutsideTheDialogWhichStillTakesEnter) {
  auto* page = new TRecordingDialog(&host_, kPageDialog, trace_);
  ASSERT_TRUE(page->Create());
  host_.Show(SW_SHOW);
  TWindow* option = page->ChildWithId(300);
  option->SetFocus();
  // The focus has to come back to the option in both directions, since the button outside the
  // dialog is not a stop.
  for (auto [key, modifiers] : {std::pair(Qt::Key_Tab, Qt::NoModifier), std::pair(Qt::Key_Backtab, Qt::ShiftModifier)}) {
    QTest::keyClick(QtWidgetOf(TWindow::GetFocus()), key, modifiers);
    EXPECT_EQ(TWindow::GetFocus(), option);
  }
  QTest::keyClick(QtWidgetOf(option), Qt::Key_Return);
  EXPECT_TRUE(Contains(trace_, "command:105:0"));
}

TEST_F(DialogTest, APictureOfASampleDialogShowsItsSelectedLine) {
  auto* dialog = new TRecordingDialog(&host_, kSampleDialog, trace_);
  dialog->Attr.Style = kPageStyle;
  auto* list = new TListBox(dialog, 500);
  ASSERT_TRUE(dialog->Create());
  dialog->MoveWindow(0, 0, dialog->Attr.W, dialog->Attr.H);
  for (const char* s : {"Gamma", "alpha", "Beta"}) list->AddString(s);
  list->SetSelIndex(1);
  static_cast<TRadioButton*>(dialog->ChildWithId(205))->Check();
  static_cast<TCheckBox*>(dialog->ChildWithId(301))->Check();
  dialog->ChildWithId(700)->SetWindowText("Text");
  host_.Show(SW_SHOW);
  const std::string path = SaveScreenshot(*dialog, "sample_dialog");
  EXPECT_FALSE(path.empty());
  const QImage picture = RenderWindow(*dialog);
  const TRect window = dialog->GetWindowRect();
  EXPECT_EQ(picture.size(), QSize(window.Width(), window.Height()));
  // The selected line lies somewhere inside the list, in the highlight colour.
  const TRect r = list->GetWindowRect();
  const TColorRef highlight = GetSysColor(COLOR_HIGHLIGHT);
  int highlighted = 0;
  // The list's rectangle is in screen coordinates and the picture starts at the dialog's corner,
  // so the corner is subtracted to get picture positions.
  for (int y = r.top - window.top; y < r.bottom - window.top; ++y)
    for (int x = r.left - window.left; x < r.right - window.left; ++x) {
      const QRgb p = picture.pixel(x, y);
      // QRgb and TColorRef order their colour bytes differently, so the pixel is rebuilt with RGB
      // before the comparison.
      if (RGB(qRed(p), qGreen(p), qBlue(p)) == highlight) ++highlighted;
    }
  EXPECT_GT(highlighted, 0);
}

}  // namespace

namespace {

TEST_F(DialogTest, ClosingAModalDialogGivesTheFocusBackToTheControlThatHadIt) {
  auto* page = new TRecordingDialog(&host_, kPageDialog, trace_);
  ASSERT_TRUE(page->Create());
  host_.Show(SW_SHOW);
  TWindow* option = page->ChildWithId(300);
  option->SetFocus();
  ASSERT_EQ(TWindow::GetFocus(), option);

  TRecordingDialog dialog(&host_, kModalDialog, trace_);
  QTimer::singleShot(0, [&] {
    // Confirms that the modal dialog really took the focus; otherwise the check after Execute
    // would pass without anything having been given back.
    EXPECT_NE(TWindow::GetFocus(), option);
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(TWindow::GetFocus(), option);
}

}  // namespace

namespace {

// Adds a visible page whose radio group runs in the order 205, 203, 204, which is the order the
// arrow and Tab tests rely on.
class RadioKeysTest : public DialogTest {
 protected:
  void SetUp() override {
    // The host has to exist before a dialog can be created in it.
    DialogTest::SetUp();
    dialog_ = new TRecordingDialog(&host_, kSampleDialog, trace_);
    dialog_->Attr.Style = kPageStyle;
    ASSERT_TRUE(dialog_->Create());
    host_.Show(SW_SHOW);
  }

  TRadioButton* Radio(int id) { return static_cast<TRadioButton*>(dialog_->ChildWithId(id)); }
  // Puts the focus on id and presses key there.
  void Press(int id, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    dialog_->ChildWithId(id)->SetFocus();
    // Cleared after SetFocus, so that the trace holds only what the key caused.
    trace_.clear();
    QTest::keyClick(QtWidgetOf(dialog_->ChildWithId(id)), key, modifiers);
  }
  // Returns 0 when none is ticked and the button's id when exactly one is. Once a second is found
  // the result stays at -1, whatever the third holds.
  int Ticked() {
    int ticked = 0;
    for (int id : {205, 203, 204})
      if (Radio(id)->GetCheck() == BF_CHECKED) ticked = ticked ? -1 : id;
    return ticked;  // -1 when more than one is ticked
  }

  TRecordingDialog* dialog_ = nullptr;
};

TEST_F(RadioKeysTest, ArrowsMoveTheFocusRoundTheGroupAndClickTheButtonReached) {
  struct Case {
    int from;
    Qt::Key key;
    int to;
  };
  // Down and Right go forward, Up and Left go back, and both wrap between 204 and 205. Each case
  // starts where the one before ended, so the Check() below never leaves two buttons ticked.
  const Case cases[] = {
      {205, Qt::Key_Down, 203}, {203, Qt::Key_Right, 204}, {204, Qt::Key_Down, 205},
      {205, Qt::Key_Up, 204},   {204, Qt::Key_Left, 203},  {203, Qt::Key_Up, 205},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
    Radio(c.from)->Check();
    Press(c.from, c.key);
    EXPECT_EQ(TWindow::GetFocus(), Radio(c.to));
    EXPECT_EQ(Ticked(), c.to);
    EXPECT_EQ(trace_, (std::vector<std::string>{"command:" + std::to_string(c.to) + ":0"}));
  }
}

TEST_F(RadioKeysTest, ArrowsPassOverDisabledAndHiddenButtons) {
  Radio(205)->Check();
  // With 203 disabled, Down from 205 has to land on 204.
  Radio(203)->EnableWindow(false);
  Press(205, Qt::Key_Down);
  EXPECT_EQ(TWindow::GetFocus(), Radio(204));

  // The arrow has ticked 204, and Check() does not clear the rest of the group. Without this
  // Uncheck two buttons would be ticked and Ticked() would give -1.
  Radio(204)->Uncheck();
  Radio(204)->Show(SW_HIDE);
  Radio(205)->Check();
  Press(205, Qt::Key_Up);
  // No other button can take the focus: nothing moves and nothing is sent.
  EXPECT_EQ(TWindow::GetFocus(), Radio(205));
  EXPECT_EQ(Ticked(), 205);
  EXPECT_TRUE(trace_.empty());
}

TEST_F(RadioKeysTest, ArrowsLeaveCheckBoxesAndPushButtonsAndStillReachAnEdit) {
  for (int id : {300, 106}) {
    Press(id, Qt::Key_Down);
    EXPECT_EQ(TWindow::GetFocus(), dialog_->ChildWithId(id)) << id;
    Press(id, Qt::Key_Left);
    EXPECT_EQ(TWindow::GetFocus(), dialog_->ChildWithId(id)) << id;
    EXPECT_TRUE(trace_.empty()) << id;
  }
  EXPECT_EQ(static_cast<TCheckBox*>(dialog_->ChildWithId(300))->GetCheck(), BF_UNCHECKED);

  TWindow* edit = dialog_->ChildWithId(700);
  edit->SetFocus();
  QTest::keyClicks(QtWidgetOf(edit), "ac");
  // Left still belongs to the edit: it moves the caret between a and c, which is where the b goes.
  QTest::keyClick(QtWidgetOf(edit), Qt::Key_Left);
  QTest::keyClicks(QtWidgetOf(edit), "b");
  EXPECT_EQ(edit->GetText(), "abc");
}

TEST_F(RadioKeysTest, TabEntersAGroupAtItsTickedButtonAndLeavesItWhole) {
  // Unticked, the group is entered at its first or last stop.
  Press(700, Qt::Key_Tab);
  EXPECT_EQ(TWindow::GetFocus(), Radio(205));
  // Shift+Tab comes from the control after the group and so enters at its last button, 204, where
  // Tab entered at the first, 205.
  Press(300, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(TWindow::GetFocus(), Radio(204));

  // 203 is the middle button, so entering there from either side can only be due to its tick.
  Radio(203)->Check();
  Press(700, Qt::Key_Tab);
  EXPECT_EQ(TWindow::GetFocus(), Radio(203));
  // Tab goes straight to 300 and does not stop at 204, although that button follows 203 in the
  // group.
  Press(203, Qt::Key_Tab);
  EXPECT_EQ(TWindow::GetFocus(), dialog_->ChildWithId(300));
  Press(300, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(TWindow::GetFocus(), Radio(203));
  // Tab only moves the focus.
  EXPECT_TRUE(trace_.empty());
  Press(203, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(TWindow::GetFocus(), dialog_->ChildWithId(700));
  EXPECT_EQ(Ticked(), 203);
}

// A dialog whose procedure claims the colour message, and one whose window
// procedure answers it with a brush.
class TClaimingColourDialog : public TDialog {
 public:
  using TDialog::TDialog;
  // Returning true says only that the message was handled; it supplies no brush to paint with.
  bool DialogFunction(UINT msg, WPARAM w, LPARAM l) override {
    return msg == WM_CTLCOLORSTATIC || TDialog::DialogFunction(msg, w, l);
  }
};

class TBrushDialog : public TDialog {
 public:
  using TDialog::TDialog;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    // The answer is the address of the brush. brush_ is a member, so it remains valid while the
    // static paints with it.
    if (msg == WM_CTLCOLORSTATIC) return reinterpret_cast<LRESULT>(&brush_);
    return TDialog::WindowProc(msg, w, l);
  }

 private:
  TBrush brush_{RGB(255, 0, 0)};
};

QColor QtColorOf(TColorRef c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The colour just inside the top left corner of the right-aligned static 805.
QColor StaticBackground(TDialog& dialog) {
  // The whole page is pictured, because the static's background may come from what lies behind it;
  // its own point is mapped into the page.
  QWidget* page = QtWidgetOf(&dialog);
  const QImage image = page->grab().toImage();
  return image.pixelColor(QtWidgetOf(dialog.ChildWithId(805))->mapTo(page, QPoint(1, 1)));
}

TEST_F(DialogTest, AStaticPaintsWithABrushOnlyWhenItsParentAnswersOne) {
  auto* claiming = new TClaimingColourDialog(&host_, kSampleDialog, MutableModule());
  auto* brushing = new TBrushDialog(&host_, kSampleDialog, MutableModule());
  // The casts give both entries one type, which the braced list needs.
  for (TDialog* dialog : {static_cast<TDialog*>(claiming), static_cast<TDialog*>(brushing)}) {
    dialog->Attr.Style = kPageStyle;
    ASSERT_TRUE(dialog->Create());
  }
  host_.Show(SW_SHOW);
  // The claim must not leak out as a result of 1, which a static would take for the address of a
  // brush. It comes back as 0, and the static shows the button face colour.
  EXPECT_EQ(claiming->DefWindowProc(WM_CTLCOLORSTATIC, 0, 0), 0);
  EXPECT_EQ(StaticBackground(*claiming), QtColorOf(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(StaticBackground(*brushing), QColor(255, 0, 0));
}

}  // namespace

/*
 * Builds dialogs from templates under a real host window and drives them with key presses sent to
 * their Qt widgets. The dialogs write the commands they receive into a shared trace, which the
 * tests search for entries such as "command:106:0". Pages are created and stay open beside the
 * test, whereas modal dialogs block in Execute, so their input is queued on a timer beforehand.
 * Other tests cover the conversion of dialog units, the binding of objects to template items and
 * the return of the focus.
 */
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/list_box.h"
#include "platform/radio_button.h"
#include "platform/static.h"
#include "platform/window_impl.h"
#include "support/gui_environment.h"
#include "support/screenshot.h"

namespace {

using namespace core_test;

// Horizontal units are quarters of the base width and vertical ones eighths of the base height, so
// with 6 by 12 both scale by 1.5: 38 becomes 57 and 92 becomes 138.
TEST(DialogUnits, ConvertWithTheDialogFontsBaseUnits) {
  EXPECT_EQ(TDialog::GetBaseUnits(8), (TSize{6, 12}));
  EXPECT_EQ(GetDialogBaseUnits(), long(MAKELONG(6, 12)));
  // 123 * 12 / 8 = 184.5 rounds up, as MulDiv does.
  EXPECT_EQ(TDialog::MapDialogRect(TRect::FromSize(38, 92, 264, 123)), (TRect{57, 138, 57 + 396, 138 + 185}));
  // The left edge 1 gives 1.5 and rounds up to 2, the width 50 gives 75, hence the right edge 77.
  // Positions above the origin scale too: -30 becomes -45.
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
  void TearDown() override {
    // Destroyed here and not left to the destructor, since trace_ is declared after host_ and
    // would already be gone by then.
    host_.Destroy();
    ProcessPendingEvents();
  }

  TWindow host_{nullptr, "host"};
  std::vector<std::string> trace_;
};

TEST_F(DialogTest, BuildsChildrenInTemplateOrderBindingObjectsById) {
  auto* dialog = new TRecordingDialog(&host_, kSampleDialog, trace_);
  // The style must be replaced before Create, which builds the window from it.
  dialog->Attr.Style = kPageStyle;
  // Objects made before Create with the id of a template item are bound to that item, and no
  // second control is made for it. The list and the edit are created here in an order of their
  // own, yet the children must follow the template.
  auto* list = new TListBox(dialog, 500);
  auto* edit = new TEdit(dialog, 700, 5);
  ASSERT_TRUE(dialog->Create());

  // An assertion, because the loop below indexes kSampleItems by the number of children.
  ASSERT_EQ(dialog->NumChildren(), int(std::size(kSampleItems)));
  int i = 0;
  for (TWindow* c = dialog->GetFirstChild(); c; c = c->Next(), ++i) {
    EXPECT_EQ(c->GetId(), kSampleItems[i].id);
    EXPECT_TRUE(c->IsCreated());
  }
  EXPECT_EQ(dialog->ChildWithId(500), list);
  EXPECT_EQ(dialog->ChildWithId(700), edit);
  // No object was supplied for 203, so Create chose the class from the template.
  EXPECT_NE(dynamic_cast<TRadioButton*>(dialog->ChildWithId(203)), nullptr);
  // Template placement in pixels: 50,6 dialog units.
  const TRect r = edit->GetWindowRect();
  // ClientToScreen turns the point into the screen position of the client corner; subtracting it
  // leaves client coordinates: 50 * 6 / 4 = 75 and 6 * 12 / 8 = 9.
  TPoint origin{0, 0};
  dialog->ClientToScreen(origin);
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
  // The key goes to the edit, but the command carries 106, the dialog's default id.
  QTest::keyClick(QtWidgetOf(edit), Qt::Key_Return);
  EXPECT_TRUE(Contains(trace_, "command:106:0"));

  // A push button with the focus takes Enter itself.
  trace_.clear();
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
  QTest::keyClick(QtWidgetOf(check), Qt::Key_Space);
  EXPECT_TRUE(Contains(trace_, "command:300:0"));
  EXPECT_EQ(static_cast<TCheckBox*>(check)->GetCheck(), BF_CHECKED);
}

TEST_F(DialogTest, EscapeCancelsAModalDialog) {
  TRecordingDialog dialog(&host_, kModalDialog, trace_);
  // Execute returns only when the dialog ends, so the key press has to be queued first and runs
  // inside the dialog's own event loop. The captured references stay valid because that happens
  // before Execute returns.
  QTimer::singleShot(0, [&] {
    TWindow* edit = dialog.ChildWithId(700);
    QTest::keyClick(QtWidgetOf(edit), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_FALSE(dialog.IsCreated());
  EXPECT_TRUE(Contains(trace_, "command:2:0"));
}

TEST_F(DialogTest, AModalDialogReturnsTheValueItEndsWith) {
  TRecordingDialog dialog(&host_, kModalDialog, trace_);
  QTimer::singleShot(0, [&] { QTest::keyClick(QtWidgetOf(dialog.ChildWithId(700)), Qt::Key_Return); });
  EXPECT_EQ(dialog.Execute(), IDOK);
  // Queued only after the first Execute has returned; any earlier and it would end the first run.
  // The same object can be executed again, and 42 comes back unchanged.
  QTimer::singleShot(0, [&] { dialog.EndDialog(42); });
  EXPECT_EQ(dialog.Execute(), 42);
}

TEST_F(DialogTest, EscapeOnAPageLeavesItOpen) {
  auto* page = new TRecordingDialog(&host_, kPageDialog, trace_);
  ASSERT_TRUE(page->Create());
  host_.Show(SW_SHOW);
  page->ChildWithId(300)->SetFocus();
  QTest::keyClick(QtWidgetOf(page->ChildWithId(300)), Qt::Key_Escape);
  // Escape sends the cancel command as in a modal dialog, but here it does not close the window.
  EXPECT_TRUE(Contains(trace_, "command:2:0"));
  EXPECT_TRUE(page->IsCreated());
  EXPECT_TRUE(page->IsWindowVisible());
}

TEST_F(DialogTest, SampleDialogScreenshot) {
  auto* dialog = new TRecordingDialog(&host_, kSampleDialog, trace_);
  dialog->Attr.Style = kPageStyle;
  auto* list = new TListBox(dialog, 500);
  ASSERT_TRUE(dialog->Create());
  dialog->MoveWindow(0, 0, dialog->Attr.W, dialog->Attr.H);
  for (const char* s : {"Gamma", "alpha", "Beta"}) list->AddString(s);
  list->SetSelIndex(1);
  // Controls without an object of their own are reached by id, which works only once Create has
  // made them.
  static_cast<TRadioButton*>(dialog->ChildWithId(205))->Check();
  static_cast<TCheckBox*>(dialog->ChildWithId(301))->Check();
  dialog->ChildWithId(700)->SetWindowText("Text");
  host_.Show(SW_SHOW);
  const std::string path = SaveScreenshot(*dialog, "sample_dialog");
  EXPECT_FALSE(path.empty());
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
    // Proves that the focus really moved into the dialog; otherwise the final check would hold
    // even if nothing were restored.
    EXPECT_NE(TWindow::GetFocus(), option);
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(TWindow::GetFocus(), option);
}

}  // namespace

/*
 * Drives edits, list boxes, radio buttons and statics with keys and clicks on their Qt widgets,
 * and reads the outcome back through the controls' own calls. The fixture puts one sample dialog
 * into a host window, and that dialog writes what it is told into a shared trace as
 * "command:id:code". The trace is how a test tells a user's action, which a list reports, from the
 * program's own change, which it does not; an edit reports both. Tests that need another style,
 * parent or window procedure create further controls in the same host.
 */
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QImage>
#include <QListView>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

#include "support/core_fixture.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/owner_draw.h"
#include "platform/gdi/dc.h"
#include "platform/controls/radio_button.h"
#include "platform/controls/static.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/keyboard.h"
#include "platform/window/window_bridge.h"
#include "support/gui_environment.h"
#include "support/screenshot.h"
#include "support/user_input.h"

namespace {

using namespace core_test;

// The pointers refer to windows created under host_, and the fixture never deletes them itself.
// TearDown destroys the host while trace_ still exists, as the dialogs write into it.
class ControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.Attr.Style = WS_POPUP | WS_VISIBLE;
    host_.Attr.W = 600;
    host_.Attr.H = 400;
    ASSERT_TRUE(host_.Create());
    dialog_ = new TRecordingDialog(&host_, kSampleDialog, trace_);
    dialog_->Attr.Style = kPageStyle;
    // The edit and the list are made before the dialog is created, so that they stand for controls
    // 700 and 500 of its template. The 5 is the text limit that the edit tests count on.
    edit_ = new TEdit(dialog_, 700, 5);
    list_ = new TListBox(dialog_, 500);
    ASSERT_TRUE(dialog_->Create());
    host_.Show(SW_SHOW);
    // Creating and showing the dialog may leave entries behind. Dropping them lets a test compare
    // the whole trace with what it caused itself.
    trace_.clear();
  }
  void TearDown() override {
    host_.Destroy();
    // Runs what the destruction left in the event queue, so that it does not reach into the next
    // test.
    ProcessPendingEvents();
  }

  TWindow host_{nullptr, "host"};
  std::vector<std::string> trace_;
  TRecordingDialog* dialog_ = nullptr;
  TEdit* edit_ = nullptr;
  TListBox* list_ = nullptr;
};

TEST_F(ControlsTest, EditReportsEveryChangeTheProgramsOwnIncluded) {
  // The code 768 is EN_CHANGE. The trace is not cleared between the two calls, so the size of 2
  // shows that setting the same text again is reported as well.
  edit_->SetText("abc");
  EXPECT_EQ(trace_, (std::vector<std::string>{"command:700:768"}));
  edit_->SetText("abc");
  EXPECT_EQ(trace_.size(), 2u);
}

TEST_F(ControlsTest, EditRefusesTypingBeyondItsLimitAndCharactersOutsideWindows1252) {
  edit_->SetFocus();
  QWidget* w = QtWidgetOf(edit_);
  QTest::keyClicks(w, "abcdefg");
  EXPECT_EQ(edit_->GetText(), "abcde");
  edit_->SetText("");
  // The characters travel as the text of hand-made key events, since they are not keys of a plain
  // keyboard.
  for (const char* utf8 : {"\xc3\xa9", "\xe2\x82\xac", "\xe4\xb8\xad"}) {  // é, € and a CJK ideograph
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(utf8));
    QApplication::sendEvent(w, &press);
  }
  // The text comes back as Windows-1252 bytes, E9 for é and 80 for the euro sign. The ideograph
  // has no place in that code page and adds nothing.
  EXPECT_EQ(edit_->GetText(), "\xe9\x80");
}

TEST_F(ControlsTest, TheLimitBindsTheUserNotTheProgramsOwnText) {
  // A value from the settings file longer than the limit is shown whole, so
  // that the page reading it back on EN_CHANGE keeps it whole.
  edit_->SetText("abcdefgh");
  EXPECT_EQ(edit_->GetText(), "abcdefgh");
  edit_->SetFocus();
  QWidget* w = QtWidgetOf(edit_);
  QTest::keyClick(w, Qt::Key_End);
  QTest::keyClicks(w, "x");
  EXPECT_EQ(edit_->GetText(), "abcdefgh");
  // Being over the limit blocks only what adds text: from eight characters, with a limit of 5,
  // deleting still works and leaves seven.
  QTest::keyClick(w, Qt::Key_Backspace);
  EXPECT_EQ(edit_->GetText(), "abcdefg");
  // Seven characters are left, so a limit of 9 lets x and y in and refuses z.
  edit_->SetTextLimit(9);
  QTest::keyClicks(w, "xyz");
  EXPECT_EQ(edit_->GetText(), "abcdefgxy");
  // Even with the whole text selected and about to be replaced, ten characters exceed 9. Insert is
  // held to the limit as typing is, and a refusal leaves the selected text in place.
  edit_->SetSelection(0, -1);
  edit_->Insert("0123456789");
  EXPECT_EQ(edit_->GetText(), "abcdefgxy");
}

TEST_F(ControlsTest, RefusedCharactersAreNeverAddedByTheUserButTheProgramsTextKeepsThem) {
  // Zero means no limit, not an edit that takes nothing: the typing below is accepted.
  edit_->SetTextLimit(0);
  edit_->SetRefusedCharacters(",;");
  edit_->SetFocus();
  QWidget* w = QtWidgetOf(edit_);
  // Typed keys are judged one by one, so the letters between the refused characters still arrive.
  QTest::keyClicks(w, "a,b;c");
  EXPECT_EQ(edit_->GetText(), "abc");
  QApplication::clipboard()->setText(QStringLiteral("x,y"));
  QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_->GetText(), "abc") << "a paste that adds a refused character is refused whole";
  QApplication::clipboard()->setText(QStringLiteral("xy"));
  QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_->GetText(), "abcxy");
  // Insert obeys the refusal like the user's typing; SetText below does not.
  edit_->Insert(",");
  EXPECT_EQ(edit_->GetText(), "abcxy");

  edit_->SetText("p,q");
  EXPECT_EQ(edit_->GetText(), "p,q");
  QTest::keyClick(w, Qt::Key_End);
  QTest::keyClicks(w, "r");
  EXPECT_EQ(edit_->GetText(), "p,qr") << "a refused character already there does not block other typing";
  // The cursor goes before the p, and two deletions take the p and the comma: a refused character
  // can be removed by the user though not added.
  QTest::keyClick(w, Qt::Key_Home);
  QTest::keyClick(w, Qt::Key_Delete);
  QTest::keyClick(w, Qt::Key_Delete);
  EXPECT_EQ(edit_->GetText(), "qr");

  edit_->SetRefusedCharacters("");
  QTest::keyClicks(w, ",");
  EXPECT_EQ(edit_->GetText(), ",qr");
}

TEST_F(ControlsTest, RefusedCharactersSetBeforeCreationHold) {
  auto* edit = new TEdit(&host_, 9, "", 0, 0, 80, 20);
  // There is no widget yet at this point, so the control has to keep the setting and apply it when
  // it is created.
  edit->SetRefusedCharacters(",");
  ASSERT_TRUE(edit->Create());
  edit->SetFocus();
  QTest::keyClicks(QtWidgetOf(edit), "1,2");
  EXPECT_EQ(edit->GetText(), "12");
}

TEST_F(ControlsTest, InsertTurnsOvertypeForEveryEditAndTypingThenReplaces) {
  edit_->SetText("abcd");
  edit_->SetFocus();
  QWidget* w = QtWidgetOf(edit_);
  QTest::keyClick(w, Qt::Key_Home);
  // The toggle belongs to the keyboard and not to this edit, so it would outlast the test. This
  // checks that it starts off, and the second Insert key further down switches it off again for
  // the tests that follow.
  ASSERT_EQ(GetKeyToggle(VK_INSERT), false);
  QTest::keyClick(w, Qt::Key_Insert);
  EXPECT_EQ(GetKeyToggle(VK_INSERT), true);
  // The low bit of the key state is the toggle, apart from whether the key is held down.
  EXPECT_EQ(GetKeyState(VK_INSERT) & 1, 1);
  QTest::keyClicks(w, "XY");
  EXPECT_EQ(edit_->GetText(), "XYcd");
  // The cursor stands after XY: 1 and 2 replace c and d, 3 is appended as the fifth character, and
  // 4 is refused.
  QTest::keyClicks(w, "1234");
  EXPECT_EQ(edit_->GetText(), "XY123") << "past the end it appends, within the limit of 5";
  edit_->SetSelection(0, 2);
  QTest::keyClicks(w, "z");
  EXPECT_EQ(edit_->GetText(), "z123") << "a selection is replaced whole, as ever";
  QTest::keyClick(w, Qt::Key_Insert);
  EXPECT_EQ(GetKeyToggle(VK_INSERT), false);
  QTest::keyClick(w, Qt::Key_Home);
  QTest::keyClicks(w, "a");
  EXPECT_EQ(edit_->GetText(), "az123");
}

TEST_F(ControlsTest, EditSelectionAndInsert) {
  edit_->SetText("abcd");
  // The end is exclusive, so 1 to 3 covers "bc". Insert puts X in its place and leaves an empty
  // selection behind it, at 2.
  edit_->SetSelection(1, 3);
  int start = -1, end = -1;
  edit_->GetSelection(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  edit_->Insert("X");
  EXPECT_EQ(edit_->GetText(), "aXd");
  edit_->GetSelection(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 2);
}

TEST_F(ControlsTest, ADisabledEditShowsTheButtonFaceBehindGreyText) {
  edit_->SetText("C:\\VELMORA\\MACROS");
  // Inside the frame, below the text.
  const QWidget* widget = QtWidgetOf(edit_);
  // The point is mapped to the dialog because the whole dialog is rendered, not the edit alone.
  const QPoint inside = widget->mapTo(QtWidgetOf(dialog_), QPoint(widget->width() - 4, widget->height() - 3));
  // Renders afresh on each call, so the same lambda reads the colour before and after the edit is
  // disabled.
  const auto pixelInEdit = [&] { return RenderWindow(*dialog_).pixelColor(inside); };
  EXPECT_EQ(pixelInEdit(), QtColorOf(GetSysColor(COLOR_WINDOW)));
  edit_->EnableWindow(false);
  EXPECT_EQ(pixelInEdit(), QtColorOf(GetSysColor(COLOR_BTNFACE)));
  SaveScreenshot(*dialog_, "disabled_edit");
  edit_->EnableWindow(true);
  EXPECT_EQ(pixelInEdit(), QtColorOf(GetSysColor(COLOR_WINDOW)));
}

TEST_F(ControlsTest, SortedListIgnoresLetterCaseAndFindsExactStrings) {
  for (const char* s : {"delta", "Bravo", "alpha", "Charlie"}) list_->AddString(s);
  // AddString returns the place the string was sorted to: "bravo2" comes after alpha and Bravo,
  // hence 2.
  EXPECT_EQ(list_->AddString("bravo2"), 2);
  const char* expected[] = {"alpha", "Bravo", "bravo2", "Charlie", "delta"};
  ASSERT_EQ(list_->GetCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list_->GetString(i), expected[i]);

  // The search begins after the given index, so -1 begins at the first line. Letter case is
  // ignored, but the whole string has to match, which is why "brav" finds nothing.
  EXPECT_EQ(list_->FindExactString("CHARLIE", -1), 3);
  EXPECT_EQ(list_->FindExactString("bravo", -1), 1);
  EXPECT_EQ(list_->FindExactString("brav", -1), LB_ERR);
  EXPECT_EQ(list_->FindExactString("alpha", 0), 0);  // wraps around
  EXPECT_EQ(list_->FindExactString("alpha", 4), 0);
  EXPECT_EQ(list_->FindExactString("zulu", -1), LB_ERR);
}

// The program's order places new strings by their bytes, not the toolkit's
// folding: here the longer string first, and a tie after the strings alike.
TEST_F(ControlsTest, ASortedListTakesTheOrderTheProgramGives) {
  // A negative result puts a first. The sizes are cast to int because the difference of two
  // unsigned sizes cannot go below zero.
  list_->SetSortOrder([](std::string_view a, std::string_view b) { return int(b.size()) - int(a.size()); });
  // The first byte and "ccc" are separate literals because c is a hex digit, and written together
  // they would be read as one long escape. "dd" is as long as "bb" and so goes after it.
  for (const char* s : {"bb", "a", "\x80" "ccc", "dd"}) list_->AddString(s);
  const char* expected[] = {"\x80" "ccc", "bb", "dd", "a"};
  ASSERT_EQ(list_->GetCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list_->GetString(i), expected[i]);
}

// Strings added at once keep the order given even in a sorted list, as
// appended strings do, and their bytes.
TEST_F(ControlsTest, StringsAddedAtOnceFollowInTheirOrder) {
  list_->AddString("delta");
  // The result is the index of the first string added, 1 after "delta". With nothing to add it is
  // the place the next string would take, here 4.
  EXPECT_EQ(list_->AddStrings({"charlie", "\x80 euro", "alpha"}), 1);
  EXPECT_EQ(list_->AddStrings({}), 4);
  const char* expected[] = {"delta", "charlie", "\x80 euro", "alpha"};
  ASSERT_EQ(list_->GetCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list_->GetString(i), expected[i]);
  EXPECT_EQ(list_->GetSelIndex(), -1);
  EXPECT_TRUE(trace_.empty()) << "the program's own change notified";
}

TEST_F(ControlsTest, ListItemDataAndBadIndexes) {
  list_->AddString("one");
  // Success gives 0, and LB_ERR stands for an index outside the list, be it negative or equal to
  // the count.
  EXPECT_EQ(list_->SetItemData(0, 77), 0);
  EXPECT_EQ(list_->GetItemData(0), 77);
  EXPECT_EQ(list_->GetItemData(1), LB_ERR);
  EXPECT_EQ(list_->SetItemData(-1, 1), LB_ERR);
  // The size includes the ending zero, so three bytes hold "on", and the result counts the two
  // characters copied.
  char small[3];
  EXPECT_EQ(list_->GetString(small, 0, sizeof small), 2);
  EXPECT_STREQ(small, "on");
  EXPECT_EQ(list_->GetString(small, 5, sizeof small), LB_ERR);
  // DeleteString returns the number of lines left, not the index it removed.
  EXPECT_EQ(list_->DeleteString(0), 0);
}

TEST_F(ControlsTest, OnlyTheUsersSelectionNotifies) {
  for (const char* s : {"a", "b", "c"}) list_->AddString(s);
  list_->SetSelIndex(1);
  EXPECT_EQ(list_->GetSelIndex(), 1);
  // Code 1 is LBN_SELCHANGE and code 2, further down, LBN_DBLCLK.
  EXPECT_FALSE(Contains(trace_, "command:500:1"));

  auto* widget = static_cast<QListView*>(QtWidgetOf(list_));
  const QRect third = widget->visualRect(widget->model()->index(2, 0));
  // The click goes to the viewport, as that is where a Qt item view takes the mouse and what
  // visualRect's coordinates refer to.
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_EQ(list_->GetSelIndex(), 2);
  EXPECT_TRUE(Contains(trace_, "command:500:1"));

  trace_.clear();
  QTest::keyClick(widget, Qt::Key_Up);
  EXPECT_EQ(list_->GetSelIndex(), 1);
  EXPECT_EQ(trace_, (std::vector<std::string>{"command:500:1"}));

  trace_.clear();
  // The selection moves back from the second line to the third as well, so the trace may hold more
  // than the double click and is only searched for it.
  QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_TRUE(Contains(trace_, "command:500:2"));
}

TEST_F(ControlsTest, ClickingTheLineTheFocusMadeCurrentNotifies) {
  // Gaining the focus makes the first line the toolkit's current row
  // without selecting it; the click that selects it is a selection change.
  for (const char* s : {"a", "b", "c"}) list_->AddString(s);
  list_->SetFocus();
  EXPECT_EQ(list_->GetSelIndex(), -1);
  // Cleared after the focus has been set, so that the trace shows what the click alone reports.
  trace_.clear();
  auto* widget = static_cast<QListView*>(QtWidgetOf(list_));
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualRect(widget->model()->index(0, 0)).center());
  EXPECT_EQ(list_->GetSelIndex(), 0);
  EXPECT_EQ(trace_, (std::vector<std::string>{"command:500:1"}));
}

// Keys in a list, from no selection and from a selection, delivered to the
// window as the keyboard gives them: the line they select and whether the
// parent heard it as it hears a click.
TEST_F(ControlsTest, ListKeysSelectAndNotifyWithOrWithoutASelection) {
  const char* lines[] = {"apple", "avocado", "banana", "cherry", "cranberry", "date", "elder", "fig"};
  struct TCase {
    Qt::Key key;
    int from;
    int selected;
  };
  // With no selection, Down, Up and both page keys choose the first line, and only End goes to the
  // last. A letter looks for the next line that begins with it and wraps round: C goes from cherry
  // at 3 to cranberry at 4, and from 4 back to 3. Z matches no line and leaves the selection
  // alone.
  const TCase cases[] = {
      {Qt::Key_Down, -1, 0},     {Qt::Key_Up, -1, 0},       {Qt::Key_Home, -1, 0},  {Qt::Key_End, -1, 7},
      {Qt::Key_PageDown, -1, 0}, {Qt::Key_PageUp, -1, 0},   {Qt::Key_C, -1, 3},     {Qt::Key_Down, 3, 4},
      {Qt::Key_Up, 3, 2},        {Qt::Key_Home, 3, 0},      {Qt::Key_End, 3, 7},    {Qt::Key_PageUp, 1, 0},
      {Qt::Key_PageDown, 6, 7},  {Qt::Key_C, 3, 4},         {Qt::Key_C, 4, 3},      {Qt::Key_A, 7, 0},
      {Qt::Key_Down, 7, 7},      {Qt::Key_Up, 0, 0},        {Qt::Key_Z, 2, 2},
  };
  for (const char* line : lines) list_->AddString(line);
  QWindow* window = QtWidgetOf(&host_)->windowHandle();
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << QKeySequence(c.key).toString().toStdString() << " from line "
                                    << c.from);
    list_->SetSelIndex(c.from);
    list_->SetFocus();
    trace_.clear();
    UserKey(window, c.key);
    EXPECT_EQ(list_->GetSelIndex(), c.selected);
    // The expected trace follows from the table: a key that leaves the selection where it was,
    // such as Down on the last line, must not notify.
    const bool changed = c.selected != c.from;
    EXPECT_EQ(trace_, changed ? std::vector<std::string>{"command:500:1"} : std::vector<std::string>{});
  }
}

TEST_F(ControlsTest, PageDownSelectsTheLastLineShownAndPageUpComesBack) {
  // Twelve lines are more than the list can show at once, which the check on the line after the
  // bottom one confirms.
  for (const char* line : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}) list_->AddString(line);
  auto* widget = static_cast<QListView*>(QtWidgetOf(list_));
  list_->SetSelIndex(0);
  list_->SetFocus();
  QWindow* window = QtWidgetOf(&host_)->windowHandle();
  UserKey(window, Qt::Key_PageDown);
  const int bottom = list_->GetSelIndex();
  ASSERT_GT(bottom, 0);
  const QRect shown = widget->viewport()->rect();
  EXPECT_TRUE(shown.contains(widget->visualRect(widget->model()->index(bottom, 0))));
  EXPECT_FALSE(shown.contains(widget->visualRect(widget->model()->index(bottom + 1, 0))));
  UserKey(window, Qt::Key_PageUp);
  EXPECT_EQ(list_->GetSelIndex(), 0);
}

// A dialog that answers a double click in its list as the Application Table
// page does: it replaces the line and selects the new one.
class TRelistingDialog : public TRecordingDialog {
 public:
  using TRecordingDialog::TRecordingDialog;
  // The base class runs first, so the notification is in the trace before the list changes. The
  // selected index is read before its line is deleted, and the new line is selected by the index
  // AddString returns, because sorting decides its place.
  bool DialogFunction(UINT msg, WPARAM w, LPARAM l) override {
    const bool result = TRecordingDialog::DialogFunction(msg, w, l);
    if (msg == WM_COMMAND && LOWORD(w) == 500 && HIWORD(w) == LBN_DBLCLK) {
      auto* list = static_cast<TListBox*>(ChildWithId(500));
      list->DeleteString(list->GetSelIndex());
      list->SetSelIndex(list->AddString("0"));
    }
    return result;
  }
};

TEST_F(ControlsTest, TheProgramsChangesDuringTheUsersActionDoNotNotify) {
  auto* dialog = new TRelistingDialog(&host_, kSampleDialog, trace_);
  auto* list = new TListBox(dialog, 500);
  ASSERT_TRUE(dialog->Create());
  for (const char* s : {"a", "b", "c"}) list->AddString(s);
  auto* widget = static_cast<QListView*>(QtWidgetOf(list));
  // This is a fixed point, not a line. Once the double click has replaced "b" by "0", the list
  // reads 0, a, c, and the same point lies on "a".
  const QPoint second = widget->visualRect(widget->model()->index(1, 0)).center();
  trace_.clear();
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, second);
  QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, second);
  // The click selects "b" and reports 1. The double click finds it selected already and reports
  // only 2, and the deletion and new selection made in answer add nothing.
  EXPECT_EQ(trace_, (std::vector<std::string>{"command:500:1", "command:500:2"}));
  EXPECT_EQ(list->GetString(list->GetSelIndex()), "0");

  // The user's next choice is measured against the program's selection.
  trace_.clear();
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(list->GetString(list->GetSelIndex()), "a");
  EXPECT_EQ(trace_, (std::vector<std::string>{"command:500:1"}));
}

TEST_F(ControlsTest, ClickingARadioClearsItsGroupButSetCheckDoesNot) {
  auto radio = [&](int id) { return static_cast<TRadioButton*>(dialog_->ChildWithId(id)); };
  // Ticking two buttons of one group is a state that only the program can bring about. The click
  // further down has to clear both, not just the one ticked last.
  radio(205)->Check();
  radio(203)->Check();
  EXPECT_EQ(radio(205)->GetCheck(), BF_CHECKED);  // the program's SetCheck leaves the others

  QTest::mouseClick(QtWidgetOf(radio(204)), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(radio(204)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(radio(205)->GetCheck(), BF_UNCHECKED);
  EXPECT_EQ(radio(203)->GetCheck(), BF_UNCHECKED);
  EXPECT_TRUE(Contains(trace_, "command:204:0"));
  // A second click keeps it ticked.
  QTest::mouseClick(QtWidgetOf(radio(204)), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(radio(204)->GetCheck(), BF_CHECKED);
}

TEST_F(ControlsTest, AnEditsProcedureCanSwallowKeys) {
  struct Swallowing : TEdit {
    using TEdit::TEdit;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
      // Returning without calling TEdit keeps the x from ever reaching the text, while other
      // characters take the usual way.
      if (msg == WM_CHAR && w == 'x') return 0;
      return TEdit::WindowProc(msg, w, l);
    }
  };
  auto* edit = new Swallowing(&host_, 9, "", 0, 0, 80, 20);
  ASSERT_TRUE(edit->Create());
  edit->SetFocus();
  QTest::keyClicks(QtWidgetOf(edit), "axb");
  EXPECT_EQ(edit->GetText(), "ab");
}

TEST_F(ControlsTest, ABorderlessEditAsWideAsItsTextAndTwoPixelsShowsItWholeFromItsLeftEdge) {
  auto* edit = new TEdit(&host_, 9, "", 20, 20, 2, 17);
  // The border is removed before creation, so it takes none of the two spare pixels.
  edit->Attr.Style &= ~WS_BORDER;
  edit->SetBkgndColor(RGB(192, 192, 192));
  EXPECT_EQ(edit->GetTextExtent("Wide text").cx, 0) << "no window, no font to measure in";
  ASSERT_TRUE(edit->Create());
  edit->SetText("Wide text");
  const TSize extent = edit->GetTextExtent("Wide text");
  ASSERT_GT(extent.cx, 20);
  EXPECT_EQ(extent.cx, edit->GetTextExtent("Wide").cx + edit->GetTextExtent(" text").cx)
      << "the extent of a text is the sum of its parts";
  // The text was set while the edit was 2 pixels wide and may have been scrolled. Widening it and
  // putting the cursor at the start must bring the first letter back into view.
  edit->MoveWindow(20, 20, 2 + extent.cx, 17);
  edit->SetSelection(0, 0);
  const QImage image = QtWidgetOf(edit)->grab().toImage();
  // A column has ink when one of its pixels is darker than 96, half the grey of 192 behind the
  // text.
  auto inkIn = [&](int x) {
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 96) return true;
    return false;
  };
  EXPECT_TRUE(inkIn(0) || inkIn(1)) << "the W starts at the left edge";
  int last = 0;
  for (int x = 0; x < image.width(); ++x)
    if (inkIn(x)) last = x;
  // For a text 50 pixels wide, ink must reach column 47 or beyond.
  EXPECT_GE(last, extent.cx - 3) << "the final t is shown, not scrolled away";
}

TEST_F(ControlsTest, APopupStaticIsAWindowOfItsOwnInScreenCoordinates) {
  auto* popup = new TStatic(dialog_, 702, "popup", 300, 250, 52, 15);
  // The styles are exchanged before Create, since they decide whether the widget becomes a child
  // or a window of its own.
  popup->Attr.Style = (popup->Attr.Style & ~WS_CHILD) | WS_POPUP;
  ASSERT_TRUE(popup->Create());
  QWidget* widget = QtWidgetOf(popup);
  EXPECT_TRUE(widget->isWindow());
  EXPECT_EQ(widget->window(), widget);
  EXPECT_EQ(widget->parentWidget(), QtWidgetOf(&host_)) << "owned by the dialog's top-level window";
  EXPECT_EQ(popup->GetWindowRect(), TRect::FromSize(300, 250, 52, 15));

  // The template's own style stands for a control it creates.
  auto* bound = new TStatic(dialog_, 703);
  bound->Attr.Style = (bound->Attr.Style & ~WS_CHILD) | WS_POPUP;
  auto* page = new TRecordingDialog(&host_, kSampleDialog, trace_);
  // The static joins the page before the page is created, so the template makes control 703, and
  // the popup style set on the object must not turn it into a window.
  ASSERT_TRUE(bound->SetParent(page));
  page->Attr.Style = kPageStyle;
  ASSERT_TRUE(page->Create());
  EXPECT_FALSE(QtWidgetOf(bound)->isWindow());
}

TEST_F(ControlsTest, AnOwnerDrawnListAsksItsLineHeightOnceAndHasItsParentDrawEachLine) {
  // The parent answers for the list of id 501: lines 21 pixels high, each
  // filled in a colour of its own and its state noted.
  struct Parent : TWindow {
    using TWindow::TWindow;
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
      if (msg == WM_MEASUREITEM) {
        // The message carries the address of the item structure in l. The height written there is
        // the parent's answer, and returning 1 marks the message as handled.
        auto* item = reinterpret_cast<TMeasureItemStruct*>(l);
        ++measured;
        askedType = item->CtlType;
        item->itemHeight = 21;
        return 1;
      }
      if (msg == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const TDrawItemStruct*>(l);
        drawn.push_back(item->itemID);
        if (item->itemState & ODS_SELECTED) selectedDrawn = int(item->itemID);
        // The green part is ten times the line's index, so a pixel tells which line was drawn
        // there.
        item->hDC->FillSolidRect(item->rcItem, RGB(0, 10 * item->itemID, 200));
        return 1;
      }
      return TWindow::WindowProc(msg, w, l);
    }
    int measured = 0;
    unsigned askedType = 0;
    std::vector<unsigned> drawn;
    int selectedDrawn = -1;
  };
  auto* parent = new Parent(&host_);
  parent->Attr.W = 300;
  parent->Attr.H = 200;
  auto* list = new TListBox(parent, 501, 0, 0, 200, 150);
  // The style is replaced whole and has no LBS_SORT, so the lines keep the order in which they are
  // added. LBS_HASSTRINGS makes the list hold their texts although the parent draws them.
  list->Attr.Style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
  ASSERT_TRUE(parent->Create());
  for (const char* line : {"+ added", "- removed", "  kept"}) list->AddString(line);
  list->SetSelIndex(1);
  EXPECT_EQ(parent->measured, 1);
  EXPECT_EQ(parent->askedType, ODT_LISTBOX);
  EXPECT_EQ(list->GetItemHeight(), 21);

  auto* widget = static_cast<QListView*>(QtWidgetOf(list));
  // Grabbing the viewport makes the list paint, and so ask its parent to draw. What the parent
  // noted is therefore checked only after this.
  const QImage image = widget->viewport()->grab().toImage();
  EXPECT_EQ(widget->visualRect(widget->model()->index(2, 0)).height(), 21);
  // The point lies at a height of 47, five pixels into the third line, whose index 2 gives a green
  // of 20.
  EXPECT_EQ(image.pixelColor(5, 21 * 2 + 5), QColor(0, 20, 200)) << "the parent drew the third line";
  EXPECT_EQ(parent->selectedDrawn, 1);
  EXPECT_NE(std::find(parent->drawn.begin(), parent->drawn.end(), 2u), parent->drawn.end());
  EXPECT_EQ(list->GetString(0), "+ added") << "the strings stay the lines' texts";
  EXPECT_EQ(widget->model()->index(0, 0).data().toString(), QString("+ added")) << "as a screen reader reads them";
}

}  // namespace

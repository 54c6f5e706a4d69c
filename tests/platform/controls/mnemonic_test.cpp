// Mnemonics and the focus frame, driven by keys that go through the
// toolkit's own delivery to the window (shortcut matching included), as a
// user's keys do.
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/controls/check_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/radio_button.h"
#include "platform/window/window_bridge.h"
#include "support/core_fixture.h"
#include "support/gui_environment.h"
#include "support/screenshot.h"
#include "support/user_input.h"

namespace {

using namespace core_test;

// A top-level window that records the menu keys its children hand it.
class TRecordingHost : public TWindow {
 public:
  explicit TRecordingHost(std::vector<std::string>& trace) : TWindow(nullptr, "host"), trace_(trace) {
    Attr.Style = WS_POPUP | WS_VISIBLE;
    Attr.W = 700;
    Attr.H = 400;
  }
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_SYSCOMMAND && w == SC_KEYMENU) trace_.push_back(std::string("keymenu:") + char(l));
    return TWindow::WindowProc(msg, w, l);
  }

 private:
  std::vector<std::string>& trace_;
};

class MnemonicTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Create());
    dialog_ = MakePage(0);
    host_.Show(SW_SHOW);
    ProcessPendingEvents();
  }
  void TearDown() override {
    host_.Destroy();
    ProcessPendingEvents();
  }

  TRecordingDialog* MakePage(int x) {
    auto* page = new TRecordingDialog(&host_, kSampleDialog, trace_);
    page->Attr.Style = kPageStyle;
    EXPECT_TRUE(page->Create());
    page->MoveWindow(x, 0, page->Attr.W, page->Attr.H);
    return page;
  }
  TWindow* Control(int id) const { return dialog_->ChildWithId(id); }
  // The clicks among what a dialog heard (the edits' focus notices left out).
  static std::vector<std::string> Clicks(const std::vector<std::string>& trace) {
    std::vector<std::string> clicks;
    for (const std::string& entry : trace)
      if (entry.ends_with(":0") || entry.starts_with("keymenu:")) clicks.push_back(entry);
    return clicks;
  }
  int CheckOf(TDialog& dialog, int id) const { return static_cast<TCheckBox*>(dialog.ChildWithId(id))->GetCheck(); }
  // A key as the window system delivers it to a top-level window (the
  // host unless told), whose focus widget gets it.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const TWindow* window = nullptr) {
    UserKey(QtWidgetOf(window ? window : &host_)->windowHandle(), key, modifiers);
  }
  void FocusThenKey(int id, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
    Control(id)->SetFocus();
    trace_.clear();
    Key(key, modifiers);
  }

  std::vector<std::string> trace_;
  std::vector<std::string> frontTrace_;  // a second page's, living as long as the host
  TRecordingHost host_{trace_};
  TRecordingDialog* dialog_ = nullptr;
};

TEST_F(MnemonicTest, AltAndALetterActsOnTheControlThatCarriesIt) {
  struct Case {
    Qt::Key key;
    int focus;          // where the focus ends
    const char* trace;  // what the dialog heard, "" for nothing
  };
  // From the edit: buttons are clicked and take the focus; a label passes
  // the focus to the control after it; a letter several controls carry
  // moves the focus to the next of them and clicks none; texts of
  // BorStatic show "&" as it stands and have no mnemonic.
  const Case cases[] = {
      {Qt::Key_W, 300, "command:300:0"},  // check box "&Work list"
      {Qt::Key_O, 205, "command:205:0"},  // radio button "&Open"
      {Qt::Key_A, 204, "command:204:0"},  // radio button "Save &As"
      {Qt::Key_T, 106, "command:106:0"},  // push button "&Test"
      {Qt::Key_N, 203, ""},               // "&New", and the label "&Name:" too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << char(c.key));
    FocusThenKey(700, c.key);
    EXPECT_EQ(TWindow::GetFocus(), Control(c.focus));
    EXPECT_EQ(Clicks(trace_), c.trace[0] ? std::vector<std::string>{c.trace} : std::vector<std::string>{});
    EXPECT_EQ(Control(700)->GetText(), "") << "the letter is not typed";
  }
  EXPECT_EQ(CheckOf(*dialog_, 300), BF_CHECKED);
  EXPECT_EQ(static_cast<TRadioButton*>(Control(204))->TickedInGroup(), Control(204));

  // The second press of a shared letter reaches the label, which hands the
  // focus to the edit after it.
  FocusThenKey(203, Qt::Key_N);
  EXPECT_EQ(TWindow::GetFocus(), Control(700));
  EXPECT_TRUE(Clicks(trace_).empty());
}

// As the classic dialog manager leaves it, an edit the keyboard enters has
// its whole text selected: what is typed then replaces it.
TEST_F(MnemonicTest, TheKeyboardEntersAnEditWithItsWholeTextSelected) {
  const struct {
    const char* how;
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"Shift+Tab from the group", 205, Qt::Key_Tab, Qt::ShiftModifier},
      {"the label's mnemonic", 300, Qt::Key_N, Qt::AltModifier},
  };
  auto* edit = static_cast<TEdit*>(Control(700));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    edit->SetText("C:\\WORD\\WINWORD.EXE");
    FocusThenKey(c.from, c.key, c.modifiers);
    ASSERT_EQ(TWindow::GetFocus(), edit);
    int start = -1, end = -1;
    edit->GetSelection(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 19));
    Key(Qt::Key_D);
    EXPECT_EQ(edit->GetText(), "d") << "typing replaces the text";
  }
  // Clicked into, the edit keeps the caret where the click put it.
  edit->SetText("abc");
  Control(300)->SetFocus();
  edit->SetFocus();
  int start = -1, end = -1;
  edit->GetSelection(start, end);
  EXPECT_EQ(start, end);
}

TEST_F(MnemonicTest, ALetterNoControlTakesGoesToTheMenuOfTheTopLevelWindow) {
  FocusThenKey(700, Qt::Key_B);  // only the BorStatic "A & B" shows a "B"
  EXPECT_EQ(Clicks(trace_), std::vector<std::string>{"keymenu:b"});
  EXPECT_EQ(Control(700)->GetText(), "");

  // Hidden and disabled controls have no mnemonic.
  Control(300)->EnableWindow(false);
  Control(301)->Show(SW_HIDE);
  for (Qt::Key key : {Qt::Key_W, Qt::Key_F}) {
    FocusThenKey(700, key);
    const std::vector<std::string> clicks = Clicks(trace_);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(clicks.front().starts_with("keymenu:"));
  }
  EXPECT_EQ(CheckOf(*dialog_, 300), BF_UNCHECKED);
  EXPECT_EQ(CheckOf(*dialog_, 301), BF_UNCHECKED);
}

TEST_F(MnemonicTest, ALetterAloneIsAMnemonicOnlyWhereTheFocusTakesNoCharacters) {
  FocusThenKey(301, Qt::Key_W, Qt::NoModifier);  // on a check box
  EXPECT_EQ(TWindow::GetFocus(), Control(300));
  EXPECT_EQ(Clicks(trace_), std::vector<std::string>{"command:300:0"});

  FocusThenKey(700, Qt::Key_W, Qt::NoModifier);  // in an edit it is typed
  EXPECT_EQ(Control(700)->GetText(), "w");
  EXPECT_EQ(TWindow::GetFocus(), Control(700));

  FocusThenKey(300, Qt::Key_Z, Qt::NoModifier);  // and never opens a menu
  EXPECT_TRUE(Clicks(trace_).empty());
}

TEST_F(MnemonicTest, OnlyTheDialogWithTheFocusHearsItsMnemonics) {
  // Two pages lie one on top of the other, none hidden, with the same letters.
  TRecordingDialog* back = dialog_;
  auto* front = new TRecordingDialog(&host_, kSampleDialog, frontTrace_);
  front->Attr.Style = kPageStyle;
  ASSERT_TRUE(front->Create());
  front->SetWindowPos(HWND_TOP, 0, 0, front->Attr.W, front->Attr.H, 0);
  ASSERT_TRUE(back->IsWindowVisible());

  for (TDialog* focused : {static_cast<TDialog*>(front), static_cast<TDialog*>(back)}) {
    TDialog* other = focused == front ? back : front;
    focused->ChildWithId(700)->SetFocus();
    Key(Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(CheckOf(*focused, 300), BF_CHECKED);
    EXPECT_EQ(CheckOf(*other, 300), focused == front ? BF_UNCHECKED : BF_CHECKED);
    EXPECT_EQ(TWindow::GetFocus(), focused->ChildWithId(300));
  }
  EXPECT_EQ(Clicks(frontTrace_), std::vector<std::string>{"command:300:0"});
}

TEST_F(MnemonicTest, AModalDialogsKeysNeverReachTheWindowThatOwnsIt) {
  TRecordingDialog modal(dialog_, kModalDialog, trace_);
  QTimer::singleShot(0, [&] {
    trace_.clear();
    Key(Qt::Key_W, Qt::AltModifier, &modal);  // the page's "&Work list"
    Key(Qt::Key_Down, Qt::NoModifier, &modal);
    EXPECT_TRUE(Clicks(trace_).empty());
    modal.EndDialog(IDOK);
  });
  modal.Execute();
  EXPECT_EQ(CheckOf(*dialog_, 300), BF_UNCHECKED);
}

// The picture of a control, alone.
QImage Picture(TWindow* control) { return QtWidgetOf(control)->grab().toImage(); }

TEST_F(MnemonicTest, TheFocusFrameShowsFromTheFirstTabOnEveryControlThatTakesTheFocus) {
  auto* list = static_cast<TListBox*>(Control(500));
  list->AddString("alpha");
  static_cast<TRadioButton*>(Control(205))->Check();
  // From each control Tab moves to the next stop: an edit, a radio button, a
  // check box, a list box, a push button.
  const int stops[] = {700, 205, 300, 301, 500, 106, 2, 700};
  Control(stops[0])->SetFocus();
  for (std::size_t i = 1; i < std::size(stops); ++i) {
    SCOPED_TRACE(testing::Message() << "control " << stops[i]);
    TWindow* next = Control(stops[i]);
    const QImage unfocused = Picture(next);
    Key(Qt::Key_Tab);
    ASSERT_EQ(TWindow::GetFocus(), next);
    EXPECT_NE(Picture(next), unfocused) << "no focus frame";
  }
  SaveScreenshot(*dialog_, "focus_frame_after_tab");

  // A list without lines shows it too.
  list->ClearList();
  Control(301)->SetFocus();
  const QImage empty = Picture(list);
  Key(Qt::Key_Tab);
  ASSERT_EQ(TWindow::GetFocus(), list);
  EXPECT_NE(Picture(list), empty) << "no focus frame on the empty list";
}

}  // namespace

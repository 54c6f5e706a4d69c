// The template boxes worked by the keyboard alone, keys sent as the window
// system delivers them: reached by Tab and by their labels' mnemonics, codes
// moved along the row, a selection deleted, and a row that is scrolled or
// longer than the box.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/controls/button.h"
#include "platform/window/accessible_events_impl.h"
#include "platform/window/window_impl.h"
#include "support/gui_environment.h"
#include "support/user_input.h"
#include "title/code_edit_box.h"
#include "title/edit_special.h"
#include "title/editor_code.h"
#include "title/editor_string.h"
#include "title_fixture.h"

namespace title_test {
namespace {

struct EntryCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool profiled;  // which box the key leads into
  const char* row;    // the box's row afterwards, "^" at the caret
  const char* saved;  // its template once a z is typed there
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class BoxEntryTest : public TitlePageTest, public testing::WithParamInterface<EntryCase> {};

// From the Default button, the last control before the boxes.
TEST_P(BoxEntryTest, TheKeyPutsTheCaretAtTheEndOfTheRowAndTypingIsSaved) {
  const EntryCase& c = GetParam();
  Load("%Dab%N", "x%P");
  page->defaultButton->SetFocus();
  ProcessPendingEvents();
  UserKey(TopWindow(), c.key, c.modifiers);
  if (c.key == Qt::Key_Tab && !c.profiled) UserKey(TopWindow(), Qt::Key_Tab);
  vmCodeEditBox& box = c.profiled ? Profiled() : NonProfiled();
  ASSERT_NE(box.current, nullptr) << Describe(box);
  EXPECT_EQ(Focused(), QtWidgetOf(box.current->edit));
  EXPECT_EQ(vmCodeEditBox::activeBox, &box);
  EXPECT_EQ(Describe(box), c.row);

  UserKey(TopWindow(), Qt::Key_Z);
  page->StoreControls();
  EXPECT_STREQ((c.profiled ? page->settings.profiled : page->settings.nonProfiled).Text(), c.saved);
  UserKey(TopWindow(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), c.profiled ? QtWidgetOf(page->defaultButton) : QtWidgetOf(Profiled().current->edit))
      << "Shift+Tab goes back in the template's order";
}

// Tab shows a row from its start, as an edit shows its text; a label's
// mnemonic goes to the end of the row, to add to it.
const EntryCase kEntryCases[] = {
    {"TabReachesTheProfiledBox", Qt::Key_Tab, Qt::NoModifier, true, "^|{%D}|ab|{%N}", "z%D@ab%N@"},
    {"ASecondTabTheNonProfiledBox", Qt::Key_Tab, Qt::NoModifier, false, "^x|{%P}", "zx%P@"},
    {"AltPThroughItsLabel", Qt::Key_P, Qt::AltModifier, true, "{%D}|ab|{%N}|^", "%D@ab%N@z"},
    {"AltNThroughItsLabel", Qt::Key_N, Qt::AltModifier, false, "x|{%P}|^", "x%P@z"},
};

INSTANTIATE_TEST_SUITE_P(Entry, BoxEntryTest, testing::ValuesIn(kEntryCases),
                         [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

struct EditCase {
  const char* name;
  const char* stored;
  int piece;   // the piece that gets the caret
  int start;   // its selection: from start to end (the caret when equal)
  int end;
  int key;
  int modifiers;
  const char* row;  // afterwards, "^" at the caret
  bool changed;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class BoxEditKeyTest : public TitlePageTest, public testing::WithParamInterface<EditCase> {};

TEST_P(BoxEditKeyTest, TheKeyActsOnTheRow) {
  const EditCase& c = GetParam();
  Load(c.stored, "");
  vmEditorString* piece = Piece(Profiled(), c.piece);
  ASSERT_NE(piece, nullptr) << Describe(Profiled());
  PutCaret(*piece, c.start);
  piece->edit->SetSelection(c.start, c.end);
  Press(c.key, c.modifiers);
  ProcessPendingEvents();
  EXPECT_EQ(Describe(Profiled()), c.row);
  EXPECT_EQ(Profiled().changed, c.changed);
  ASSERT_NE(Profiled().current, nullptr);
  EXPECT_EQ(Focused(), QtWidgetOf(Profiled().current->edit)) << "the keyboard stays with the caret";
}

const EditCase kEditCases[] = {
    // A selection goes, and only the selection, whatever stands beside it.
    {"BackspaceDeletesASelectionAtAPiecesStart", "ab%Dcd", 2, 0, 1, Qt::Key_Backspace, 0, "ab|{%D}|^d", true},
    {"BackspaceDeletesAWholePiecesSelection", "ab%Dcd", 2, 0, 2, Qt::Key_Backspace, 0, "ab|{%D}|^", true},
    {"DeleteDeletesASelectionAtAPiecesEnd", "ab%Dcd", 0, 1, 2, Qt::Key_Delete, 0, "a^|{%D}|cd", true},
    {"DeleteDeletesAWholePiecesSelection", "ab%Dcd", 0, 0, 2, Qt::Key_Delete, 0, "^|{%D}|cd", true},
    // Ctrl+arrows move the code beside the caret, the caret beside it.
    {"CtrlRightMovesTheCodeAfterTheCaret", "ab%Dcd", 0, 2, 2, Qt::Key_Right, Qt::ControlModifier, "abc^|{%D}|d",
     true},
    {"CtrlLeftMovesTheCodeBeforeTheCaret", "ab%Dcd", 2, 0, 0, Qt::Key_Left, Qt::ControlModifier, "a|{%D}|^bcd",
     true},
    {"CtrlLeftMovesTheCodeAfterTheCaretToo", "ab%Dcd", 0, 2, 2, Qt::Key_Left, Qt::ControlModifier, "a^|{%D}|bcd",
     true},
    {"ACodeMovesPastAWholeCode", "a%D%N", 0, 1, 1, Qt::Key_Right, Qt::ControlModifier, "a|{%N}|^|{%D}|", true},
    {"ACodeMovesOutOfTheMiddle", "%D%Nx", 1, 0, 0, Qt::Key_Right, Qt::ControlModifier, "|{%D}|x^|{%N}|", true},
    {"ACodeAtTheEndOfTheRowStays", "ab%D", 0, 2, 2, Qt::Key_Right, Qt::ControlModifier, "ab^|{%D}", false},
    {"WithoutACodeBesideTheCaretNothingMoves", "abc%D", 0, 1, 1, Qt::Key_Right, Qt::ControlModifier, "a^bc|{%D}",
     false},
};

INSTANTIATE_TEST_SUITE_P(Keys, BoxEditKeyTest, testing::ValuesIn(kEditCases),
                         [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST_F(TitlePageTest, ACodeMovedByKeysIsSavedWhereItWentAndAcrossRepeatedPresses) {
  Load("%Dabc", "");
  PutCaret(*Piece(Profiled(), 1), 0);
  for (int i = 0; i < 2; ++i) Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Describe(Profiled()), "ab|{%D}|^c");
  page->StoreControls();
  EXPECT_STREQ(page->settings.profiled.Text(), "ab%D@c");
  EXPECT_TRUE(page->IsModified());
}

// Where the box stands in its frame: 1 at its start.
int BoxLeftInFrame(const vmCodeEditBox& box) {
  TPoint origin{0, 0};
  box.ClientToScreen(origin);
  box.GetParent()->ScreenToClient(origin);
  return origin.x;
}

struct ResetCase {
  const char* name;
  void (*reset)(TitlePageTest& test, vmConfigTitleDlg& page);
};

class ScrollResetTest : public TitlePageTest, public testing::WithParamInterface<ResetCase> {
 public:
  using TitlePageTest::Load;
};

TEST_P(ScrollResetTest, AScrolledBoxShowsTheStartOfItsNewRow) {
  const std::string longText(120, 'W');
  Load(longText.c_str(), longText.c_str());
  for (vmCodeEditBox* box : {&Profiled(), &NonProfiled()}) {
    PutCaret(*Piece(*box, 0), 0);
    Press(Qt::Key_End);
    ASSERT_LT(box->scrollX, 0) << "the end of a long row is scrolled to";
  }
  GetParam().reset(*this, *page);
  for (vmCodeEditBox* box : {&Profiled(), &NonProfiled()}) {
    EXPECT_EQ(box->scrollX, 0);
    EXPECT_EQ(BoxLeftInFrame(*box), 1) << "the row's first item shows";
  }
}

const ResetCase kResetCases[] = {
    {"Default", [](TitlePageTest&, vmConfigTitleDlg& page) { page.RestoreDefaults(); }},
    {"AnotherFileLoaded",
     [](TitlePageTest& test, vmConfigTitleDlg&) { static_cast<ScrollResetTest&>(test).Load("ab", "cd"); }},
};

INSTANTIATE_TEST_SUITE_P(Reset, ScrollResetTest, testing::ValuesIn(kResetCases),
                         [](const testing::TestParamInfo<ResetCase>& info) { return info.param.name; });

TEST_F(TitlePageTest, ARowLongerThanTheBoxIsLaidOutDrawnAndScrolledToItsEnd) {
  // Codes are as wide as their names' letters at the font's widest:
  // eighty of them make a row far longer than 2000 pixels.
  std::string stored;
  for (int i = 0; i < 80; ++i) stored += "%A";
  Load(stored.c_str(), "");
  TGadget* last = Profiled().LastGadget();
  ASSERT_GT(last->GetBounds().right, vmCodeEditBox::kWidth);
  EXPECT_GE(Profiled().GetClientRect().Width(), last->GetBounds().right) << "the box holds its whole row";

  PutCaret(*Piece(Profiled(), 1), 0);
  Press(Qt::Key_End);
  ASSERT_NE(Profiled().current, nullptr);
  EXPECT_EQ(Profiled().current, Profiled().LastGadget()) << "the caret in the piece after the last code";
  TWindow& frame = *Profiled().GetParent();
  TPoint caret{Profiled().current->CaretOffset().x, 0};
  Profiled().ClientToScreen(caret);
  frame.ScreenToClient(caret);
  EXPECT_EQ(caret.x, frame.GetClientRect().Width() - vmCodeEditBox::kCaretMargin) << "the caret shows in the frame";
  EXPECT_TRUE(QtWidgetOf(Profiled().current->edit)->isVisible());
  const QRect shown = QtWidgetOf(Profiled().current->edit)->visibleRegion().boundingRect();
  EXPECT_FALSE(shown.isEmpty()) << "the piece at the caret is drawn";

  Type("x");
  page->StoreControls();
  EXPECT_EQ(std::string(page->settings.profiled.Text()).back(), 'x');
}

TEST_F(TitlePageTest, AScreenReaderReadsEachBoxAsEditableTextWithItsCodesByName) {
  Load(vmConfigTitleDlg::kDefaultProfiled, vmConfigTitleDlg::kDefaultNonProfiled);
  const char* profiled = "[Library]\\[Document Number]-[Version] [Document Name]";
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(QtWidgetOf(&Profiled()));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->role(), QAccessible::EditableText);
  EXPECT_EQ(box->text(QAccessible::Name), "Title of profiled documents");
  ASSERT_NE(box->textInterface(), nullptr);
  EXPECT_EQ(box->textInterface()->text(0, -1), profiled);
  EXPECT_EQ(box->childCount(), 0) << "the pieces' edits are parts of the box, not met of their own";
  QAccessibleInterface* other = QAccessible::queryAccessibleInterface(QtWidgetOf(&NonProfiled()));
  EXPECT_EQ(other->text(QAccessible::Name), "Title of non-profiled documents");
  EXPECT_EQ(other->textInterface()->text(0, -1), "[File Path][File Name] Non-Profiled");

  // The keyboard in a piece is the box's, with the caret and the selection
  // where they stand in the row.
  vmEditorString* dash = Piece(Profiled(), 3);
  PutCaret(*dash, 1);
  EXPECT_TRUE(box->state().focused);
  EXPECT_FALSE(other->state().focused);
  EXPECT_EQ(box->textInterface()->cursorPosition(), 28) << "after [Library]\\[Document Number]-";
  dash->edit->SetSelection(0, 1);
  int start = -1, end = -1;
  box->textInterface()->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(27, 28));

  // A code moved by keys reads in its new place.
  PutCaret(*Piece(Profiled(), 1), 0);
  Press(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(box->textInterface()->text(0, -1), "\\[Library][Document Number]-[Version] [Document Name]");
}

// What a screen reader hears while the keys work a box: each change of the
// row once, at its place in the row's text, and the box as the one with the
// keyboard however the caret goes from piece to piece.
class HeardEvents {
 public:
  struct THeard {
    QAccessible::Event type;
    QObject* object;
    int at;
    std::string text;
    bool operator==(const THeard&) const = default;
    friend void PrintTo(const THeard& h, std::ostream* out) {
      *out << (h.type == QAccessible::Focus ? "focus" : h.type == QAccessible::TextInserted ? "insert"
               : h.type == QAccessible::TextRemoved ? "delete" : "update")
           << " " << h.object << " at " << h.at << " '" << h.text << "'";
    }
  };

  HeardEvents() {
    heard_ = &events;
    SetAccessibleEventSink(&Hear);
  }
  ~HeardEvents() {
    SetAccessibleEventSink(nullptr);
    heard_ = nullptr;
  }
  // The text events and focus events heard, in order.
  std::vector<THeard> events;

 private:
  static void Hear(QAccessibleEvent* event) {
    THeard heard{event->type(), event->object(), -1, {}};
    switch (event->type()) {
      case QAccessible::TextInserted: {
        auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        heard.at = inserted->changePosition();
        heard.text = inserted->textInserted().toStdString();
        break;
      }
      case QAccessible::TextRemoved: {
        auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        heard.at = removed->changePosition();
        heard.text = removed->textRemoved().toStdString();
        break;
      }
      case QAccessible::TextUpdated: heard.text = "whole"; break;
      case QAccessible::Focus: break;
      default: return;
    }
    heard_->push_back(heard);
  }
  static inline std::vector<THeard>* heard_ = nullptr;
};

TEST_F(TitlePageTest, AScreenReaderHearsEachChangeOfARowOnceAtItsPlace) {
  HeardEvents heard;
  Load(vmConfigTitleDlg::kDefaultProfiled, vmConfigTitleDlg::kDefaultNonProfiled);
  ProcessPendingEvents();
  QObject* box = QtWidgetOf(&Profiled());
  using H = HeardEvents::THeard;

  // Another file's templates read in: what went and what came, once each.
  heard.events.clear();
  Load("%D-%N", "%P");
  ProcessPendingEvents();
  std::string text = "[Library]\\[Document Number]-[Version] [Document Name]";
  int told = 0;
  for (const H& h : heard.events) {
    if (h.object != box || h.type == QAccessible::Focus) continue;
    ++told;
    if (h.type == QAccessible::TextRemoved) text.erase(std::size_t(h.at), h.text.size());
    if (h.type == QAccessible::TextInserted) text.insert(std::size_t(h.at), h.text);
  }
  EXPECT_LE(told, 2);
  EXPECT_EQ(text, "[Library]-[Document Number]");
  Load(vmConfigTitleDlg::kDefaultProfiled, vmConfigTitleDlg::kDefaultNonProfiled);
  ProcessPendingEvents();

  const struct {
    const char* name;
    std::function<void()> keys;
    std::vector<H> heard;
  } cases[] = {
      {"a letter typed after the dash",
       [&] {
         PutCaret(*Piece(Profiled(), 3), 1);
         Type("Q");
       },
       {{QAccessible::Focus, box, -1, ""}, {QAccessible::TextInserted, box, 28, "Q"}}},
      {"Backspace over it", [&] { Press(Qt::Key_Backspace); }, {{QAccessible::TextRemoved, box, 28, "Q"}}},
      {"Delete of the code after the caret, and the space after it", [&] { Press(Qt::Key_Delete); },
       {{QAccessible::TextRemoved, box, 28, "[Version] "}}},
      {"Ctrl+Left: the code after the caret moves before the dash", [&] { Press(Qt::Key_Left, Qt::ControlModifier); },
       {{QAccessible::TextRemoved, box, 27, "-[Document Name]"}, {QAccessible::TextInserted, box, 27, "[Document Name]-"}}},
      {"the caret on over a code into another piece", [&] {
         Press(Qt::Key_End);
         Press(Qt::Key_Home);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.events.clear();
    c.keys();
    ProcessPendingEvents();
    EXPECT_EQ(heard.events, c.heard);
  }
}

}  // namespace
}  // namespace title_test

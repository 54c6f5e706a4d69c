// Editing a template box with keys the toolkit delivers to the in-place
// edits: the caret across codes, Home and End, Backspace and Delete across
// codes, adjacent pieces joining, the piece's width, scrolling, and what the
// edit refuses.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/base/command_enabler.h"
#include "platform/window/window_impl.h"
#include "resources/ids.h"
#include "support/gui_environment.h"
#include "title/code_edit_box.h"
#include "title/edit_special.h"
#include "title/editor_code.h"
#include "title/editor_string.h"
#include "title_fixture.h"

namespace title_test {
namespace {

// One key press on a row. In a described row "|" separates the items and codes stand in braces;
// the piece index counts codes too, so in "ab%Dcd" the text "cd" is piece 2.
struct KeyCase {
  const char* name;
  const char* stored;
  int piece;     // index in the row of the piece that gets the caret
  int caret;     // its caret
  int key;       // the key pressed there
  const char* row;  // the row afterwards, "^" at the caret
  bool changed;  // whether the box counts as changed by the user
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class BoxKeyTest : public TitlePageTest, public testing::WithParamInterface<KeyCase> {};

// Checks row, changed flag, focus and widths together, because a key can create, join or remove
// pieces and so has to hand the focus to another edit.
TEST_P(BoxKeyTest, TheKeyActsOnTheRow) {
  const KeyCase& c = GetParam();
  Load(c.stored, "");
  vmEditorString* piece = Piece(Profiled(), c.piece);
  ASSERT_NE(piece, nullptr) << Describe(Profiled());
  PutCaret(*piece, c.caret);
  Press(c.key);
  ProcessPendingEvents();
  EXPECT_EQ(Describe(Profiled()), c.row);
  EXPECT_EQ(Profiled().changed, c.changed);
  ASSERT_NE(Profiled().current, nullptr);
  EXPECT_EQ(Focused(), QtWidgetOf(Profiled().current->edit)) << "the current piece has the focus";
  for (TGadget* g = Profiled().FirstGadget(); g; g = g->NextGadget()) {
    if (vmEditorString* p = AsPiece(g)) {
      // 255 is more characters than these rows hold, so WidthOf measures the whole text.
      EXPECT_EQ(p->GetBounds().Width(), 2 + p->WidthOf(255)) << "a piece is two pixels wider than its text";
    }
  }
}

// Two neighbouring codes have an empty piece between them: "%D%Nab" loads as %D, empty, %N, "ab",
// so "ab" is piece 3, and Backspace at its start removes %N and joins the empty piece with "ab".
// %Q yields no code but a plain Q that starts a second piece, so "ab%Qcd" loads as "ab" beside
// "Qcd". A key that crosses this seam joins the two and still acts: Right takes the caret from 2
// to 3 in "abQcd".
const KeyCase kKeyCases[] = {
    {"RightBeforeATrailingCodeMakesAnEmptyPiece", "ab%D", 0, 2, Qt::Key_Right, "ab|{%D}|^", false},
    {"DownActsAsRight", "ab%D", 0, 2, Qt::Key_Down, "ab|{%D}|^", false},
    {"RightOverACodeToTheNextPiece", "ab%Dcd", 0, 2, Qt::Key_Right, "ab|{%D}|^cd", false},
    {"RightAtTheEndOfTheLastPieceDoesNothing", "%Dab", 1, 2, Qt::Key_Right, "{%D}|ab^", false},
    {"RightInsideAPieceMovesTheCaret", "abc", 0, 1, Qt::Key_Right, "ab^c", false},
    {"LeftAfterALeadingCodeMakesAnEmptyPiece", "%Dab", 1, 0, Qt::Key_Left, "^|{%D}|ab", false},
    {"UpActsAsLeft", "x%Dab", 2, 0, Qt::Key_Up, "x^|{%D}|ab", false},
    {"HomeBeforeALeadingCode", "%Dab", 1, 1, Qt::Key_Home, "^|{%D}|ab", false},
    {"EndAfterATrailingCode", "ab%D", 0, 0, Qt::Key_End, "ab|{%D}|^", false},
    {"BackspaceRemovesTheCodeAndJoinsThePieces", "ab%Dcd", 2, 0, Qt::Key_Backspace, "ab^cd", true},
    {"BackspaceAfterTwoCodesRemovesTheNearer", "%D%Nab", 3, 0, Qt::Key_Backspace, "{%D}|^ab", true},
    {"BackspaceAtTheStartOfTheRowDoesNothing", "ab%D", 0, 0, Qt::Key_Backspace, "^ab|{%D}", false},
    {"BackspaceInsideAPieceDeletesACharacter", "ab%D", 0, 2, Qt::Key_Backspace, "a^|{%D}", true},
    {"DeleteRemovesTheCodeAndTheCharacterAfterIt", "ab%Dcd", 0, 2, Qt::Key_Delete, "ab^d", true},
    {"DeleteBeforeATrailingCodeLeavesThePiece", "ab%D", 0, 2, Qt::Key_Delete, "ab^", true},
    {"AdjacentPiecesJoinOnRight", "ab%Qcd", 0, 2, Qt::Key_Right, "abQ^cd", false},
    {"AdjacentPiecesJoinOnLeft", "ab%Qcd", 1, 0, Qt::Key_Left, "a^bQcd", false},
    {"AdjacentPiecesJoinOnBackspace", "ab%Qcd", 1, 0, Qt::Key_Backspace, "a^Qcd", true},
    {"AdjacentPiecesJoinOnDelete", "ab%Qcd", 0, 2, Qt::Key_Delete, "ab^cd", true},
};

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, BoxKeyTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// Typing widens the row until the caret would come within kCaretMargin of the frame's right edge.
// From there the box shifts left, scrollX turns negative and the caret stays on that margin.
TEST_F(TitlePageTest, TypedTextWidensThePieceAndTheCaretStaysInsideTheFrame) {
  Load("ab", "");
  vmEditorString* piece = Piece(Profiled(), 0);
  PutCaret(*piece, 2);
  Type("xy");
  EXPECT_EQ(Describe(Profiled()), "abxy^");
  EXPECT_TRUE(Profiled().changed);
  EXPECT_EQ(piece->GetBounds().Width(), 2 + piece->edit->GetTextExtent("abxy").cx);

  TWindow& frame = *Profiled().GetParent();
  const int frameWidth = frame.GetClientRect().Width();
  // CaretOffset is in the box's coordinates, which move with scrolling, so the position goes
  // through the screen to be measured against the frame.
  auto caretInFrame = [&] {
    TPoint caret{Profiled().current->CaretOffset().x, 0};
    Profiled().ClientToScreen(caret);
    frame.ScreenToClient(caret);
    return caret.x;
  };
  bool scrolled = false;
  // With "abxy" this makes 84 characters, well within the template limit, so no letter is refused
  // for length.
  for (int i = 0; i < 80; ++i) {
    Type("W");
    ASSERT_LE(caretInFrame(), frameWidth - vmCodeEditBox::kCaretMargin) << "after " << i + 1 << " letters";
    if (Profiled().scrollX < 0) {
      scrolled = true;
      EXPECT_EQ(caretInFrame(), frameWidth - vmCodeEditBox::kCaretMargin) << "kept 30 pixels inside";
    }
  }
  // Without this a row that never scrolled would pass, as the exact margin is checked only after
  // scrolling.
  EXPECT_TRUE(scrolled);
  Press(Qt::Key_Home);
  EXPECT_EQ(Profiled().scrollX, 0) << "back at the start of the row";
  EXPECT_GE(caretInFrame(), 0);
}

TEST_F(TitlePageTest, ClipboardKeysAndControlCharactersChangeNothingInAPiece) {
  Load("ab", "");
  vmEditorString* piece = Piece(Profiled(), 0);
  PutCaret(*piece, 2);
  // Gives Ctrl+V something to insert, so that a paste that got through would show in the row.
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  Press(Qt::Key_V, Qt::ControlModifier);
  Press(Qt::Key_A, Qt::ControlModifier);
  Press(Qt::Key_X, Qt::ControlModifier);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Describe(Profiled()), "ab^");
  EXPECT_FALSE(Profiled().changed);

  // The clipboard commands, as the menu or their keys give them.
  for (int command = ids::CM_EDITUNDO; command <= ids::CM_EDITCLEAR; ++command) {
    piece->edit->SendMessage(WM_COMMAND, WPARAM(command), 0);
    TCommandEnabler enabler(command);
    page->RouteCommandEnable(enabler);
    // Undo is sent to the edit like the others, but whether it is enabled is not checked.
    if (command != ids::CM_EDITUNDO) {
      EXPECT_FALSE(enabler.IsEnabled()) << command;
    }
  }
  EXPECT_EQ(Describe(Profiled()), "ab^");
}

// Equal selection ends mean that the drag from x 2 to x 30 left just a caret, while the press
// still activated the piece and its box.
TEST_F(TitlePageTest, DraggingAcrossAPiecesTextSelectsNothing) {
  Load("abcdef", "");
  vmEditorString* piece = Piece(Profiled(), 0);
  QWidget* edit = QtWidgetOf(piece->edit);
  QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, 8));
  QTest::mouseMove(edit, QPoint(30, 8));
  QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
  int start = 0, end = 0;
  piece->edit->GetSelection(start, end);
  EXPECT_EQ(start, end);
  EXPECT_EQ(Profiled().current, piece) << "the click made the piece current";
  EXPECT_EQ(vmCodeEditBox::activeBox, &Profiled());
}

TEST_F(TitlePageTest, TypingThatWouldOutgrowTheStoredTemplateIsRefused) {
  // 250 characters and a code: the written template "%D@" and 250 letters
  // leaves room for two more letters, or one doubled %.
  const std::string letters(250, 'a');
  Load(("%D" + letters).c_str(), "");
  vmEditorString* piece = Piece(Profiled(), 1);
  PutCaret(*piece, int(letters.size()));
  // "%D@" and the letters take 253 written characters; b and c reach the limit of 255, so d is
  // refused.
  Type("bcd");
  EXPECT_EQ(piece->Text(), letters + "bc");
  Press(Qt::Key_Backspace);
  // One place is free after the Backspace: too little for the doubled %, and @ is refused here as
  // well.
  Type("%@");
  EXPECT_EQ(piece->Text(), letters + "b") << "a % takes two places in the written template";
  Type("%");
  EXPECT_EQ(piece->Text(), letters + "b");
  // Removing b frees a second place, so the doubled % fills the template exactly: 3 + 250 + 2 =
  // 255.
  Press(Qt::Key_Backspace);
  Type("%");
  EXPECT_EQ(piece->Text(), letters + "%");
  page->StoreControls();
  EXPECT_EQ(std::string(page->settings.profiled.Text()), "%D@" + letters + "%%");
  EXPECT_EQ(std::string(page->settings.profiled.Text()).size(), kTitleTemplateLimit);
}

// A row loaded with just a code has no piece to hold the caret, so moves and deletions have
// nothing to start from. MoveToEnd adds a piece after the code, but none to a cleared row.
TEST_F(TitlePageTest, ARowOperationsWithoutACurrentPieceOrOnAnEmptyRowDoNothing) {
  Load("%D", "");
  EXPECT_EQ(Describe(Profiled()), "{%D}");
  Profiled().MoveRight();
  Profiled().MoveLeft();
  EXPECT_FALSE(Profiled().BackspaceAtStart());
  EXPECT_FALSE(Profiled().DeleteRight());
  EXPECT_EQ(Describe(Profiled()), "{%D}");
  Profiled().MoveToEnd();
  EXPECT_EQ(Describe(Profiled()), "{%D}|^") << "an empty piece after the code takes the caret";
  Profiled().ClearItems();
  Profiled().MoveToEnd();
  Profiled().MoveToStart();
  EXPECT_EQ(Describe(Profiled()), "");
}

TEST_F(TitlePageTest, RemovingItemsRejoinsTheTextAroundThem) {
  Load("%D", "ab%Dcd");
  Profiled().RemoveItem(Code(Profiled(), 0));
  EXPECT_EQ(Describe(Profiled()), "^") << "the only item gone, an empty piece takes the caret";
  // Item 0 is "ab", so index 1 is the code between the two texts.
  NonProfiled().RemoveItem(Code(NonProfiled(), 1));
  EXPECT_EQ(Describe(NonProfiled()), "abcd^");
}

TEST_F(TitlePageTest, CodesGoWhereTheCaretOrThePointIs) {
  Load("abcd", "abcd");
  vmEditorString* piece = Piece(Profiled(), 0);
  auto code = [&] { return new vmEditorCode(Profiled(), "%D", "Library"); };
  PutCaret(*piece, 0);
  Profiled().InsertItem(code(), vmCodeEditBox::kAtCaret);
  EXPECT_EQ(Describe(Profiled()), "{%D}|^abcd") << "at 0 of a text the code goes before it";
  PutCaret(*piece, 2);
  // The text left of the caret keeps the caret; the rest follows the code as a piece of its own.
  Profiled().InsertItem(code(), vmCodeEditBox::kAtCaret);
  EXPECT_EQ(Describe(Profiled()), "{%D}|ab^|{%D}|cd") << "inside the text it splits the piece";
  Profiled().InsertItem(new vmEditorString(Profiled(), "x"), vmCodeEditBox::kAtCaret);
  EXPECT_EQ(Describe(Profiled()), "{%D}|ab^|{%D}|cd") << "a text piece does not go in at the caret";

  vmEditorString* other = Piece(NonProfiled(), 0);
  NonProfiled().InsertCodeAtPoint(new vmEditorCode(NonProfiled(), "%N", "Number"), other, 1000);
  EXPECT_EQ(Describe(NonProfiled()), "abcd^|{%N}") << "beyond the text the code goes after the piece";
  // The point is in pixels from the piece's start: the width of two characters falls between b and
  // c. The first insertion left "abcd" whole, so other can be used again.
  NonProfiled().InsertCodeAtPoint(new vmEditorCode(NonProfiled(), "%V", "Version"), other, other->WidthOf(2));
  EXPECT_EQ(Describe(NonProfiled()), "ab^|{%V}|cd|{%N}");
}

}  // namespace
}  // namespace title_test

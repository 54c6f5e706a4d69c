// A program window that draws its own text reads to a screen reader as
// editable text: the text, caret and selection it answers, and the events
// that tell of a change.
#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/window/accessible_text.h"
#include "platform/window/window.h"
#include "platform/window/window_bridge.h"
#include "support/gui_environment.h"

namespace {

// Pieces drawn as boxes, read by their names.
class TPiecesWindow : public TWindow, public TAccessibleText {
 public:
  explicit TPiecesWindow(TWindow* parent) : TWindow(parent) { Attr.Style = WS_CHILD | WS_VISIBLE; }

  std::string AccessibleName() const override { return "Title of documents"; }
  std::string AccessibleText() const override { return text; }
  int AccessibleCaret() const override { return caret; }
  void AccessibleSelection(int& start, int& end) const override {
    start = selectionStart;
    end = selectionEnd;
  }

  void Type(const std::string& more) {
    text += more;
    caret = int(text.size());
    selectionStart = selectionEnd = caret;
    AccessibleTextChanged();
    AccessibleCaretMoved();
  }

  std::string text = "Document name - Author";
  int caret = 0;
  int selectionStart = 0;
  int selectionEnd = 0;
};

TEST(AccessibleText, AProgramWindowReadsAsTheEditableTextItAnswers) {
  TWindow host(nullptr, "host");
  host.Attr.Style = WS_POPUP | WS_VISIBLE;
  host.Attr.W = 300;
  host.Attr.H = 100;
  auto* pieces = new TPiecesWindow(&host);
  pieces->Attr.W = 200;
  pieces->Attr.H = 20;
  ASSERT_TRUE(host.Create());

  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(QtWidgetOf(pieces));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->role(), QAccessible::EditableText);
  EXPECT_EQ(box->text(QAccessible::Name), "Title of documents");
  EXPECT_TRUE(box->state().editable);
  QAccessibleTextInterface* text = box->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, -1), "Document name - Author");
  EXPECT_EQ(text->characterCount(), 22);
  EXPECT_EQ(text->text(16, 99), "Author") << "an end past the text stops at its end";

  pieces->caret = 40;
  EXPECT_EQ(text->cursorPosition(), 22) << "a caret beyond the text is read at its end";
  EXPECT_EQ(text->selectionCount(), 0);
  pieces->selectionStart = 0;
  pieces->selectionEnd = 8;
  int start = -1;
  int end = -1;
  ASSERT_EQ(text->selectionCount(), 1);
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(0, 8));

  // With no screen reader listening the change tells nobody, and nothing breaks.
  pieces->Type(" - \xE9t\xE9");
  EXPECT_EQ(text->text(0, -1), QString::fromUtf8("Document name - Author - \u00e9t\u00e9"));
  host.Destroy();
  ProcessPendingEvents();
}

}  // namespace

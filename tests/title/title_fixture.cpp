#include "title_fixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/gdi/system_metrics.h"
#include "platform/window/widget_peer_impl.h"
#include "platform/window/window_impl.h"
#include "support/gui_environment.h"
#include "title/code_edit_box.h"
#include "title/edit_special.h"
#include "title/editor_code.h"
#include "title/editor_string.h"

namespace title_test {

std::string Describe(const vmCodeEditBox& box) {
  std::string out;
  for (TGadget* g = box.FirstGadget(); g; g = g->NextGadget()) {
    // The bar depends on position, not on content, so an empty piece between two codes still
    // shows, as in "{%D}||{%N}".
    if (g != box.FirstGadget()) out += '|';
    if (const vmEditorCode* code = AsCode(g)) {
      out.append("{").append(code->Code().Text()).append("}");
    } else if (const vmEditorString* piece = AsPiece(g)) {
      std::string text = piece->Text();
      if (piece == box.current) {
        // Rebuilt, not inserted into: GCC 12 at -O3 warns falsely (-Wrestrict) of an insert.
        const auto caret = std::size_t(std::clamp(piece->Caret(), 0, int(text.size())));
        // For "ab" with the caret at 1 this gives "a^b". The clamp above keeps the split within
        // the text, since append throws for a start past the end.
        text = std::string(text, 0, caret).append("^").append(text, caret);
      }
      out += text;
    }
  }
  return out;
}

void TitlePageTest::SetUp() {
  client = std::make_unique<TWindow>(nullptr, "client", &ProgramModule());
  client->Attr.Style = WS_POPUP | WS_VISIBLE;
  client->Attr.X = 60;
  client->Attr.Y = 40;
  client->Attr.W = kClientWidth;
  client->Attr.H = kClientHeight;
  page = new vmConfigTitleDlg(client.get(), settings, &ProgramModule());
  ASSERT_TRUE(client->Create());
  QWidget* top = QtWidgetOf(client.get());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  QApplication::setActiveWindow(top);
  // The toolkit drops a move to where the mouse already is, and the test
  // library remembers pressed buttons from test to test: each test starts
  // with the button up and the mouse in the window's corner.
  QTest::mouseRelease(TopWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
  QTest::mouseMove(TopWindow(), QPoint(1, 1));
}

void TitlePageTest::TearDown() {
  TWindow::ReleaseCapture();
  client.reset();
  // The pointer is static, so without this the next test would start with the address of a
  // destroyed box.
  vmCodeEditBox::activeBox = nullptr;
  ProcessPendingEvents();
}

void TitlePageTest::Load(const char* profiled, const char* nonProfiled) {
  page->settings.profiled.Assign(vmString(profiled));
  page->settings.nonProfiled.Assign(vmString(nonProfiled));
  page->isLoaded = 1;
  // Clearing the flag makes ShowPage fill the controls again, so a second Load in one test takes
  // effect.
  page->isFilled = 0;
  ShowPage();
}

void TitlePageTest::ShowPage() {
  // Measured before the page is stretched below; the test of the smallest size counts from this
  // rectangle.
  sizeAtFill = page->GetWindowRect();
  if (!page->isFilled && page->isLoaded) page->FillControls();
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  // The page spans -1 to 531 across and minus the caption to 301 down, which leaves its caption
  // and a one pixel edge outside the 530 by 300 client area.
  page->SetWindowPos(nullptr, -1, -caption, kClientWidth + 2, kClientHeight + caption + 1, 0);
  ProcessPendingEvents();
}

TGadget* TitlePageTest::Item(const vmCodeEditBox& box, int index) const {
  TGadget* g = box.FirstGadget();
  for (int i = 0; g && i < index; ++i) g = g->NextGadget();
  return g;
}

vmEditorString* TitlePageTest::Piece(const vmCodeEditBox& box, int index) const { return AsPiece(Item(box, index)); }

vmEditorCode* TitlePageTest::Code(const vmCodeEditBox& box, int index) const { return AsCode(Item(box, index)); }

// The caret is set last, so the position asked for stands whatever the change of focus did to it.
void TitlePageTest::PutCaret(vmEditorString& piece, int position) {
  piece.box->SetCurrent(&piece);
  piece.edit->SetFocus();
  piece.SetCaret(position);
}

QWidget* TitlePageTest::Focused() const { return QApplication::focusWidget(); }

void TitlePageTest::Press(int qtKey, int modifiers) {
  QWidget* target = Focused();
  // A failed assertion returns from this helper only; the calling test goes on.
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
}

void TitlePageTest::Type(const char* text) {
  for (const char* c = text; *c; ++c) {
    // Looked up again for each character, because a keystroke may move the focus to another edit.
    QWidget* target = Focused();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, QString(QChar(*c)));
  }
}

QWindow* TitlePageTest::TopWindow() const { return QtWidgetOf(client.get())->windowHandle(); }

QPoint TitlePageTest::OnScreen(const TWindow& window, TPoint point) const {
  window.ClientToScreen(point);
  return {point.x, point.y};
}

QPoint TitlePageTest::CentreOf(const vmCodeEditBox& box, const TGadget& item) const {
  const TRect& b = item.GetBounds();
  return OnScreen(box, {b.left + b.Width() / 2, b.top + b.Height() / 2});
}

void TitlePageTest::MoveMouse(QPoint screen) {
  QTest::mouseMove(TopWindow(), QtWidgetOf(client.get())->mapFromGlobal(screen));
}

void TitlePageTest::Press(QPoint screen) {
  QTest::mousePress(TopWindow(), Qt::LeftButton, Qt::NoModifier, QtWidgetOf(client.get())->mapFromGlobal(screen));
}

void TitlePageTest::Release(QPoint screen) {
  QTest::mouseRelease(TopWindow(), Qt::LeftButton, Qt::NoModifier, QtWidgetOf(client.get())->mapFromGlobal(screen));
}

}  // namespace title_test

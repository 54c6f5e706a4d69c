#pragma once
// A Title Bars page in a window of the client's size, filled from two
// templates with the stand-in host's field list, and what its tests share:
// rows written out as text, keys sent to the focused widget, the mouse
// through the top-level window as the window system delivers it.
#include <QPoint>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "support/host_fixture.h"
#include "title/title_bars_page.h"

class QWidget;
class QWindow;
class TGadget;
class vmCodeEditBox;
class vmEditorCode;
class vmEditorString;

namespace title_test {

// The client area the page fills, as in the program's frame.
constexpr int kClientWidth = 530;
constexpr int kClientHeight = 300;

// A row as text: codes in braces, pieces between bars, "^" at the caret of
// the box's current piece.
std::string Describe(const vmCodeEditBox& box);

class TitlePageTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts the templates into the page as the loader does and shows it as the
  // client does: filled, then over the whole client area.
  void Load(const char* profiled, const char* nonProfiled);
  void ShowPage();

  vmCodeEditBox& Profiled() const { return *page->profiledBox; }
  vmCodeEditBox& NonProfiled() const { return *page->nonProfiledBox; }
  // The item at index of the box's row.
  TGadget* Item(const vmCodeEditBox& box, int index) const;
  vmEditorString* Piece(const vmCodeEditBox& box, int index) const;
  vmEditorCode* Code(const vmCodeEditBox& box, int index) const;
  // Gives piece the caret at position, as a click would.
  void PutCaret(vmEditorString& piece, int position);

  // Keys go to the widget with the focus.
  void Press(int qtKey, int modifiers = 0);
  void Type(const char* text);
  QWidget* Focused() const;

  // The mouse, through the page's top-level window.
  QWindow* TopWindow() const;
  QPoint OnScreen(const TWindow& window, TPoint client) const;
  QPoint CentreOf(const vmCodeEditBox& box, const TGadget& item) const;
  void MoveMouse(QPoint screen);
  void Press(QPoint screen);
  void Release(QPoint screen);

  TStandInHost host;
  vmTitleBarsSettings settings;  // outlives the page, which shows it
  std::unique_ptr<TWindow> client;
  vmConfigTitleDlg* page = nullptr;
  // The page window's size when ShowPage last filled it.
  TRect sizeAtFill;
};

}  // namespace title_test

/*
 * Keeps a piece of literal text, its caret and its width in step with the in-place edit that holds
 * them. The edit offers its messages to HandleMessage first; the piece passes them to the box,
 * which can refuse them. Width is first adjusted by the character about to change, then measured
 * afresh by FitWidthToText once the edit has acted. Text and caret are read from the edit on each
 * call, not stored here.
 */
#include "title/editor_string.h"

#include <algorithm>

#include "title/code_edit_box.h"
#include "title/edit_special.h"

namespace {

// The piece's edit is 2 pixels wider than its text: room for the caret.
constexpr int kCaretRoom = 2;

int NextEditId() {
  static int next = 0;
  return next++;
}

bool MovesOrTypes(UINT msg, WPARAM w) {
  if (msg == WM_CHAR) return true;
  if (msg != WM_KEYDOWN) return false;
  switch (w) {
    case VK_BACK:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE: return true;
    default: return false;
  }
}

}  // namespace

// The edit receives this while the piece is still under construction, which works because its
// constructor just keeps the pointer. The box pointer is set before the body runs.
vmEditorString::vmEditorString(vmCodeEditBox& box, const char* text, int extraWidth)
    : TControlGadget(*new vmEditSpecial(&box, this, NextEditId(), text, 1, 1, kCaretRoom + extraWidth,
                                        vmEditSpecial::kHeight)),
      edit(static_cast<vmEditSpecial*>(GetControl())),
      box(&box) {
  FitWidthToText();
}

std::string vmEditorString::Text() const {
  std::string text = edit->GetText();
  if (text.size() > kTextLimit) text.resize(kTextLimit);
  return text;
}

// Before the edit has a window there is no caret to ask for, so the end of the text stands in.
int vmEditorString::Caret() const {
  int start = 0, end = 0;
  edit->GetSelection(start, end);
  return edit->IsCreated() ? start : int(Text().size());
}

bool vmEditorString::HasSelection() const {
  int start = 0, end = 0;
  edit->GetSelection(start, end);
  return edit->IsCreated() && start != end;
}

void vmEditorString::SetCaret(int position) { edit->SetSelection(position, position); }

int vmEditorString::WidthOf(std::size_t n) const { return edit->TextWidth(Text(), n); }

// Resizes just when the width differs, which spares needless layout when called after each key.
void vmEditorString::FitWidthToText() {
  const int wanted = kCaretRoom + WidthOf(kTextLimit);
  if (Bounds.Width() != wanted) SetSize({wanted, vmEditSpecial::kHeight});
}

int vmEditorString::SplitAtCaret() {
  const std::string text = Text();
  const int caret = Caret();
  // This test comes before the one for 0 so that an empty piece answers 1. With "abcd" and the
  // caret at 2, this piece keeps "ab", a new one after it gets "cd", and the answer is also 1.
  if (caret >= int(text.size())) return 1;
  if (caret == 0) return -1;
  edit->SetText(text.substr(0, std::size_t(caret)).c_str());
  SetCaret(caret);
  FitWidthToText();
  box->Insert(*new vmEditorString(*box, text.substr(std::size_t(caret)).c_str()), TGadgetWindow::TPlacement::After,
              this);
  return 1;
}

void vmEditorString::AppendText(const vmEditorString& other) {
  const std::string tail = other.Text();
  if (tail.empty()) return;
  edit->SetText((Text() + tail).c_str());
  FitWidthToText();
}

bool vmEditorString::HandleMessage(UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN) {
    box->HandleInput(msg, w, l);
    return false;
  }
  if (msg == WM_LBUTTONUP) {
    box->SetCurrent(this);
    box->HandleInput(msg, w, l);
    return false;
  }
  // Other messages and keys go straight to the edit without making this piece current.
  if (!MovesOrTypes(msg, w)) return false;
  box->SetCurrent(this);
  return box->HandleInput(msg, w, l) == vmCodeEditBox::kRefused;
}

bool vmEditorString::CanMoveRight() const {
  int start = 0, end = 0;
  edit->GetSelection(start, end);
  // Compares the selection's start, while CanMoveLeft compares its end: with all of "abc"
  // selected, 0 and 3, both answer true.
  return start != int(Text().size());
}

bool vmEditorString::CanMoveLeft() const {
  int start = 0, end = 0;
  edit->GetSelection(start, end);
  return end != 0;
}

bool vmEditorString::PrepareBackspace() {
  const int caret = Caret();
  if (caret == 0) return false;
  // The text still holds the character here; the edit removes it after this returns.
  AdjustWidth(-1, Text().substr(std::size_t(caret - 1), 1));
  return true;
}

bool vmEditorString::PrepareDelete() {
  const std::string text = Text();
  const int caret = Caret();
  if (caret >= int(text.size())) return false;
  AdjustWidth(-1, text.substr(std::size_t(caret), 1));
  return true;
}

void vmEditorString::CharTyped(char ch) {
  if (ch != '\b') AdjustWidth(1, std::string_view(&ch, 1));
}

// Never narrows below the caret's room, so an emptied piece can still show its caret.
void vmEditorString::AdjustWidth(int direction, std::string_view text) {
  int width = 0;
  for (const char& c : text) width += edit->TextWidth(std::string_view(&c, 1), 1);
  const int delta = direction < 0 ? -width : width;
  SetSize({std::max(kCaretRoom, Bounds.Width() + delta), vmEditSpecial::kHeight});
}

TPoint vmEditorString::CaretOffset() const {
  return {Bounds.left + WidthOf(std::size_t(std::max(0, Caret()))), 0};
}

std::string vmEditorString::TextTyping(char ch) const {
  // Reads the edit directly, since Text() would cut at the limit and hide a longer result. Typing
  // x over positions 1 to 3 of "abcd" gives "axd"; the clamps keep both ends inside the text.
  std::string text = edit->GetText();
  int start = 0, end = 0;
  edit->GetSelection(start, end);
  start = std::clamp(start, 0, int(text.size()));
  end = std::clamp(end, start, int(text.size()));
  text.replace(std::size_t(start), std::size_t(end - start), 1, ch);
  return text;
}

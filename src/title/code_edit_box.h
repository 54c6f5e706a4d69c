#pragma once
// A template box: a one-line editor of literal text pieces (vmEditorString)
// and field codes (vmEditorCode) in a row, inside a frame that clips it. The
// caret moves through the text pieces and jumps over codes; Backspace and
// Delete remove a code as one unit; two text pieces side by side behave as
// one text. The box is 2000 pixels wide, at (1, 1) in its frame, and as high
// as the frame's inside (16 pixels at least); its items stand centred in
// that height. Scrolling moves the box sideways in its frame so that the
// caret stays 30 pixels inside the frame's edges.
//
// Mouse moves and button messages of the box and its pieces go to the owner
// (the page), in the owner's client coordinates; the owner runs hovering and
// drag and drop there.
//
// An item that leaves the row is hidden at once and destroyed when the
// message being handled is done, since a piece may be removed while its own
// edit is handling a key.
//
// To a screen reader the box is editable text that holds its pieces' edits
// as its parts: the row's text with each field code read as its name in
// brackets, "[Library]\[Document Number]", named after its label; the
// keyboard in any piece is the box's.
//
// The row fits what the settings file holds: input that would make its
// template longer than kTitleTemplateLimit characters is refused (a row
// already longer may still shrink). A verbatim box holds a template as it is
// written, in text pieces, codes and all; its template is its text.
#include <memory>
#include <vector>

#include "platform/gadgets/gadget_window.h"
#include "platform/window/accessible_text.h"
#include "settings/title_template.h"
#include "title/editor_item_data.h"

class vmEditorCode;
class vmEditorString;

class vmCodeEditBox : public TGadgetWindow, public TAccessibleText {
 public:
  // Placements of InsertItem.
  static constexpr int kBefore = 0;
  static constexpr int kAfter = 1;
  static constexpr int kAtCaret = 1000;
  // HandleInput's answer for a key or character the edit must not act on
  // itself: a character the row has no room for, a key the box has used.
  static constexpr LRESULT kRefused = 2;
  static constexpr int kWidth = 2000;
  static constexpr int kMinHeight = 16;
  // How far inside the frame's edges the caret is kept.
  static constexpr int kCaretMargin = 30;

  vmCodeEditBox(TWindow* owner, TWindow* frame, const TFont& font);
  ~vmCodeEditBox() override;

  // With kAtCaret and a current piece only a code goes in, where the
  // current piece's SplitAtCaret says; a text piece given so is destroyed.
  // Otherwise the row's own insertion (kAtCaret without a current piece puts
  // the item at the front). The box owns the item either way.
  virtual void InsertItem(TGadget* item, int placement, TGadget* sibling = nullptr);
  // Makes piece current with its caret at the first character boundary at
  // or past x (piece coordinates) and inserts code there.
  virtual void InsertCodeAtPoint(vmEditorCode* code, vmEditorString* piece, int x);
  // Caret at the end (start) of the current piece: on to the piece after
  // (before) the next code, made when there is none. The new current piece
  // takes the focus.
  virtual void MoveRight();
  virtual void MoveLeft();
  // Caret at the start of the current piece, a code before it: the code goes
  // and the pieces around it join. True when a code was removed.
  virtual bool BackspaceAtStart();
  // Caret at the end of the current piece, a code after it: the code goes,
  // the pieces join, the caret stays at the junction. True when a code was
  // removed.
  virtual bool DeleteRight();
  virtual void MoveToEnd();
  virtual void MoveToStart();
  // The piece that holds the caret; this box becomes the active one.
  virtual void SetCurrent(vmEditorString* piece);
  // Takes item out of the row and destroys it; the text pieces around it
  // join, and a row left without a text piece there gets an empty one.
  virtual void RemoveItem(TGadget* item);
  // The code beside the caret, on the side of direction when codes stand on
  // both, moves one step that way (-1 left, 1 right); the caret stays on its
  // side of it. False when there is no such code or it cannot go further.
  bool MoveCodeBesideCaret(int direction);
  // The keyboard enters the box: by its label's mnemonic at the end of the
  // row; by Tab (or as the page is shown) where the caret last was in this
  // box, at the start of the row when it was in none since the row was
  // read. The row scrolls to the caret.
  void FocusAtEnd();
  void FocusAtCaret();
  // The caret just after code, in the piece there (made when none is).
  void PutCaretAfter(TGadget& code);

  // Keys and characters of the current piece, and the mouse of the box and
  // its pieces (box coordinates). The owner's answer for the mouse; for a
  // character the row cannot take kRefused; else 0.
  LRESULT HandleInput(UINT msg, WPARAM w, LPARAM l);
  void ScrollToCaret();
  // Appends a vmStringData per non-empty text piece (read as at most 255
  // characters) and a vmCodeData per code, in row order.
  void CollectItems(vmEditorItemList& list) const;
  // Destroys every item; no current piece.
  void ClearItems();

  // The row as the template syntax sees it, empty pieces included.
  vmTemplateRow Row() const;
  // Appends the items of row: text pieces and codes.
  void AppendRow(const vmTemplateRow& row);
  // Whether the row has room for one more code, or for piece's text to
  // become text.
  bool CanTakeCode(const vmString& code) const;
  bool CanTakeText(const vmEditorString& piece, const std::string& text) const;
  // The height the items stand in.
  int RowHeight() const;
  // The item whose columns hold x (box coordinates), or null.
  TGadget* ItemAtX(int x) const;
  TGadget* ItemAt(std::size_t index) const;
  std::size_t IndexOf(const TGadget& item) const;
  TGadget* PreviousItem(const TGadget& item) const;

  vmEditorString* current = nullptr;
  TWindow* owner;
  bool changed = false;
  // The row differs from what was last read into it: typing, deleting, a
  // code inserted, removed or moved.
  bool edited = false;
  bool verbatim = false;
  std::int16_t scrollX = 0;
  // The box whose text piece last took the caret.
  static vmCodeEditBox* activeBox;

  // What a screen reader hears; the page names the box after its label.
  std::string accessibleName;
  std::string AccessibleName() const override { return accessibleName; }
  std::string AccessibleText() const override;
  int AccessibleCaret() const override;
  void AccessibleSelection(int& start, int& end) const override;
  bool AccessibleHoldsParts() const override { return true; }
  std::string_view AccessibleUnitMarks() const override { return "[]"; }
  // The user changed the row: its flags are set, and once the present
  // message is done the owner hears of it as a change of the box's frame
  // (WM_COMMAND EN_CHANGE for typing, EN_UPDATE for a code inserted, moved
  // or removed), by then with the row as the user left it.
  void NoteEdit(bool typing);
  // A screen reader hears of a change of the row or of the caret.
  void TellTextChanged() const { AccessibleTextChanged(); }
  void TellCaretMoved() const { AccessibleCaretMoved(); }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override;
  LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override;
  void SetupWindow() override;
  void LayoutGadgets() override;

 private:
  // True when the box used the key up and the edit must not act on it.
  bool HandleKey(int vk);
  // As wide as the row and room for the caret beyond it, kWidth at least.
  void FitWidthToRow();
  int Width() const;
  // Two text pieces side by side: the key joins them first.
  bool JoinWithNext();
  bool JoinWithPrevious(int vk);
  // Out of the row at once, destroyed once the present message is done.
  void Discard(TGadget& item);
  void InsertEmptyPiece(int placement, TGadget* sibling);
  std::size_t ComposedLength(const vmEditorString* replaced, const std::string& text) const;
  // The owner's client point of a point of this box.
  LPARAM ToOwner(LPARAM l) const;
  // Where piece's text starts in AccessibleText.
  int AccessibleOffsetOf(const vmEditorString& piece) const;

  std::vector<std::unique_ptr<TGadget>> discarded_;
};

// The item as a text piece or a code, or null when it is the other kind.
vmEditorString* AsPiece(TGadget* item);
vmEditorCode* AsCode(TGadget* item);

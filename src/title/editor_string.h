#pragma once
// A text piece of a template box: literal text in a borderless in-place edit
// (vmEditSpecial) that the piece owns. The piece is 17 pixels high and 2
// pixels wider than its text, the text measured in the edit's font; its
// caret is the start of the edit's selection.
#include <string>
#include <string_view>

#include "platform/base/window_constants.h"
#include "platform/gadgets/control_gadget.h"

class vmCodeEditBox;
class vmEditSpecial;

class vmEditorString : public TControlGadget {
 public:
  // The longest text a piece is read as.
  static constexpr std::size_t kTextLimit = 255;

  // extraWidth widens the edit beyond the 2 pixels it starts with.
  vmEditorString(vmCodeEditBox& box, const char* text, int extraWidth = 0);

  // Where an inserted code goes: 1 after this piece, -1 before it. With the
  // caret inside the text, the text after the caret moves into a new piece
  // right after this one (the code then goes between the two); at 0 of a
  // non-empty text the code goes before; at or beyond the end after.
  virtual int SplitAtCaret();
  // The other piece's text follows this piece's; the other stays as it is.
  virtual void AppendText(const vmEditorString& other);
  // Called by the edit before its own handling of keys, characters and the
  // mouse (points in the box's coordinates). Moving keys and characters make
  // this piece the box's current one and go to the box; the mouse goes to
  // the box. True for a character the box refuses and a key the box used
  // up (Ctrl+Left, Ctrl+Right), which the edit must then not act on.
  virtual bool HandleMessage(UINT msg, WPARAM w, LPARAM l);
  // Whether the edit can move its caret right (left) itself.
  virtual bool CanMoveRight() const;
  virtual bool CanMoveLeft() const;
  // With a character before (after) the caret: narrows the piece by its
  // width and answers true; the edit then deletes it.
  virtual bool PrepareBackspace();
  virtual bool PrepareDelete();
  // Widens the piece by the character's width, before the edit types it.
  virtual void CharTyped(char ch);
  // Widens (direction 1 or 2) or narrows (-1) the piece by the width of text,
  // summed character by character.
  virtual void AdjustWidth(int direction, std::string_view text);
  // The caret's place in the box: x is the piece's left edge plus the width
  // of the text before the caret; y is 0.
  TPoint CaretOffset() const;

  // The text, at most kTextLimit characters.
  std::string Text() const;
  int Caret() const;
  // Text is selected in the edit (more than a caret).
  bool HasSelection() const;
  void SetCaret(int position);
  // The width the text needs, 2 pixels more than the text itself.
  void FitWidthToText();
  // The text once ch is typed over the selection at the caret.
  std::string TextTyping(char ch) const;
  // A piece out of its row waits to be destroyed and does nothing.
  bool InRow() const { return GetGadgetWindow() != nullptr; }
  // Of the first n characters of the text, in the edit's font.
  int WidthOf(std::size_t n) const;

  vmEditSpecial* edit;
  vmCodeEditBox* box;
};

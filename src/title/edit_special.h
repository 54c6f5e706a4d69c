#pragma once
// The in-place edit of a template box's text piece: a borderless single-line
// edit on light grey that hands every key and mouse message to its piece
// first, so that the box can move the caret between pieces, keep the piece
// as wide as its text and run the page's drag and drop, and that takes no
// part in the clipboard and undo commands.
//
// Where it differs from an ordinary edit, each because the piece must know every
// change of its text: control characters other than Backspace do nothing
// (so Ctrl+V, Ctrl+X and Ctrl+Z neither paste, cut nor undo), other mouse
// buttons than the left do nothing (no pasting of the selection), the mouse
// never selects by dragging, and Up and Down move the caret as Left and
// Right do. A character the piece refuses (the template would outgrow what
// the settings file holds) is not typed.
#include <cstddef>
#include <string_view>

#include "platform/controls/edit.h"

class TCommandEnabler;
class vmCodeEditBox;
class vmEditorString;

// A screen reader never meets the edit: its box holds it as a part, reads the
// whole row and has the keyboard while the edit has it.
class vmEditSpecial : public TEdit {
 public:
  static constexpr int kHeight = 17;

  vmEditSpecial(vmCodeEditBox* parent, vmEditorString* piece, int id, const char* text, int x, int y, int w,
                int h);

  bool Find(TEventInfo& info) override;
  LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override;
  void CeDisable(TCommandEnabler& enabler);

  // The width of the first n characters of text (all of it when n is larger)
  // in the edit's font; 0 for an empty text or while the edit has no window.
  int TextWidth(std::string_view text, std::size_t n) const;

  vmEditorString* piece;
  vmCodeEditBox* box;

 private:
  LRESULT KeyMessage(UINT msg, WPARAM w, LPARAM l);
  LRESULT MouseMessage(UINT msg, WPARAM w, LPARAM l);
  // Up and Down move the caret one character, as Left and Right.
  void StepCaret(int step);
  // After the edit's own handling: the piece follows its text.
  void Edited();
};

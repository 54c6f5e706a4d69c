#pragma once
// A window that draws its own text instead of holding a toolkit edit tells
// screen readers what it holds by deriving from TAccessibleText as well as
// from TWindow: it is then read as editable text, named by AccessibleName,
// holding AccessibleText, with the caret and selection it answers. Texts are
// Windows-1252; positions count the characters of AccessibleText, which need
// not be the characters drawn (a field code shown as a box reads as its name).
#include <string>
#include <string_view>

class TWindow;

class TAccessibleText {
 public:
  virtual ~TAccessibleText() = default;

  virtual std::string AccessibleName() const = 0;
  virtual std::string AccessibleText() const = 0;
  // The caret's position in AccessibleText, 0 to its length.
  virtual int AccessibleCaret() const = 0;
  // The selected part of AccessibleText, start before end; start == end
  // when nothing is selected (the default).
  virtual void AccessibleSelection(int& start, int& end) const { start = end = AccessibleCaret(); }
  // True for a window whose child windows are parts of its text (the edits
  // of a template box's pieces): a screen reader does not meet them; the
  // keyboard in any of them is this window's, and what they would tell of
  // their own text this window tells of its whole text.
  virtual bool AccessibleHoldsParts() const { return false; }
  // Two characters, an opening and a closing mark, when the text reads parts
  // of it as units ("[Document Name]"): a change is told in whole units.
  virtual std::string_view AccessibleUnitMarks() const { return {}; }

  // The label the window is labelled by (and that is the label for it),
  // once both windows exist.
  void AccessibleLabelledBy(const TWindow& label) const;

 protected:
  // Tell a screen reader that AccessibleText or the caret changed. What
  // changed is told once the present message is done, however often it was
  // called: the part of the text that went and the part that came, at their
  // places, and then the caret. They do nothing while no screen reader
  // listens, or before the window exists.
  void AccessibleTextChanged() const;
  void AccessibleCaretMoved() const;

 private:
  friend struct TAccessibleTextTeller;

  // What a screen reader was last told; unknown while none listened.
  mutable std::string told_;
  mutable int toldCaret_ = 0;
  mutable bool toldKnown_ = true;
  mutable bool tellPending_ = false;
};

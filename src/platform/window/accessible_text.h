#pragma once
// A window that draws its own text instead of holding a toolkit edit tells
// screen readers what it holds by deriving from TAccessibleText as well as
// from TWindow: it is then read as editable text, named by AccessibleName,
// holding AccessibleText, with the caret and selection it answers. Texts are
// Windows-1252; positions count the characters of AccessibleText, which need
// not be the characters drawn (a field code shown as a box reads as its name).
#include <string>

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
  // False for a window that only stands in for another while it has the
  // keyboard (a part of a larger text): a screen reader then passes it by.
  virtual bool AccessibleShown() const { return true; }

 protected:
  // Tell a screen reader that AccessibleText or the caret changed. They do
  // nothing while no screen reader listens, or before the window exists.
  void AccessibleTextChanged() const;
  void AccessibleCaretMoved() const;
};

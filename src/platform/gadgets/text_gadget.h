#pragma once
// A text of a set number of characters inside a border, in the gadget
// window's font. Its width is the number of characters times the widest
// character of that font, plus borders and margins; its height the font's
// height plus borders and margins.
#include <string>
#include <utility>

#include "platform/gadgets/gadget.h"

class TTextGadget : public TGadget {
 public:
  enum class TAlign { Left, Center, Right };

  TTextGadget(int id = 0, TBorderStyle borderStyle = TBorderStyle::Recessed, TAlign align = TAlign::Left,
              unsigned numChars = 10, const char* text = nullptr);

  // A null text is the empty text. The gadget keeps its own copy; a screen
  // reader hears what changed.
  void SetText(const char* text);
  const char* GetText() const { return text_.c_str(); }
  // What a screen reader calls the gadget (a pane of a status bar); empty
  // when the gadget is read by its text alone.
  void SetAccessibleName(std::string name) { accessibleName_ = std::move(name); }
  const std::string& GetAccessibleName() const { return accessibleName_; }
  TAlign GetAlign() const { return align_; }
  unsigned GetNumChars() const { return numChars_; }

  TSize GetDesiredSize() override;
  // Fills the gadget with the button face, paints the border, then the text
  // on one line in the inner rectangle, aligned, vertically centred, clipped.
  void Paint(TDC& dc) override;

 private:
  std::string text_;
  std::string accessibleName_;
  TAlign align_ = TAlign::Left;
  unsigned numChars_ = 10;
};

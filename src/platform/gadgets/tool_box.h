#pragma once
// Gadgets in a grid of equal cells, each as big as the biggest gadget. One of
// the two counts is fixed and the other follows the number of gadgets
// (AS_MANY_AS_NEEDED). Horizontal fills the grid row by row, vertical column
// by column.
#include "platform/gadgets/gadget_window.h"

class TToolBox : public TGadgetWindow {
 public:
  static constexpr int AS_MANY_AS_NEEDED = -1;

  explicit TToolBox(TWindow* parent = nullptr, int numColumns = 2, int numRows = AS_MANY_AS_NEEDED,
                    TDirection direction = TDirection::Horizontal, TModule* module = nullptr);

  int GetNumColumns() const;
  int GetNumRows() const;
  TSize GetCellSize();
  TSize GetDesiredSize() override;

 protected:
  void LayoutGadgets() override;

 private:
  int numColumns_ = 2;
  int numRows_ = AS_MANY_AS_NEEDED;
};

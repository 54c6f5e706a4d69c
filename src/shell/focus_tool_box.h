#pragma once
// The row of page buttons below the client area.
#include "platform/gadgets/tool_box.h"

class vmFocusToolBox : public TToolBox {
 public:
  explicit vmFocusToolBox(TWindow* parent, int numColumns = 2, int numRows = AS_MANY_AS_NEEDED,
                          TDirection direction = TDirection::Horizontal, TModule* module = nullptr);
};

/*
 * Passes every constructor argument straight to TToolBox and adds no behaviour.
 */
#include "shell/focus_tool_box.h"

vmFocusToolBox::vmFocusToolBox(TWindow* parent, int numColumns, int numRows, TDirection direction,
                               TModule* module)
    : TToolBox(parent, numColumns, numRows, direction, module) {}

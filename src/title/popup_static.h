#pragma once
// A static control on the editor's light grey that asks to be a popup window
// of its own rather than a child. A template control keeps the template's
// style, so the Title Bars page's spare frame stays a child above the page.
#include "platform/controls/static.h"

class vmPopupStatic : public TStatic {
 public:
  vmPopupStatic(TWindow* parent, int resourceId, int textLimit);
};

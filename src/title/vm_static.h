#pragma once
// A static control on the editor's light grey: the frames that hold the
// template boxes and the Title Bars page's labels.
#include "platform/controls/static.h"

class vmStatic : public TStatic {
 public:
  vmStatic(TWindow* parent, int resourceId, int textLimit);
  vmStatic(TWindow* parent, int id, const char* text, const TRect& place, int textLimit);
};

#pragma once
// A group box: an etched frame with a title. It takes no input; the
// controls it frames are its siblings.
#include "platform/controls/control.h"

class TGroupBox : public TControl {
 public:
  TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
            TModule* module = nullptr);
  TGroupBox(TWindow* parent, int resourceId, TModule* module = nullptr);

 protected:
  TWidgetPeer* MakePeer() override;
};

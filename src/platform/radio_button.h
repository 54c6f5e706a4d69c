#pragma once
// An automatic radio button. Its group runs from the nearest sibling at or
// before it with WS_GROUP up to the next sibling with WS_GROUP. A click ticks
// it and clears the other radio buttons of its group; SetCheck by the
// program changes this button only.
#include "platform/check_box.h"

class TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
               TModule* module = nullptr);
  TRadioButton(TWindow* parent, int resourceId, TModule* module = nullptr);

  // Layer: the user clicked it.
  void ClickedByUser();

 protected:
  TWidgetPeer* MakePeer() override;
};

#pragma once
// An automatic radio button. Its group runs from the nearest sibling at or
// before it with WS_GROUP up to the next sibling with WS_GROUP. A click ticks
// it and clears the other radio buttons of its group; SetCheck by the
// program changes this button only.
#include <vector>

#include "platform/controls/check_box.h"

class TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
               TModule* module = nullptr);
  TRadioButton(TWindow* parent, int resourceId, TModule* module = nullptr);

  // The siblings that form its group, in order, itself among them.
  std::vector<TWindow*> GetGroup();
  // The first enabled, visible, ticked radio button of its group, or null.
  TRadioButton* TickedInGroup();

  // Layer: the user clicked it (mouse, Space, its mnemonic, or an arrow key
  // that moved the focus onto it): ticked, the others of its group cleared.
  void ClickedByUser() override;

 protected:
  TWidgetPeer* MakePeer() override;
};

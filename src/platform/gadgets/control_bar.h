#pragma once
// A bar of buttons along the top of a frame. Hints show while a button is
// pressed until the program asks for another hint mode.
#include "platform/gadgets/gadget_window.h"

class TControlBar : public TGadgetWindow {
 public:
  explicit TControlBar(TWindow* parent = nullptr, TDirection direction = TDirection::Horizontal,
                       const TFont* font = nullptr, TModule* module = nullptr);
};

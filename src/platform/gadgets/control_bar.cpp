/*
 * Passes its arguments to the gadget window, then sets the bar's margins and hint mode.
 */
#include "platform/gadgets/control_bar.h"

TControlBar::TControlBar(TWindow* parent, TDirection direction, const TFont* font, TModule* module)
    : TGadgetWindow(parent, direction, font, module) {
  SetMargins(TGadget::TMargins{4, 2, 4, 2});
  SetHintMode(THintMode::PressHints);
}

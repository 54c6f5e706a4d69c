#pragma once
// Private to the gadgets part: the tool tips of a gadget window's gadgets,
// shown by the toolkit when the mouse rests on one.
class TGadgetWindow;

// From now on, for the life of the window's widgets.
void ShowGadgetTips(TGadgetWindow& window);

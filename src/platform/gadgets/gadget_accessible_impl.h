#pragma once
// What a screen reader is told of a gadget window and its gadgets, which are
// painted into the window rather than being widgets of their own: the
// window is a tool bar (the status bar a status bar that reads as the text it
// shows) whose children are its gadgets, buttons named by their command and
// described by its hint, texts read as their text.
#include <QAccessibleInterface>

#include <string>

class TWindow;
class QWidget;

class TButtonGadget;
class TTextGadget;

// The maker the gadget windows register with the window part's factory.
QAccessibleInterface* MakeGadgetWindowAccessible(TWindow& window, QWidget* outer);

// A screen reader hears that a text gadget's text changed (the text that
// went and the text that came; a status bar's message also as the bar's new
// name), or that a button latched down or up. Nothing while none listens.
void TellGadgetTextChanged(const TTextGadget& gadget, const std::string& before);
void TellGadgetCheckedChanged(const TButtonGadget& gadget);

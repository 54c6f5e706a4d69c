#pragma once
// What a screen reader is told of a gadget window and its gadgets, which are
// painted into the window rather than being widgets of their own: the
// window is a tool bar (the status bar a status bar that reads as the text it
// shows) whose children are its gadgets, buttons named by their command and
// described by its hint, texts read as their text.
#include <QAccessibleInterface>

class TWindow;
class QWidget;

// The maker the gadget windows register with the window part's factory.
QAccessibleInterface* MakeGadgetWindowAccessible(TWindow& window, QWidget* outer);

#pragma once
// Private to the platform layer: reach the Qt widget behind a TWindow.
class QWidget;
class TWindow;

// The widget that stands for the window (the one a top-level dialog or message
// box is parented to); nullptr for a null window or one not created yet.
QWidget* QtWidgetOf(const TWindow* window);

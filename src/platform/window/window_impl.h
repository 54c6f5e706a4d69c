#pragma once
// Private to the platform layer: reach the Qt widget behind a TWindow, and
// the layer-wide services that windows share.
#include <cstdint>

#include "platform/base/window_constants.h"
// The live windows (serials, broadcasts) that windows share.
#include "platform/window/live_windows_impl.h"

class QWidget;
class TWindow;

// The widget that stands for the window (the one a top-level dialog or message
// box is parented to); nullptr for a null window or one not created yet.
QWidget* QtWidgetOf(const TWindow* window);

// Gives widget the keyboard focus, activating its top-level window first: the
// application is asked itself, since without a window manager a request to
// the window system goes unanswered.
void FocusWidget(QWidget* widget);
// The same for a focus that the keyboard moves (Tab, the arrows, a
// mnemonic): from then on the window shows which control has the focus.
void FocusWidgetByKeyboard(QWidget* widget);

// Installs what every window needs once (input filter, palette); safe to call
// again.
void EnsureLayerReady();

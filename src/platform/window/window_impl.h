#pragma once
// Private to the platform layer: reach the Qt widget behind a TWindow, and
// the layer-wide services that windows share.
#include <cstdint>

#include "platform/base/window_constants.h"

class QWidget;
class TWindow;

// The widget that stands for the window (the one a top-level dialog or message
// box is parented to); nullptr for a null window or one not created yet.
QWidget* QtWidgetOf(const TWindow* window);

// Sends msg to every created window, parents before children.
void BroadcastToAllWindows(UINT msg, WPARAM w, LPARAM l);

// A number that names a live window object; 0 for none. Queued messages hold
// it, so a message for a window deleted meanwhile finds nothing.
std::uint64_t SerialOf(const TWindow* window);
TWindow* WindowWithSerial(std::uint64_t serial);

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

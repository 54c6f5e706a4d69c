#pragma once
// Private to the window part: the one mapping from the toolkit's key and
// mouse events to the classic messages. The widget peers send these messages
// to their windows and the input filter shows them to the application first;
// both take them from here, so the two always agree.
#include <QPoint>

#include "platform/base/window_constants.h"

class QKeyEvent;
class QMouseEvent;

// Repeat count 1; key-up messages also carry the previous-state and
// transition bits.
inline constexpr LPARAM kKeyDownParam = 1;
inline constexpr LPARAM kKeyUpParam = LPARAM(0xC0000001u);

struct TEventMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// WM_KEYDOWN or WM_KEYUP (WM_SYSKEYDOWN, WM_SYSKEYUP with Alt) with the
// event's virtual key.
TEventMessage KeyMessageOf(const QKeyEvent& event);

// WM_MOUSEMOVE (WM_NCMOUSEMOVE over a window's frame), WM_LBUTTONDOWN,
// WM_LBUTTONUP or WM_LBUTTONDBLCLK, WM_RBUTTONDOWN or WM_RBUTTONUP (a
// second right press is a press again) with the MK_ keys and point, in the
// coordinates the caller gives; message 0 for the other buttons, and for the
// right one over a frame, which have no message here.
TEventMessage MouseMessageOf(const QMouseEvent& event, QPoint point, bool nonClient = false);

// A point as a message's lParam: x in the low word, y in the high one.
LPARAM PointParam(QPoint point);

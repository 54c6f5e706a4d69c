/*
 * Turns one toolkit key or mouse event into a message number with its two parameters, holding no
 * state between calls. Mouse events get their message first, and those with no counterpart are
 * then dropped as message 0, so callers must check for that.
 */
#include "platform/window/event_messages_impl.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/window/key_map_impl.h"

namespace {

// Any button but the right is read as the left here; MouseMessageOf must therefore discard the
// others.
UINT MouseMessage(const QMouseEvent& event, bool nonClient) {
  const bool right = event.button() == Qt::RightButton;
  switch (event.type()) {
    case QEvent::MouseMove: return nonClient ? WM_NCMOUSEMOVE : WM_MOUSEMOVE;
    case QEvent::MouseButtonPress: return right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    case QEvent::MouseButtonRelease: return right ? WM_RBUTTONUP : WM_LBUTTONUP;
    default: return right ? WM_RBUTTONDOWN : WM_LBUTTONDBLCLK;
  }
}

WPARAM MouseKeys(const QMouseEvent& event) {
  WPARAM keys = 0;
  // The button that comes up is no longer down.
  const bool up = event.type() == QEvent::MouseButtonRelease;
  if ((event.buttons() & Qt::LeftButton) && !up) keys |= MK_LBUTTON;
  if ((event.buttons() & Qt::RightButton) && !up) keys |= MK_RBUTTON;
  if (event.modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (event.modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

}  // namespace

TEventMessage KeyMessageOf(const QKeyEvent& event) {
  const bool alt = event.modifiers() & Qt::AltModifier;
  const bool down = event.type() == QEvent::KeyPress;
  const UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  return {message, WPARAM(VirtualKeyOf(event.key())), down ? kKeyDownParam : kKeyUpParam};
}

TEventMessage MouseMessageOf(const QMouseEvent& event, QPoint point, bool nonClient) {
  const UINT message = MouseMessage(event, nonClient);
  const bool move = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE;
  const bool known = event.button() == Qt::LeftButton || (event.button() == Qt::RightButton && !nonClient);
  // Moves pass whatever the button, since a move event names none as its cause.
  if (!move && !known) return {};
  return {message, MouseKeys(event), PointParam(point)};
}

LPARAM PointParam(QPoint point) {
  // Each coordinate is cut to 16 bits with its sign kept: (-3, 5) gives low word 0xFFFD and high
  // word 0x0005. Values outside -32768 to 32767 wrap.
  return LPARAM(MAKELONG(std::uint16_t(std::int16_t(point.x())), std::uint16_t(std::int16_t(point.y()))));
}

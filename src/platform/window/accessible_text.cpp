/*
 * Sends the toolkit an event with a self-drawn window's current text or caret, or does nothing
 * when the window has no widget or accessibility is inactive.
 */
#include "platform/window/accessible_text.h"

#include <QAccessible>

#include "platform/gdi/gdi_bridge.h"
#include "platform/window/widget_peer_impl.h"

namespace {

QWidget* WidgetOf(const TAccessibleText& text) {
  // Crosses from the object's text base to its TWindow base; the result is null if it is no
  // window.
  const auto* window = dynamic_cast<const TWindow*>(&text);
  return window && window->Peer() ? window->Peer()->Outer() : nullptr;
}

}  // namespace

void TAccessibleText::AccessibleTextChanged() const {
  QWidget* widget = WidgetOf(*this);
  if (!widget || !QAccessible::isActive()) return;
  // A screen reader reads the whole text again; what it was is not kept.
  QAccessibleTextUpdateEvent event(widget, 0, QString(), QStringFromCp1252(AccessibleText()));
  QAccessible::updateAccessibility(&event);
}

void TAccessibleText::AccessibleCaretMoved() const {
  QWidget* widget = WidgetOf(*this);
  if (!widget || !QAccessible::isActive()) return;
  QAccessibleTextCursorEvent event(widget, AccessibleCaret());
  QAccessible::updateAccessibility(&event);
}

/*
 * Shows one cursor over the whole program, kept as a single entry on Qt's override stack.
 */
#include "platform/gdi/global_cursor.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QWindow>

#include "platform/gdi/cursor.h"
#include "platform/gdi/cursor_impl.h"

namespace {
const TCursor* current = nullptr;
}

const TCursor* SetCursor(const TCursor* cursor) {
  const TCursor* previous = current;
  // Qt stacks override cursors, so the old entry is popped before another is pushed; otherwise
  // each change would leave one behind.
  if (current) QApplication::restoreOverrideCursor();
  current = cursor;
  if (current) QApplication::setOverrideCursor(QtCursorOf(*current));
  return previous;
}

const TCursor* GetCursor() { return current; }

bool CursorCanBeSeen() {
  const QWindowList windows = QGuiApplication::topLevelWindows();
  return std::any_of(windows.begin(), windows.end(), [](const QWindow* window) { return window->isExposed(); });
}

/*
 * Holds one slot on Qt's override cursor stack: the old entry is popped before a new one is
 * pushed, so entries do not pile up.
 */
#include "platform/gdi/global_cursor.h"

#include <QApplication>
#include <QCursor>

#include "platform/gdi/cursor.h"
#include "platform/gdi/cursor_impl.h"

namespace {
const TCursor* current = nullptr;
}

const TCursor* SetCursor(const TCursor* cursor) {
  const TCursor* previous = current;
  if (current) QApplication::restoreOverrideCursor();
  current = cursor;
  if (current) QApplication::setOverrideCursor(QtCursorOf(*current));
  return previous;
}

const TCursor* GetCursor() { return current; }

#pragma once
// The toolkit cursor behind a TCursor, for the layer's own widgets.
#include <QCursor>

#include "platform/gdi/cursor.h"

// An invalid cursor gives the arrow.
QCursor QtCursorOf(const TCursor& cursor);

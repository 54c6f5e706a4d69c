#pragma once
// Keys as a user's keyboard gives them: through the window system's delivery
// to a top-level window, whose focus widget gets them after the toolkit's
// shortcut matching; an open menu has the keyboard to itself.
#include <Qt>

class QWindow;

// Presses and releases key with modifiers held, then lets the toolkit
// deliver what follows from it.
void UserKey(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Alt pressed and released with no key between. As from the window system,
// the press comes with the modifiers held before it, the release with Alt.
void UserAlt(QWindow* window);

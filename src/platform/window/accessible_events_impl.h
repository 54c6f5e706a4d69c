#pragma once
// Every accessibility event the toolkit raises passes here on its way to the
// desktop's bridge, so that a screen reader hears each thing once, from the
// object it meets in the tree:
// - focus on one of the layer's windows is told once the present message is
//   done, for the window that has the keyboard then, and only when that is
//   not the one last told: a frame that hands the focus on to its box within
//   one key is never heard, nor the box again when the caret moves on to
//   another of its pieces;
// - the keyboard in a part of a text window that holds its parts
//   (TAccessibleText::AccessibleHoldsParts) is that window's, and what the
//   parts would tell of their own text goes unheard: the window tells it;
// - when a menu closes, the window with the keyboard is told again (its
//   items were told in between), once.
#include <QAccessible>

class QWidget;

// Installs the filter once; the window part's factory does it.
void InstallAccessibleEvents();

// The layer's own events go this way too: the toolkit drops any event while
// no screen reader listens, a test's included.
void TellAccessible(QAccessibleEvent* event);

// What a screen reader meets for widget: the text window that holds it as a
// part, or widget itself.
QWidget* AccessibleHolderOf(QWidget* widget);

// Tests hear what the desktop's bridge would hear; null restores the bridge.
using TAccessibleEventSink = void (*)(QAccessibleEvent* event);
void SetAccessibleEventSink(TAccessibleEventSink sink);
// Whether anyone hears: a screen reader on the desktop's bridge, or a test.
bool AccessibleEventsHeard();

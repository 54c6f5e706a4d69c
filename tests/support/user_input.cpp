/*
 * Sends simulated key events to a window, or for UserKey to an open popup instead, then processes
 * pending events so that the caller can check the result at once.
 */
#include "support/user_input.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "support/gui_environment.h"

void UserKey(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (QWidget* popup = QApplication::activePopupWidget())
    QTest::keyClick(popup, key, modifiers);
  else
    QTest::keyClick(window, key, modifiers);
  ProcessPendingEvents();
}

void UserAlt(QWindow* window) {
  QTest::simulateEvent(window, true, Qt::Key_Alt, Qt::NoModifier, {}, false);
  QTest::simulateEvent(window, false, Qt::Key_Alt, Qt::AltModifier, {}, false);
  ProcessPendingEvents();
}

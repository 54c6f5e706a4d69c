#pragma once
// Gives the focus back to the control that had it when a modal dialog or
// box opened, once it closes, as the classic system reactivated its owner's
// focus window. Without a window manager nothing else would.
#include <QApplication>
#include <QPointer>
#include <QWidget>

class TFocusKeeper {
 public:
  TFocusKeeper() : focus_(QApplication::focusWidget()) {}
  ~TFocusKeeper() {
    if (!focus_ || !focus_->isVisible()) return;
    QWidget* top = focus_->window();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    // Activation is asked of the application itself: without a window manager
    // a request to the window system goes unanswered.
    if (QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
    QT_WARNING_POP
    focus_->setFocus(Qt::ActiveWindowFocusReason);
  }
  TFocusKeeper(const TFocusKeeper&) = delete;
  TFocusKeeper& operator=(const TFocusKeeper&) = delete;

 private:
  QPointer<QWidget> focus_;
};

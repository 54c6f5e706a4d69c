#pragma once
// Gives the focus back to the control that had it when a modal dialog or
// box opened, once it closes, as the classic system reactivated its owner's
// focus window. Without a window manager nothing else would.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/window/window_impl.h"

class TFocusKeeper {
 public:
  TFocusKeeper() : focus_(QApplication::focusWidget()) {}
  ~TFocusKeeper() {
    if (focus_ && focus_->isVisible()) FocusWidget(focus_);
  }
  TFocusKeeper(const TFocusKeeper&) = delete;
  TFocusKeeper& operator=(const TFocusKeeper&) = delete;

 private:
  QPointer<QWidget> focus_;
};

#pragma once
// Opens the way for a modal dialog or box: the window that holds the mouse
// capture is told to let it go (WM_CANCELMODE), or the new window would hear
// no click; once the box closes, the focus goes back to the control that had
// it, as the classic system reactivated its owner's focus window (without a
// window manager nothing else would), and the key state is taken again, as
// keys let go while the box ran never reached the layer.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/window/input_filter_impl.h"
#include "platform/window/window.h"
#include "platform/window/window_impl.h"

class TFocusKeeper {
 public:
  TFocusKeeper() : focus_(QApplication::focusWidget()) {
    if (TWindow* capture = TWindow::GetCapture()) capture->SendMessage(WM_CANCELMODE);
    TWindow::ReleaseCapture();
  }
  ~TFocusKeeper() {
    TInputFilter::Instance().ForgetKeysAfterModal();
    if (focus_ && focus_->isVisible()) FocusWidget(focus_);
  }
  TFocusKeeper(const TFocusKeeper&) = delete;
  TFocusKeeper& operator=(const TFocusKeeper&) = delete;

 private:
  QPointer<QWidget> focus_;
};

#include "platform/window/client_widget_impl.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/window/frame_widget_impl.h"
#include "platform/gdi/gdi_bridge.h"

TClientWidget::TClientWidget(TFrameWidget& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  frame_.Tag(this);
  // A window hears the mouse move over it, button or not.
  setMouseTracking(true);
}

bool TClientWidget::event(QEvent* e) {
  return frame_.Translate(this, e, [this](QEvent* ev) { return QWidget::event(ev); });
}

void TClientWidget::paintEvent(QPaintEvent* event) {
  TWindow* window = frame_.Window();
  if (!window) return;
  QPainter painter(this);
  std::unique_ptr<TDC> dc = MakePainterDC(painter, event->region());
  window->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()));
  if (!frame_.Window()) return;
  // A window of many parts (a tool box) paints only those the change
  // touched, as a classic window paints its update rectangle.
  frame_.SetUpdateRect(event->rect());
  window->SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc.get()));
  frame_.SetUpdateRect({});
}

void TClientWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  frame_.NoteClientSize(size());
}

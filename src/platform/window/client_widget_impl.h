#pragma once
// The client area of a window of the layer's own kind: input becomes
// messages, painting is WM_ERASEBKGND then WM_PAINT with a paint TDC.
#include <QWidget>

class TFrameWidget;

class TClientWidget : public QWidget {
 public:
  TClientWidget(TFrameWidget& frame, QWidget* parent);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  TFrameWidget& frame_;
};

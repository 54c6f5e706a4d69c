#pragma once
// The whole of a window of the layer's own kind: the non-client border and
// caption bar (child windows with WS_BORDER or WS_CAPTION) around the client
// widget. Top-level windows leave the non-client area to the window manager.
#include <QWidget>

#include "platform/window/widget_peer_impl.h"

class TClientWidget;

class TFrameWidget : public QWidget, public TWidgetPeer {
 public:
  TFrameWidget(TWindow& window, QWidget* parent, Qt::WindowFlags flags);

  QWidget* Outer() const override { return const_cast<TFrameWidget*>(this); }
  QWidget* Client() const override;
  QPoint ClientOrigin() const override;
  QSize OuterSizeFor(QSize client) const override;
  void BackgroundChanged() override;
  void SetText(const std::string& text) override;
  QAccessibleInterface* MakeAccessible() override;

  // Places the client inside the non-client area and reports its size.
  // Frames with a menu bar place it first.
  void LayoutClient() override;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // Files dropped from any program (local ones only) go to the window.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  TClientWidget* client_ = nullptr;
  bool caption_ = false;
  bool border_ = false;
};

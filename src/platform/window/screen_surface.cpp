/*
 * Keeps one picture of the program's windows and the widget that shows it, both in a single static
 * state. The first Acquire paints the picture and opens the widget, later ones raise the user
 * count and get the same pixels, and the Release that brings the count to zero closes the widget.
 * Drawing changes the shared image alone, so Refresh must follow to repaint the widget from it.
 */
#include "platform/window/screen_surface_impl.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>


namespace {

class TSurfaceWidget : public QWidget {
 public:
  explicit TSurfaceWidget(std::shared_ptr<TBitmap::Impl> pixels)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                             Qt::X11BypassWindowManagerHint),
        pixels_(std::move(pixels)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, pixels_->image);
  }

 private:
  std::shared_ptr<TBitmap::Impl> pixels_;
};

struct TSurfaceState {
  int users = 0;
  std::shared_ptr<TBitmap::Impl> pixels;
  QPointer<TSurfaceWidget> widget;
};

TSurfaceState& State() {
  static TSurfaceState state;
  return state;
}

QRect ScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? QRect(QPoint(0, 0), screen->geometry().bottomRight() + QPoint(1, 1)) : QRect();
}

// The program's windows as the screen shows them, the active one on top, at
// the screen's density.
QImage PictureOfScreen(const QRect& area) {
  const qreal ratio = LayerPixelRatio();
  // The image is sized in physical pixels while the painter works in logical units: at ratio 2 an
  // 800 by 600 area needs 1600 by 1200 pixels.
  QImage image(area.size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);
  QPainter painter(&image);
  QWidgetList windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != QApplication::activeWindow() && w->windowType() != Qt::Desktop) windows << w;
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) windows << active;
  for (QWidget* w : windows) w->render(&painter, w->geometry().topLeft(), QRegion(), QWidget::DrawChildren);
  return image;
}

}  // namespace

std::shared_ptr<TBitmap::Impl> TScreenSurface::Acquire() {
  TSurfaceState& state = State();
  if (state.users++ > 0) return state.pixels;
  const QRect area = qApp ? ScreenArea() : QRect();
  state.pixels = std::make_shared<TBitmap::Impl>(area.isEmpty() ? QImage() : PictureOfScreen(area));
  // Without an application or a screen the pixels hold a null image and no widget is made, but the
  // claim still counts and needs its Release.
  if (area.isEmpty()) return state.pixels;
  state.widget = new TSurfaceWidget(state.pixels);
  state.widget->setGeometry(area);
  state.widget->show();
  return state.pixels;
}

void TScreenSurface::Release() {
  TSurfaceState& state = State();
  if (state.users == 0 || --state.users > 0) return;
  if (state.widget) {
    state.widget->hide();
    // The widget lives until the event loop deletes it and holds its own share of the pixels, so
    // the reset below cannot free an image it still paints.
    state.widget->deleteLater();
  }
  state.widget = nullptr;
  state.pixels.reset();
}

void TScreenSurface::Refresh() {
  if (TSurfaceWidget* widget = State().widget) widget->update();
}

QWidget* TScreenSurface::Window() { return State().widget; }

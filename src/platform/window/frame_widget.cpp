#include "platform/window/frame_widget_impl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/window/accessible_impl.h"
#include "platform/window/client_widget_impl.h"
#include "platform/window/drop_files_impl.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/gdi/system_metrics.h"

TFrameWidget::TFrameWidget(TWindow& window, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), TWidgetPeer(window) {
  Tag(this);
  if (window.IsChildWindow()) {
    caption_ = window.HasCaption();
    border_ = caption_ || (window.GetStyle() & WS_BORDER) != 0;
  }
  client_ = new TClientWidget(*this, this);
  setAttribute(Qt::WA_OpaquePaintEvent, caption_ || border_);
}

QWidget* TFrameWidget::Client() const { return client_; }

QAccessibleInterface* TFrameWidget::MakeAccessible() { return MakeWindowAccessible(*Window(), this); }

QPoint TFrameWidget::ClientOrigin() const {
  const int bx = border_ ? GetSystemMetrics(SM_CXBORDER) : 0;
  const int by = caption_ ? GetSystemMetrics(SM_CYCAPTION) : border_ ? GetSystemMetrics(SM_CYBORDER) : 0;
  return {bx, by};
}

QSize TFrameWidget::OuterSizeFor(QSize client) const {
  const QPoint origin = ClientOrigin();
  const int by = border_ ? GetSystemMetrics(SM_CYBORDER) : 0;
  return {client.width() + 2 * origin.x(), client.height() + origin.y() + by};
}

void TFrameWidget::LayoutClient() {
  const QPoint origin = ClientOrigin();
  const QSize nonClient = OuterSizeFor(QSize(0, 0));
  const QSize inner(std::max(0, width() - nonClient.width()), std::max(0, height() - nonClient.height()));
  client_->setGeometry(QRect(origin, inner));
  NoteClientSize(inner);
  // The new size or non-client area may change the window's limits.
  if (isWindow())
    if (TWindow* window = Window()) window->ApplyTrackSizes();
}

void TFrameWidget::BackgroundChanged() {
  update();
  client_->update();
}

void TFrameWidget::SetText(const std::string& text) {
  TWidgetPeer::SetText(text);
  update();
}

bool TFrameWidget::event(QEvent* e) {
  if (e->type() == QEvent::Close) {
    // Closing is the program's decision: WM_CLOSE, whose default asks
    // CanClose and destroys the window itself.
    e->ignore();
    if (TWindow* window = Window()) window->SendMessage(WM_CLOSE);
    return true;
  }
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && !QApplication::activePopupWidget()) {
    // The keys of a window in which no control has the focus. An open menu
    // hands the keys it does not use to its window: they are the menu's.
    return Translate(this, e, [this](QEvent* ev) { return QWidget::event(ev); });
  }
  if (e->type() == QEvent::MouseMove && Window()) {
    const QPoint p = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    Window()->SendMessage(WM_NCMOUSEMOVE, 0,
                          LPARAM(MAKELONG(std::uint16_t(std::int16_t(p.x())), std::uint16_t(std::int16_t(p.y())))));
    return true;
  }
  return QWidget::event(e);
}

void TFrameWidget::paintEvent(QPaintEvent* event) {
  if (!caption_ && !border_) return;
  // The client covers the rest: a repaint inside it (a key typed into a
  // control) leaves the border and the caption alone.
  const QPoint origin = ClientOrigin();
  const QRect inside(origin, client_->size());
  if (inside.contains(event->rect())) return;
  QPainter painter(this);
  const QColor frame = QtColorOf(GetSysColor(COLOR_WINDOWFRAME));
  const int bx = GetSystemMetrics(SM_CXBORDER);
  const int by = GetSystemMetrics(SM_CYBORDER);
  const int w = width();
  const int h = height();
  painter.fillRect(0, 0, w, by, frame);
  painter.fillRect(0, h - by, w, by, frame);
  painter.fillRect(0, 0, bx, h, frame);
  painter.fillRect(w - bx, 0, bx, h, frame);
  if (!caption_) return;
  // The caption bar ends in a frame-coloured line above the client area.
  const int ch = GetSystemMetrics(SM_CYCAPTION);
  const QRect bar(bx, by, w - 2 * bx, ch - 2 * by);
  painter.fillRect(bar, QtColorOf(GetSysColor(COLOR_ACTIVECAPTION)));
  painter.fillRect(bx, ch - by, w - 2 * bx, by, frame);
  if (!event->region().intersects(bar)) return;
  painter.setFont(QtFontOf(TFont(8, {}, FW_BOLD)));
  painter.setPen(QtColorOf(GetSysColor(COLOR_CAPTIONTEXT)));
  painter.drawText(bar, Qt::AlignCenter | Qt::TextSingleLine, windowTitle());
}

void TFrameWidget::resizeEvent(QResizeEvent* e) {
  TWindow* window = Window();
  const QSize placed(window ? window->Attr.W : 0, window ? window->Attr.H : 0);
  if (isWindow() && window && !window->IsBeingPlaced() && e->size() != placed) {
    // The user or the window system resized the window: keep it within its
    // tracking sizes, which a window system without a window manager does
    // not hold it to.
    const TSize bounded = window->BoundTrackSize({e->size().width(), e->size().height()});
    if (bounded.cx != e->size().width() || bounded.cy != e->size().height()) {
      resize(bounded.cx, bounded.cy);
      return;
    }
    window->Attr.W = bounded.cx;
    window->Attr.H = bounded.cy;
  }
  QWidget::resizeEvent(e);
  LayoutClient();
}

namespace {

// The local files a drag carries, by their names' bytes.
std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  return files;
}

}  // namespace

void TFrameWidget::dragEnterEvent(QDragEnterEvent* e) {
  if (LocalFiles(e->mimeData()).empty())
    e->ignore();
  else
    e->acceptProposedAction();
}

void TFrameWidget::dragMoveEvent(QDragMoveEvent* e) {
  if (LocalFiles(e->mimeData()).empty())
    e->ignore();
  else
    e->acceptProposedAction();
}

void TFrameWidget::dropEvent(QDropEvent* e) {
  std::vector<std::string> files = LocalFiles(e->mimeData());
  TWindow* window = Window();
  if (files.empty() || !window) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  // Posted, as the classic system posts it: the drop ends before the
  // program asks anything of the user.
  window->PostMessage(WM_DROPFILES, WPARAM(MakeDrop(std::move(files))), 0);
}

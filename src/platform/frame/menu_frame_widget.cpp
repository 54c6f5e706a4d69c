/*
 * Adds a menu bar to the frame widget and counts its height as non-client area, so that the client
 * begins below it. SetMenu hands the menu to the view and then repeats the layout, because the
 * bar's height depends on whether there is a menu.
 */
#include "platform/frame/menu_frame_widget_impl.h"

#include <QMenuBar>

#include "platform/frame/menu_view_impl.h"
#include "platform/gdi/system_metrics.h"

TMenuFrameWidget::TMenuFrameWidget(TWindow& window, QWidget* parent, Qt::WindowFlags flags)
    : TFrameWidget(window, parent, flags), menuBar_(new QMenuBar(this)) {
  // The bar belongs to this window, never to a desktop-wide menu.
  menuBar_->setNativeMenuBar(false);
  menuBar_->hide();
  view_ = std::make_unique<TMenuView>(*this, *menuBar_);
}

TMenuFrameWidget::~TMenuFrameWidget() = default;

int TMenuFrameWidget::MenuBarHeight() const {
  // view_ is made last in the constructor, so measuring before that counts as having no menu.
  if (!view_ || !view_->GetMenu()) return 0;
  const int height = menuBar_->heightForWidth(width());
  // heightForWidth gives no positive height when the bar has none to offer for that width; the
  // size hint then serves.
  return height > 0 ? height : menuBar_->sizeHint().height();
}

// The base measures the non-client area from the client's origin, so the
// menu bar counts there too.
QPoint TMenuFrameWidget::ClientOrigin() const {
  const QPoint origin = TFrameWidget::ClientOrigin();
  return {origin.x(), origin.y() + MenuBarHeight()};
}

int TMenuFrameWidget::NonClientMinimumWidth() const {
  if (!view_ || !view_->GetMenu()) return 0;
  return menuBar_->sizeHint().width() + 2 * TFrameWidget::ClientOrigin().x();
}

int TMenuFrameWidget::NonClientExtraHeight() const {
  // Only the height beyond the standard menu line counts: a bar of 45 against a metric of 20 gives
  // 25, a lower bar or none gives 0.
  return std::max(0, MenuBarHeight() - GetSystemMetrics(SM_CYMENU));
}

void TMenuFrameWidget::LayoutClient() {
  const QPoint origin = TFrameWidget::ClientOrigin();
  const int inner = std::max(0, width() - 2 * origin.x());
  menuBar_->setGeometry(origin.x(), origin.y(), inner, MenuBarHeight());
  TFrameWidget::LayoutClient();
}

void TMenuFrameWidget::SetMenu(HMENU menu) {
  view_->SetMenu(menu);
  LayoutClient();
}

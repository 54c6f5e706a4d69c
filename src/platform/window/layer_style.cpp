/*
 * Draws the two toolbar extension icons in code and leaves every other standard icon to the
 * wrapped style. Both directions share one drawing, turned for the vertical case.
 */
#include "platform/window/layer_style_impl.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace {

// Two chevrons, pointing right (or down), in the colour of text.
QPixmap ChevronsPicture(int size, qreal ratio, bool down, const QColor& colour) {
  QPixmap picture(QSize(size, size) * ratio);
  // Set before painting starts, so the drawing below works in logical units: size 16 at ratio 2 is
  // 32 pixels wide but still spans 0 to 16.
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, size / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Maps (x, y) to (size - y, x), so the tips point down and the picture stays inside its square.
  if (down) painter.translate(size, 0), painter.rotate(90);
  const qreal third = size / 3.0;
  for (const qreal x : {third * 0.75, third * 1.6}) {
    QPainterPath chevron;
    chevron.moveTo(x, third);
    chevron.lineTo(x + third * 0.6, size / 2.0);
    chevron.lineTo(x, size - third);
    painter.drawPath(chevron);
  }
  return picture;
}

}  // namespace

// The proxy takes ownership of the style passed in.
TLayerStyle::TLayerStyle(QStyle* style) : QProxyStyle(style) {}

QIcon TLayerStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const {
  if (pixmap != SP_ToolBarHorizontalExtensionButton && pixmap != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(pixmap, option, widget);
  const QColor colour = (widget ? widget->palette() : standardPalette()).color(QPalette::ButtonText);
  QIcon icon;
  // Two densities let the icon stay sharp on a high-density screen.
  for (const qreal ratio : {1.0, 2.0})
    icon.addPixmap(ChevronsPicture(16, ratio, pixmap == SP_ToolBarVerticalExtensionButton, colour));
  return icon;
}

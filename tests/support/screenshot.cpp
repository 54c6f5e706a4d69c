/*
 * Grabs the Qt widget behind a window into an RGB32 image and writes it as a PNG, creating the
 * target directory when needed.
 */
#include "support/screenshot.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

#include "platform/window/window_bridge.h"

QImage RenderWindow(const TWindow& window) {
  QWidget* widget = QtWidgetOf(&window);
  if (!widget) return {};
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::string SaveScreenshot(const TWindow& window, const std::string& name) {
  const QImage image = RenderWindow(window);
  if (image.isNull()) return {};
  const char* env = std::getenv("QV_SCREENSHOT_DIR");
  // The environment variable wins over the compiled-in directory; set but empty counts as unset.
  const QString dir = QString::fromLocal8Bit(env && *env ? env : QV_SCREENSHOT_DIR);
  QDir().mkpath(dir);
  const QString path = dir + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png");
  image.save(path);
  return path.toStdString();
}

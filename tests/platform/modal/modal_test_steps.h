#pragma once
// Scripted steps for the real modal forms: each step runs as a queued call
// inside the modal loop of the dialog that is open at that moment.
#include <functional>

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace modal_test {

// Runs step with the active modal widget once one is open. The step is queued
// now and retried as a queued call until a modal widget shows up.
inline void WhenModal(std::function<void(QWidget*)> step, int tries = 200) {
  QMetaObject::invokeMethod(
      qApp,
      [step = std::move(step), tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible())
          step(modal);
        else if (tries > 0)
          WhenModal(step, tries - 1);
      },
      Qt::QueuedConnection);
}

// Checks ready every few milliseconds; once it holds (or after about five
// seconds) runs then as a queued call, since a timer slot that opens a nested
// modal loop would hang.
inline void Until(std::function<bool()> ready, std::function<void()> then, int tries = 1000) {
  QTimer::singleShot(5, qApp, [ready = std::move(ready), then = std::move(then), tries] {
    if (ready() || tries == 0)
      QMetaObject::invokeMethod(qApp, then, Qt::QueuedConnection);
    else
      Until(ready, then, tries - 1);
  });
}

inline void SaveScreenshot(QWidget* widget, const char* name) {
  const QByteArray dir = qgetenv("QV_SCREENSHOT_DIR");
  const QString folder = dir.isEmpty() ? QStringLiteral(QV_SCREENSHOT_DIR) : QString::fromLocal8Bit(dir);
  widget->grab().save(folder + u'/' + QString::fromLatin1(name));
}

}  // namespace modal_test

/*
 * Keeps the event loop turning during a long call while an application-wide event filter holds
 * back whatever could start new work. The filter swallows input and counts queued-message
 * dispatches; Pump processes the other events and reports Escape, and the destructor gives the
 * counted dispatches back.
 */
#include "platform/window/busy_wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include "platform/window/message_queue_impl.h"

namespace {

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    // Close counts as input, so no window is closed under the waiting call.
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

struct TBusyWait::Impl : QObject {
  bool escaped = false;
  int held = 0;  // queued messages whose turn came meanwhile

  bool eventFilter(QObject* target, QEvent* event) override {
    if (target == &TMessageQueue::Instance() && TMessageQueue::IsDispatch(*event)) {
      // The dispatch event is swallowed but its message is still owed a turn, so it is counted.
      ++held;
      return true;
    }
    if (!IsInput(event->type())) return false;
    // Never reset, so a single Escape makes this and later calls of Pump return true.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) escaped = true;
    return true;
  }
};

TBusyWait::TBusyWait() : impl_(std::make_unique<Impl>()) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(impl_.get());
}

TBusyWait::~TBusyWait() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(impl_.get());
  // One repost for each swallowed dispatch, three for three held. The filter is removed first, so
  // it cannot swallow them again.
  for (; impl_->held > 0; --impl_->held) TMessageQueue::Instance().Repost();
}

bool TBusyWait::Pump() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  return impl_->escaped;
}

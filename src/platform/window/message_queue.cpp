/*
 * Holds posted messages in arrival order and lets the toolkit's event loop drive them. Post stores
 * an entry with its window's serial and sends this object one event; each such event makes
 * DispatchNext take the front entry, offer it to the application's filter and send it to its
 * window. Dispatching then schedules idle work on a zero timer, which repeats for as long as the
 * application asks for more.
 */
#include "platform/window/message_queue_impl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "platform/window/application.h"
#include "platform/window/window.h"
#include "platform/window/program_call_impl.h"
#include "platform/window/window_impl.h"

namespace {
const QEvent::Type kDispatchEvent = QEvent::Type(QEvent::User + 0x51);
}

TMessageQueue& TMessageQueue::Instance() {
  static TMessageQueue* queue = new TMessageQueue;  // lives as long as the program
  return *queue;
}

void TMessageQueue::Post(TWindow* target, UINT msg, WPARAM w, LPARAM l) {
  queue_.push_back({SerialOf(target), msg, w, l});
  if (QCoreApplication::instance()) QCoreApplication::postEvent(this, new QEvent(kDispatchEvent));
}

bool TMessageQueue::IsDispatch(const QEvent& e) { return e.type() == kDispatchEvent; }

void TMessageQueue::Repost() {
  if (QCoreApplication::instance()) QCoreApplication::postEvent(this, new QEvent(kDispatchEvent));
}

bool TMessageQueue::event(QEvent* e) {
  if (e->type() != kDispatchEvent) return QObject::event(e);
  DispatchNext();
  return true;
}

void TMessageQueue::DispatchNext() {
  if (queue_.empty()) return;
  // Copied and removed before anything runs, since a handler may post again or enter a loop that
  // dispatches the next entry.
  const Entry entry = queue_.front();
  queue_.pop_front();
  TWindow* target = WindowWithSerial(entry.serial);
  if (entry.serial != 0 && !target) return;  // its window was deleted meanwhile
  TMsg msg{target, entry.msg, entry.w, entry.l};
  TApplication* app = TApplication::Current();
  bool consumed = false;
  // A message whose filtering failed is dropped, not dispatched half seen.
  if (!TProgramCall::Run([&] { consumed = app && !TApplication::IsModalActive() && app->ProcessAppMsg(msg); }))
    return;
  if (consumed) return;
  if (msg.message == WM_QUIT) {
    QCoreApplication::exit(int(msg.wParam));
    return;
  }
  // The filter may have deleted the window, so it is looked up again.
  if (msg.hwnd && SerialOf(msg.hwnd)) msg.hwnd->SendMessage(msg.message, msg.wParam, msg.lParam);
  ScheduleIdle();
}

void TMessageQueue::ScheduleIdle() {
  if (idleScheduled_ || !QCoreApplication::instance() || !TApplication::Current()) return;
  idleScheduled_ = true;
  QTimer::singleShot(0, this, [this] { RunIdle(); });
}

void TMessageQueue::RunIdle() {
  idleScheduled_ = false;
  TApplication* app = TApplication::Current();
  if (!app) return;
  bool more = false;
  // The count runs 0, 1, 2 while more is asked for, then restarts at 0. A call that throws leaves
  // more false.
  TProgramCall::Run([&] { more = app->IdleAction(idleCount_++); });
  if (more) {
    ScheduleIdle();
  } else {
    idleCount_ = 0;
  }
}

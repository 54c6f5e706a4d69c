#pragma once
// The queue behind PostMessage. Every queued message passes the
// application's filter (TApplication::ProcessAppMsg) before it is dispatched,
// one toolkit event per message so that the order of queued messages and
// toolkit events is kept. Idle time is reported to the application after
// queued messages and input.
#include <QObject>

#include <cstdint>
#include <deque>

#include "platform/base/window_constants.h"

class TWindow;

class TMessageQueue : public QObject {
 public:
  static TMessageQueue& Instance();

  // target may be null for a message to the application (WM_QUIT).
  void Post(TWindow* target, UINT msg, WPARAM w, LPARAM l);
  // Calls the application's IdleAction once the toolkit has nothing to do.
  void ScheduleIdle();
  bool Empty() const { return queue_.empty(); }
  // The toolkit event that dispatches the next message, as Post sends it;
  // one held back (TBusyWait) is sent again with Repost.
  static bool IsDispatch(const QEvent& e);
  void Repost();

 protected:
  bool event(QEvent* e) override;

 private:
  struct Entry {
    std::uint64_t serial;  // 0: no target
    UINT msg;
    WPARAM w;
    LPARAM l;
  };

  void DispatchNext();
  void RunIdle();

  std::deque<Entry> queue_;
  bool idleScheduled_ = false;
  long idleCount_ = 0;
};

#include "platform/window/program_call_impl.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/window/application.h"

int TProgramCall::LoopLevel() { return int(QThread::currentThread()->loopLevel()); }

void TProgramCall::Report(const std::string& what) {
  // Not from here: the call may have been painting, or deep in the toolkit's
  // handling of an event, where a message box's loop must not run.
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(
      app,
      [what] {
        if (TApplication* program = TApplication::Current()) program->ReportUnhandledError(what.c_str());
      },
      Qt::QueuedConnection);
}

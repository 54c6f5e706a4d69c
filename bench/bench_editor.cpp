/*
 * Runs the editor inside the benchmark process and times its paints. Constructing a TBenchEditor
 * sets up the environment, starts the application on the given file and drains the event queue;
 * Choose and Click then act on it and drain the queue again, so their effects have arrived when
 * they return. TPaintWatch works beside it through an event filter on the whole application, and
 * its figure is filled in as events are processed.
 */
#include "bench_editor.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <fstream>

#include "pages/cfg_window.h"
#include "platform/window/window_bridge.h"
#include "resources/program_resources.h"
#include "shell/int_cfg_client.h"

namespace {

class TStartedApp : public vmIntConfigurationApp {
 public:
  explicit TStartedApp(TModule* module) : vmIntConfigurationApp(module) {}
  using vmIntConfigurationApp::StartInstance;
};

}  // namespace

void ProcessBenchEvents() {
  // One pass can post events or schedule deletions for the next, hence the repeats. Deferred
  // deletions are sent by name because processEvents does not run them by itself outside a running
  // event loop.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void WriteBenchFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(5));
}

// The variables are set before the application object is made, because Qt reads QT_QPA_PLATFORM
// when QApplication is constructed.
TBenchEditor::TBenchEditor(const std::string& file) : module_("quorvane", ProgramResources()) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("XDG_CONFIG_HOME", std::filesystem::path(file).parent_path().c_str(), 1);
  auto* app = new TStartedApp(&module_);
  app_.reset(app);
  app_->SetStartFile(file);
  started_ = app_->IsReady() && app->StartInstance();
  ProcessBenchEvents();
}

TBenchEditor::~TBenchEditor() {
  // The application goes first, while module_, whose address it was given, is still alive for the
  // deletions run below.
  app_.reset();
  ProcessBenchEvents();
}

void TBenchEditor::Choose(int command) {
  app_->GetMainWindow()->PostMessage(WM_COMMAND, WPARAM(command), 0);
  ProcessBenchEvents();
}

void TBenchEditor::Click(vmSettingsGroup group, int control) {
  QWidget* widget = QtWidgetOf(app_->GetClient()->PageOf(group).ChildWithId(control));
  if (widget) QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
  ProcessBenchEvents();
}

class TPaintWatch::TFilter : public QObject {
 public:
  TFilter(TBenchClock::time_point start, std::function<bool(QObject*)> painted, std::function<void()> firstPaint)
      : start_(start), painted_(std::move(painted)), firstPaint_(std::move(firstPaint)) {
    qApp->installEventFilter(this);
  }
  ~TFilter() override { qApp->removeEventFilter(this); }

  bool seen = false;
  double milliseconds = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // Returning false leaves other events to their normal delivery.
    if (event->type() != QEvent::Paint || !painted_(object)) return false;
    // The widget paints in this event: count it in.
    const bool handled = object->event(event);
    // Overwritten at each accepted paint, so the last one stands.
    milliseconds = std::chrono::duration<double, std::milli>(TBenchClock::now() - start_).count();
    if (!seen && firstPaint_) firstPaint_();
    seen = true;
    // True keeps Qt from delivering the same paint a second time.
    return handled;
  }

 private:
  TBenchClock::time_point start_;
  std::function<bool(QObject*)> painted_;
  std::function<void()> firstPaint_;
};

TPaintWatch::TPaintWatch(TBenchClock::time_point start, std::function<bool(QObject*)> painted,
                         std::function<void()> firstPaint)
    : filter_(std::make_unique<TFilter>(start, std::move(painted), std::move(firstPaint))) {}

TPaintWatch::~TPaintWatch() = default;

bool TPaintWatch::Painted() const { return filter_->seen; }
double TPaintWatch::Milliseconds() const { return filter_->seen ? filter_->milliseconds : 0; }

double TPaintWatch::Wait() {
  const TBenchClock::time_point start = TBenchClock::now();
  // The 60 seconds count from this call, not from the watch's start. The flag is checked only
  // between passes, so further paints in the same pass still move the figure.
  while (!filter_->seen && TBenchClock::now() - start < std::chrono::seconds(60))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return Milliseconds();
}

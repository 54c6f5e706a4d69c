/*
 * Starts the toolkit, runs the program's main window on it and takes both down again. The platform
 * and options the toolkit starts with are kept in file-wide variables, since they are settled
 * before an application object exists: options first, then the display, then the constructor,
 * which turns them into a command line. Run enters the event loop only when StartInstance
 * succeeded. The modal depth is file-wide too, shared by the loops that announce themselves.
 */
#include "platform/window/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>

#include <algorithm>
#include <string_view>

#include "platform/gdi/gdi_bridge.h"
#include "platform/window/input_filter_impl.h"
#include "platform/window/layer_style_impl.h"
#include "platform/window/message_queue_impl.h"
#include "platform/window/program_call_impl.h"
#include "platform/window/window.h"
#include "platform/window/window_impl.h"
#include "platform/window/display_choice_impl.h"
#include "platform/window/x11_display_impl.h"

namespace {
TApplication* current = nullptr;
int modalDepth = 0;
std::string chosenPlatform;  // ChooseDisplay's; empty: the toolkit chooses
std::vector<std::string> toolkitOptions;

// Whether the user named a style for the toolkit.
bool StyleChosen(const std::vector<std::string>& words) {
  if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) return true;
  return std::any_of(words.begin(), words.end(), [](const std::string& word) {
    // One dash of a double one is dropped, so "--style=Fusion" is compared as "-style=Fusion" and
    // both spellings count.
    const std::string_view option = std::string_view(word).substr(word.starts_with("--") ? 1 : 0);
    return option == "-style" || option.starts_with("-style=");
  });
}
}  // namespace

// The QApplication the object made, when it made one, and the command line
// it was made with (it keeps the arguments for its whole life).
struct TApplication::Toolkit {
  Toolkit() {
    words.emplace_back("quorvane");
    if (!chosenPlatform.empty()) {
      words.emplace_back("-platform");
      words.push_back(chosenPlatform);
    }
    words.insert(words.end(), toolkitOptions.begin(), toolkitOptions.end());
    // The pointers are taken only once words is complete: a later insertion could move the strings
    // and leave argv dangling.
    for (std::string& word : words) argv.push_back(word.data());
    argc = int(argv.size());
    // The closing null is added after argc is taken, so it is not counted as an argument.
    argv.push_back(nullptr);
  }
  std::vector<std::string> words;
  std::vector<char*> argv;
  int argc = 0;
  // Declared last and so destroyed first, while the words, argv and argc it refers to still exist.
  std::unique_ptr<QApplication> app;
};

TApplication::TApplication(const char* name, TModule* module)
    : name_(name ? name : ""), module_(module), toolkit_(std::make_unique<Toolkit>()) {
  current = this;
  if (!QCoreApplication::instance()) {
    toolkit_->app = std::make_unique<QApplication>(toolkit_->argc, toolkit_->argv.data());
    ReleaseX11DisplayProbe();  // the toolkit holds its own connection now
    if (!StyleChosen(toolkit_->words))
      QApplication::setStyle(new TLayerStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setFont(QtFontOf(TFont()));
  }
  // This holds for a QApplication made elsewhere too: closing the last window does not end the
  // loop.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    app->setQuitOnLastWindowClosed(false);
  EnsureLayerReady();
}

TApplication::~TApplication() {
  // The main window goes while the toolkit and Current() are still there for its destructor to
  // use.
  mainWindow_.reset();
  if (current == this) current = nullptr;
  if (toolkit_->app) {
    // Objects waiting for deleteLater are deleted now, since no loop will run again and widgets
    // must not outlive the QApplication.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    toolkit_->app.reset();
  }
}

TApplication* TApplication::Current() { return current; }

bool TApplication::ChooseDisplay(const std::string& platform, std::string& why) {
  // With a toolkit already running there is nothing left to choose; why stays as it was.
  if (QCoreApplication::instance()) return true;
  TDisplayRequest request = TDisplayRequest::FromEnvironment(platform);
  // The toolkit takes -display over DISPLAY.
  for (std::size_t i = 0; i + 1 < toolkitOptions.size(); ++i)
    if (toolkitOptions[i] == "-display" || toolkitOptions[i] == "--display") request.display = toolkitOptions[i + 1];
  const TDisplayChoice choice = ::ChooseDisplay(request, TDisplayProbes::OfThisMachine());
  chosenPlatform = choice.platform;
  why = choice.problem;
  return !choice.platform.empty();
}

void TApplication::SetToolkitOptions(std::vector<std::string> options) { toolkitOptions = std::move(options); }

int TApplication::Run() {
  bool started = false;
  // started stays false when StartInstance returns false or does not finish, so either way the
  // loop is not entered and status_ is the exit code.
  if (!TProgramCall::Run([&] { started = StartInstance(); }) || !started) {
    QCoreApplication::sendPostedEvents();  // a failure's report
    return status_;
  }
  return QCoreApplication::exec();
}

bool TApplication::StartInstance() {
  BuildMainWindow();
  if (!mainWindow_ || !mainWindow_->Create()) return false;
  mainWindow_->Show(nCmdShow);
  return true;
}

void TApplication::PostQuitMessage(int exitCode) {
  TMessageQueue::Instance().Post(nullptr, WM_QUIT, WPARAM(exitCode), 0);
}

TWindow* TApplication::SetMainWindow(TWindow* window) {
  // Released rather than reset, so the previous window is not deleted here: it belongs to the
  // caller from now on.
  TWindow* previous = mainWindow_.release();
  mainWindow_.reset(window);
  return previous;
}

bool TApplication::CanClose() { return !mainWindow_ || mainWindow_->CanClose(); }

bool TApplication::ProcessAppMsg(TMsg&) { return false; }

void TApplication::ReportUnhandledError(const char* what) {
  const QString text = QStringLiteral("The operation could not be completed and was abandoned.\n\n") +
                       QStringFromCp1252(what ? what : "");
  QMessageBox::critical(QtWidgetOf(mainWindow_.get()), QStringFromCp1252(name_), text);
}

bool TApplication::IdleAction(long idleCount) {
  return mainWindow_ && mainWindow_->IsCreated() && mainWindow_->IdleAction(idleCount);
}

// The depth covers loops announced by EnterModal; the toolkit's active modal widget covers those
// that are not.
bool TApplication::IsModalActive() { return modalDepth > 0 || QApplication::activeModalWidget() != nullptr; }

void TApplication::EnterModal() { ++modalDepth; }

void TApplication::LeaveModal() {
  // A leave without its enter stops at 0, so the next EnterModal still counts as modal.
  if (modalDepth > 0) --modalDepth;
}


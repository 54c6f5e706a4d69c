// An error that the program's code does not handle ends that operation only:
// it never unwinds into the toolkit's loop, and the application says why.
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/controls/dialog.h"
#include "platform/window/application.h"
#include "platform/window/window_bridge.h"
#include "support/core_fixture.h"
#include "support/gui_environment.h"

namespace {

using namespace core_test;

class TReportingApp : public TApplication {
 public:
  TReportingApp() : TApplication("reporting") {}
  void ReportUnhandledError(const char* what) override { reports.push_back(what); }
  // The filter fails on WM_USER + 2.
  bool ProcessAppMsg(TMsg& msg) override {
    if (msg.message == WM_USER + 2) throw std::runtime_error("the filter failed");
    return false;
  }
  bool IdleAction(long idleCount) override {
    if (failIdle) {
      failIdle = false;
      throw std::runtime_error("idle failed");
    }
    return TApplication::IdleAction(idleCount);
  }
  std::vector<std::string> reports;
  bool failIdle = false;
};

// Fails on a click and on WM_USER; counts what it handled.
class TFailingWindow : public TWindow {
 public:
  TFailingWindow() : TWindow(nullptr, "failing") {
    Attr.Style = WS_POPUP | WS_VISIBLE;
    Attr.W = 200;
    Attr.H = 100;
  }
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_LBUTTONDOWN && failClicks) throw std::runtime_error("cannot read /x/file: Is a directory");
    if (msg == WM_USER) throw 42;
    if (msg == WM_LBUTTONDOWN || msg == WM_USER + 1 || msg == WM_USER + 2) ++handled;
    return TWindow::WindowProc(msg, w, l);
  }
  bool failClicks = true;
  int handled = 0;
};

class ProgramCallTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = new TFailingWindow;
    app_.SetMainWindow(window_);
    ASSERT_TRUE(window_->Create());
  }
  void TearDown() override {
    delete app_.SetMainWindow(nullptr);
    ProcessPendingEvents();
  }
  void Click() {
    QTest::mouseClick(window_->Peer()->Client(), Qt::LeftButton, {}, QPoint(10, 10));
    ProcessPendingEvents();
  }

  TReportingApp app_;
  TFailingWindow* window_ = nullptr;
};

TEST_F(ProgramCallTest, AFailingInputHandlerIsReportedAndTheProgramGoesOn) {
  Click();
  EXPECT_EQ(app_.reports, std::vector<std::string>{"cannot read /x/file: Is a directory"});
  EXPECT_EQ(window_->handled, 0);
  window_->failClicks = false;
  Click();
  EXPECT_EQ(window_->handled, 1) << "the next input is handled as ever";
  EXPECT_EQ(app_.reports.size(), 1u);
}

TEST_F(ProgramCallTest, FailingQueuedMessagesAndIdleTimeAreReportedEachAndTheRestRuns) {
  window_->PostMessage(WM_USER);      // its window procedure throws something that is no exception class
  window_->PostMessage(WM_USER + 2);  // the filter throws
  window_->PostMessage(WM_USER + 1);
  app_.failIdle = true;
  ProcessPendingEvents();
  EXPECT_EQ(window_->handled, 1) << "a message whose filtering failed is not dispatched";
  EXPECT_EQ(app_.reports, (std::vector<std::string>{"an unknown error", "the filter failed", "idle failed"}));
}

TEST_F(ProgramCallTest, CodeThatCallsTheProgramItselfSeesTheProgramsExceptions) {
  // A window procedure that sends a failing message catches what it throws:
  // only the outermost call into the program is guarded.
  struct TCatching : TWindow {
    TCatching() : TWindow(nullptr, "catching") {}
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
      if (msg != WM_USER + 5) return TWindow::WindowProc(msg, w, l);
      try {
        target->SendMessage(WM_USER);
      } catch (int) {
        caught = true;
      }
      return 0;
    }
    TWindow* target = nullptr;
    bool caught = false;
  } catching;
  catching.target = window_;
  catching.SendMessage(WM_USER + 5);
  ProcessPendingEvents();
  EXPECT_TRUE(catching.caught);
  EXPECT_TRUE(app_.reports.empty());
}

}  // namespace

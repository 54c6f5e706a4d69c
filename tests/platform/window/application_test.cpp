/*
 * Drives an application and its main window with synthetic keys, posted messages and timers, and
 * checks what the application's filter sees, what gets past it and how the event loop ends. The
 * fixture makes a recording dialog the main window and focuses its child 300, the target of most
 * keys. Such a key meets ProcessAppMsg first and leaves a command in the shared trace only if the
 * filter lets it through. Posted messages take effect in ProcessPendingEvents, so the checks come
 * after it.
 */
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/core_fixture.h"
#include "platform/window/application.h"
#include "platform/window/keyboard.h"
#include "platform/window/window_impl.h"
#include "support/gui_environment.h"

namespace {

using namespace core_test;

// Consumes Escape and queued WM_USER + 1; records what it saw.
class TFilterApp : public TApplication {
 public:
  TFilterApp() : TApplication("filter") {}
  bool ProcessAppMsg(TMsg& msg) override {
    // Noted before the tests that consume, so a swallowed Escape still shows in keys.
    if (msg.message == WM_KEYDOWN) keys.push_back(int(msg.wParam));
    if (msg.message == WM_USER + 1) return true;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) return true;
    return false;
  }
  std::vector<int> keys;
};

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    page_ = new TRecordingDialog(nullptr, kPageDialog, trace_);
    page_->Attr.Style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    app_.SetMainWindow(page_);
    ASSERT_TRUE(page_->Create());
    page_->ChildWithId(300)->SetFocus();
  }
  void TearDown() override {
    // The dialog writes to trace_, which is destroyed before app_, so it is deleted here while
    // both still exist.
    delete app_.SetMainWindow(nullptr);
    ProcessPendingEvents();
  }
  QWidget* Option() { return QtWidgetOf(page_->ChildWithId(300)); }

  TFilterApp app_;
  std::vector<std::string> trace_;
  TRecordingDialog* page_ = nullptr;
};

TEST_F(ApplicationTest, TheFilterSeesKeysFirstAndMayConsumeThem) {
  QTest::keyClick(Option(), Qt::Key_Escape);
  EXPECT_EQ(app_.keys, (std::vector<int>{VK_ESCAPE}));
  // Command 2 is IDCANCEL, Escape's answer in a dialog; its absence shows that the key stopped at
  // the filter.
  EXPECT_FALSE(Contains(trace_, "command:2:0"));
  QTest::keyClick(Option(), Qt::Key_Return);
  EXPECT_TRUE(Contains(trace_, "command:105:0"));
  EXPECT_EQ(app_.keys, (std::vector<int>{VK_ESCAPE, VK_RETURN}));
}

TEST_F(ApplicationTest, TheFilterSeesQueuedMessagesBeforeDispatch) {
  page_->PostMessage(WM_COMMAND, MAKELONG(300, BN_CLICKED), reinterpret_cast<LPARAM>(page_->ChildWithId(300)));
  page_->PostMessage(WM_USER + 1, 0, 0);
  ProcessPendingEvents();
  EXPECT_TRUE(Contains(trace_, "command:300:0"));
}

TEST_F(ApplicationTest, KeyStateFollowsPressesAndReleases) {
  QTest::keyPress(Option(), Qt::Key_F1);
  EXPECT_TRUE(IsKeyDown(VK_F1));
  // The mask keeps the bit that means "down"; the toggle state in the low bit does not matter.
  EXPECT_EQ(GetKeyState(VK_F1) & 0x8000, 0x8000);
  QTest::keyRelease(Option(), Qt::Key_F1);
  EXPECT_FALSE(IsKeyDown(VK_F1));
  QTest::keyClick(Option(), Qt::Key_A, Qt::ShiftModifier);
  EXPECT_TRUE(IsKeyDown(VK_SHIFT));
}

TEST_F(ApplicationTest, TheFilterStandsAsideWhileAModalDialogRuns) {
  std::vector<std::string> modalTrace;
  TRecordingDialog modal(page_, kModalDialog, modalTrace);
  // Execute returns only when the dialog ends, so the key is queued beforehand and arrives while
  // the dialog runs.
  QTimer::singleShot(0, [&] { QTest::keyClick(QtWidgetOf(modal.ChildWithId(700)), Qt::Key_Escape); });
  EXPECT_EQ(modal.Execute(), IDCANCEL);
  EXPECT_TRUE(app_.keys.empty());
}

TEST_F(ApplicationTest, RunEndsWithTheQuitMessagesCode) {
  QTimer::singleShot(0, [&] { app_.PostQuitMessage(3); });
  EXPECT_EQ(QCoreApplication::exec(), 3);
}

TEST_F(ApplicationTest, ClosingTheMainWindowAsksCanCloseAndQuits) {
  struct Refusing : TFilterApp {
    bool CanClose() override { return allow; }
    bool allow = false;
  };
  Refusing app;
  auto* main = new TWindow(nullptr, "main");
  app.SetMainWindow(main);
  ASSERT_TRUE(main->Create());
  main->SendMessage(WM_CLOSE);
  EXPECT_TRUE(main->IsCreated());
  app.allow = true;
  // This close is sent from inside the loop, so that exec() is there to be ended by it.
  QTimer::singleShot(0, [&] { main->SendMessage(WM_CLOSE); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(main->IsCreated());
}

}  // namespace

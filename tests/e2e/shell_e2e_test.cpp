// The editor under Xvfb, worked with a user's keys and mouse: the menus, the
// menu bar, the focus frame and the hints. Places on the screen are given
// from the main window's top left (532 x 410, no window manager, so no
// frame around it), as the program lays its window out.
#include <gtest/gtest.h>

#include "e2e_session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSettings = "[Integration]\r\nOpenButtons=7\r\nAutoLoad=NO\r\n";
const QColor kHighlight(0, 0, 128);

// Places in the main window.
const QRect kFileTitle(5, 1, 25, 15);
const QPoint kOpenButton(22, 32);
const QRect kHintArea(4, 393, 292, 12);
const QRect kPageArea(0, 50, 532, 280);
const QRect kTestDialogButton(14, 194, 117, 22);
const QRect kWorklistBox(176, 93, 60, 16);

class ShellE2ETest : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    if (!session.Start(kSettings, reason)) GTEST_SKIP() << "no end-to-end run: " << reason;
  }

  QRect At(const QRect& inWindow) const { return inWindow.translated(session.MainWindow().topLeft()); }
  QPoint At(QPoint inWindow) const { return inWindow + session.MainWindow().topLeft(); }
  QImage Part(const QRect& inWindow) const { return session.Screen().copy(At(inWindow)); }
  double TitleHighlight() const { return TE2ESession::Share(session.Screen(), At(kFileTitle), kHighlight); }
  // An open menu: a window of the program just below the menu bar.
  bool MenuOpen() const {
    for (const QRect& window : session.OtherWindows())
      if (window.top() > session.MainWindow().top() && window.top() < session.MainWindow().top() + 40) return true;
    return false;
  }

  TE2ESession session;
};

TEST_F(ShellE2ETest, AltFOpensTheFileMenuAndXThenExits) {
  session.Keys({"alt+c", "g"});  // General shows no F (Dialog Boxes' "&Full Text Search" would take it)
  session.Keys({"alt+f"});
  EXPECT_TRUE(MenuOpen());
  session.Keys({"x"});
  ASSERT_TRUE(session.WaitForExit(5s));
  EXPECT_EQ(session.ExitCode(), 0);
}

TEST_F(ShellE2ETest, AltThenEscapeTwiceLeavesTheProgramAsItWas) {
  session.Keys({"alt"});
  EXPECT_GT(TitleHighlight(), 0.3) << "Alt alone highlights the bar";
  session.Keys({"Escape"});
  EXPECT_EQ(TitleHighlight(), 0.0);
  session.Keys({"Escape"});
  EXPECT_EQ(TitleHighlight(), 0.0);
  EXPECT_FALSE(MenuOpen());
  // The keys are the pages' and the menu's again (Dialog Boxes shows no H).
  session.Keys({"alt+h"});
  EXPECT_TRUE(MenuOpen());
  session.Keys({"Escape"});
  EXPECT_FALSE(MenuOpen());
  EXPECT_EQ(TitleHighlight(), 0.0) << "Escape out of a menu leaves the bar too";
  EXPECT_TRUE(session.Running());
}

TEST_F(ShellE2ETest, OnlyThePageInFrontHearsItsMnemonics) {
  const QImage worklist = Part(kWorklistBox);
  session.Keys({"alt+c", "g"});  // General: no W, and Dialog Boxes' "&Worklist" under it
  session.Keys({"alt+w"});
  EXPECT_FALSE(MenuOpen());
  session.Keys({"alt+f"});
  EXPECT_TRUE(MenuOpen()) << "General shows no F: the File menu opens";
  session.Keys({"Escape", "alt+c", "d"});
  EXPECT_EQ(Part(kWorklistBox), worklist) << "the covered page's box was not ticked";
  session.Keys({"alt+w"});
  EXPECT_NE(Part(kWorklistBox), worklist) << "in front, it is";
}

TEST_F(ShellE2ETest, TabShowsTheFocusFrame) {
  const QImage before = Part(kTestDialogButton);
  session.Keys({"Tab"});  // from the Open radio button to Test Dialog
  EXPECT_NE(Part(kTestDialogButton), before);
}

TEST_F(ShellE2ETest, MovingOntoAButtonShowsItsHintAndMovingOffClearsIt) {
  EXPECT_EQ(TE2ESession::DarkShare(session.Screen(), At(kHintArea)), 0.0);
  session.MoveMouse(At(kOpenButton));
  EXPECT_GT(TE2ESession::DarkShare(session.Screen(), At(kHintArea)), 0.01);
  session.MoveMouse(At(kPageArea.center()));
  EXPECT_EQ(TE2ESession::DarkShare(session.Screen(), At(kHintArea)), 0.0);
}

}  // namespace

// The editor under Xvfb, worked with a user's keys and mouse: the menus, the
// menu bar, the focus frame, the hints and the status bar's indicators.
// Places on the screen are given from the main window's top left (532 x 415,
// no window manager, so no frame around it), as the program lays its window
// out.
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSettings = "[Integration]\r\nOpenButtons=7\r\nAutoLoad=NO\r\n";
const QColor kHighlight(0, 0, 128);

// Places in the main window.
const QRect kFileTitle(5, 1, 25, 15);
const QRect kEditTitle(37, 1, 23, 15);
const QRect kConfigureTitle(68, 1, 53, 15);
const QRect kHelpTitle(129, 1, 27, 15);
const QPoint kOpenButton(22, 32);
const QRect kHintArea(4, 398, 292, 12);
const QRect kPageArea(0, 50, 532, 280);
const QRect kTestDialogButton(14, 194, 117, 22);
const QRect kWorklistBox(176, 93, 60, 16);
const QPoint kCompareRiteEdit(60, 118);  // on the Penwright 6.0 page
// The insides of the status bar's indicators, which keep to the window's
// right edge: their left edges from it.
const QRect kCapsPane(306 - 532, 398, 58, 12);
const QRect kNumPane(370 - 532, 398, 44, 12);
const QRect kScrollPane(420 - 532, 398, 58, 12);
const QRect kOvertypePane(484 - 532, 398, 44, 12);

class ShellE2ETest : public TE2EFixture {
 protected:
  void SetUp() override { StartEditor(kSettings); }

  QImage Part(const QRect& inWindow) const { return session.Screen().copy(At(inWindow)); }
  double Highlight(const QRect& title) const { return TE2ESession::Share(session.Screen(), At(title), kHighlight); }
  double TitleHighlight() const { return Highlight(kFileTitle); }
  // Whether the pane shows its label.
  bool Shows(const QRect& pane) const {
    return TE2ESession::DarkShare(session.Screen(), At(pane.translated(session.MainWindow().width(), 0))) > 0.02;
  }
  // An open menu: a window of the program just below the menu bar; its
  // left edge in the main window.
  std::optional<int> OpenMenuLeft() const {
    for (const QRect& window : session.OtherWindows())
      if (window.top() > session.MainWindow().top() && window.top() < session.MainWindow().top() + 40)
        return window.left() - session.MainWindow().left();
    return std::nullopt;
  }
  bool MenuOpen() const { return OpenMenuLeft().has_value(); }
};

TEST_F(ShellE2ETest, AltFOpensTheFileMenuAndXThenExits) {
  session.Keys({"alt+c", "g"});  // General shows no F (Dialog Boxes' "&Full Text Search" would take it)
  session.Keys({"alt+f"});
  EXPECT_TRUE(MenuOpen());
  session.Keys({"x"});
  ASSERT_TRUE(session.WaitForExit(kEnds));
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

TEST_F(ShellE2ETest, AltThenTheArrowsMoveAlongTheMenuBarAndDownOpensTheTitleInFront) {
  session.Keys({"alt", "Right"});
  EXPECT_GT(Highlight(kEditTitle), 0.3);
  EXPECT_EQ(Highlight(kFileTitle), 0.0);
  session.Keys({"Right"});
  EXPECT_GT(Highlight(kConfigureTitle), 0.3);
  session.Keys({"Left"});
  EXPECT_GT(Highlight(kEditTitle), 0.3) << "Left goes back";
  EXPECT_EQ(Highlight(kConfigureTitle), 0.0);
  session.Keys({"Left", "Left"});
  EXPECT_GT(Highlight(kHelpTitle), 0.3) << "from the first title to the last";
  EXPECT_FALSE(MenuOpen()) << "moving along the bar opens no menu";
  session.Keys({"Left", "Down"});
  Picture("menu_bar_configure");
  const std::optional<int> left = OpenMenuLeft();
  ASSERT_TRUE(left.has_value()) << "Down opens the highlighted title's menu";
  EXPECT_GE(*left, kConfigureTitle.left() - 8);
  EXPECT_LE(*left, kConfigureTitle.left() + 8);
  session.Keys({"Escape"});
  EXPECT_FALSE(MenuOpen());
  EXPECT_EQ(Highlight(kConfigureTitle), 0.0);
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

TEST_F(ShellE2ETest, CapsNumAndScrollFollowTheirLockKeys) {
  ASSERT_TRUE(session.GiveScrollLockALight());
  const struct {
    const char* key;
    QRect pane;
  } locks[] = {{"Caps_Lock", kCapsPane}, {"Num_Lock", kNumPane}, {"Scroll_Lock", kScrollPane}};
  for (const auto& lock : locks) {
    SCOPED_TRACE(lock.key);
    EXPECT_FALSE(Shows(lock.pane));
    session.Keys({lock.key});
    EXPECT_TRUE(Shows(lock.pane));
  }
  Picture("status_bar_locks");
  for (const auto& lock : locks) {
    SCOPED_TRACE(lock.key);
    session.Keys({lock.key});
    EXPECT_FALSE(Shows(lock.pane));
  }
  EXPECT_FALSE(Shows(kOvertypePane));
}

TEST_F(ShellE2ETest, OvrFollowsInsertInAnEditWhichThenTypesOver) {
  session.Keys({"Insert"});  // on the Open radio button: no edit, no overtype
  EXPECT_FALSE(Shows(kOvertypePane));
  session.Keys({"alt+c", "6"});
  session.Click(At(kCompareRiteEdit));
  session.Type("C:\\CR.EXE");
  session.Keys({"Home", "Insert"});
  EXPECT_TRUE(Shows(kOvertypePane));
  Picture("status_bar_overtype");
  session.Type("D");  // over the C
  session.Keys({"Insert"});
  EXPECT_FALSE(Shows(kOvertypePane));
  session.Type("X");  // before the colon
  session.Keys({"ctrl+s"});
  EXPECT_EQ(ValueOf(SavedFile(), "CompareRite"), "DX:\\CR.EXE");
}

}  // namespace

// The editor on a desktop: what the window manager knows of its size (the
// size hints), a border dragged and the window maximized and restored under
// a window manager (openbox) and without one, and the menu bar under a
// desktop theme (qt6ct) with a larger font of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "e2e_fixture.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSettings = "[Integration]\r\nOpenButtons=7\r\nAutoLoad=NO\r\n";

// A theme's settings with a general font much larger than the editor's own.
constexpr const char* kLargeFontTheme =
    "[Appearance]\n"
    "style=Fusion\n"
    "[Fonts]\n"
    "general=\"DejaVu Serif,20,-1,5,700,0,0,0,0,0,0,0,0,0,0,1\"\n"
    "fixed=\"DejaVu Sans Mono,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n";

// The minimum size in what xprop tells of WM_NORMAL_HINTS.
std::optional<QSize> MinimumSizeIn(const std::string& hints) {
  const auto at = hints.find("program specified minimum size:");
  int w = 0, h = 0;
  if (at == std::string::npos || std::sscanf(hints.c_str() + at, "program specified minimum size: %d by %d", &w, &h) != 2)
    return std::nullopt;
  return QSize(w, h);
}

class DesktopE2ETest : public TE2EFixture {
 protected:
  QRect Window() const { return session.Geometry(session.MainWindowId()); }
  std::optional<QSize> Minimum() const { return MinimumSizeIn(session.Property(session.MainWindowId(), "WM_NORMAL_HINTS")); }
  QRect Frame() const { return session.Frame(session.MainWindowId()); }
  // Drags with the left button held from one point of the screen to another.
  void Drag(QPoint from, QPoint to) {
    session.MoveMouse(from);
    session.Press();
    for (int step = 1; step <= 4; ++step) session.MoveMouse(from + (to - from) * step / 4);
    session.Release();
  }
  void DoubleClick(QPoint at) {
    session.MoveMouse(at);
    session.Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    session.Settle(800ms);
  }
  // The left edge of the menu that shows below the menu bar, in the main
  // window, once one shows.
  std::optional<int> OpenMenuLeft() const {
    std::optional<int> left;
    Eventually([&] {
      const QRect main = Window();
      for (const QRect& window : session.OtherWindows())
        if (window.top() > main.top() && window.top() < main.top() + 80) left = window.left() - main.left();
      return left.has_value();
    });
    return left;
  }
  bool NoOtherWindow() const {
    return Eventually([&] { return session.OtherWindows().empty(); });
  }
};

TEST_F(DesktopE2ETest, TheWindowManagerKnowsTheMinimumSizeAndABorderDragStopsThere) {
  session.RunUnderWindowManager();
  StartEditor(kSettings);
  if (IsSkipped() || HasFatalFailure()) return;
  const QRect opened = Window();
  EXPECT_EQ(opened.size(), QSize(532, 415)) << "placed 410 high, it opens at its minimum";
  const std::optional<QSize> minimum = Minimum();
  ASSERT_TRUE(minimum) << session.Property(session.MainWindowId(), "WM_NORMAL_HINTS");
  EXPECT_EQ(minimum->height(), 415);
  EXPECT_GE(minimum->width(), 400);
  EXPECT_LE(minimum->width(), 532);

  // The frame's bottom right corner, dragged far up and left.
  const QRect frame = Frame();
  Drag(QPoint(frame.right(), (opened.bottom() + frame.bottom() + 1) / 2), QPoint(300, 250));
  Picture("border_dragged_under_a_window_manager");
  EXPECT_EQ(Window().size(), *minimum);
  EXPECT_EQ(Window().topLeft(), opened.topLeft());
}

TEST_F(DesktopE2ETest, WithoutAWindowManagerTheHintsAreThereAndTheEditorKeepsToItsMinimum) {
  StartEditor(kSettings);
  if (IsSkipped() || HasFatalFailure()) return;
  const std::optional<QSize> minimum = Minimum();
  if (!minimum) GTEST_SKIP() << "xprop is not installed (apt-get install x11-utils)";
  EXPECT_EQ(minimum->height(), 415);
  // Nothing stands between a client's request and the X server here.
  session.Xdotool({"windowsize", session.MainWindowId(), "242", "215"});
  session.Settle(800ms);
  EXPECT_EQ(Window().size(), *minimum);
}

TEST_F(DesktopE2ETest, MaximizedAndRestoredTheWindowHasItsSizeAndPlaceAgain) {
  session.RunUnderWindowManager();
  StartEditor(kSettings);
  if (IsSkipped() || HasFatalFailure()) return;
  const QRect opened = Window();
  // On the title bar, between the frame's top and the client's.
  DoubleClick(QPoint(opened.center().x(), (Frame().top() + opened.top()) / 2));
  const QRect maximized = Window();
  Picture("maximized_under_a_window_manager");
  EXPECT_GT(maximized.width(), 1000);
  EXPECT_GT(maximized.height(), 700);
  DoubleClick(QPoint(maximized.center().x(), (Frame().top() + maximized.top()) / 2));
  EXPECT_EQ(Window(), opened);
}

TEST_F(DesktopE2ETest, UnderADesktopThemeWithALargerFontTheMenuBarShowsWholeAndItsLettersOpenItsMenus) {
  session.UseDesktopTheme("qt6ct");
  session.AddConfigFile("qt6ct/qt6ct.conf", kLargeFontTheme);
  StartEditor(kSettings);
  if (IsSkipped() || HasFatalFailure()) return;
  Picture("menu_bar_under_qt6ct");
  // The bar took more room: the window grew by it, keeping the pages' room.
  EXPECT_TRUE(Eventually([&] { return Window().height() > 415; })) << Window().height();
  // Each title's letter opens its menu, each further right than the one
  // before: on the bar, none in an overflow.
  int previous = -1;
  for (const char* key : {"alt+e", "alt+c", "alt+h"}) {
    SCOPED_TRACE(key);
    session.Keys({key});
    const std::optional<int> left = OpenMenuLeft();
    ASSERT_TRUE(left) << "no menu opened";
    EXPECT_GT(*left, previous);
    previous = *left;
    if (std::string(key) == "alt+c") Picture("configure_menu_under_qt6ct");
    session.Keys({"Escape"});
    ASSERT_TRUE(NoOtherWindow()) << "Escape closes the menu";
  }
  // The Dialog Boxes page has a "&Full Text Search" that takes Alt+F; on the
  // General page it is the menu's.
  session.Keys({"alt+c", "g"});
  session.Keys({"alt+f"});
  EXPECT_TRUE(OpenMenuLeft()) << "Alt+F opened no File menu";
  session.Keys({"Escape"});
}

TEST_F(DesktopE2ETest, TheToolkitsStandardOptionsAreTakenAndTheEditorStarts) {
  session.SetArguments({"-style", "Windows", "--platformtheme", "generic", "-style=Fusion", "--widgetcount"});
  StartEditor(kSettings);
  if (IsSkipped() || HasFatalFailure()) return;
  session.Keys({"alt+h"});
  EXPECT_TRUE(OpenMenuLeft()) << "the editor works as without them";
  session.Keys({"Escape"});
}

TEST_F(DesktopE2ETest, TheWindowOpensWhereTheUserLeftItAndAsLarge) {
  session.RunUnderWindowManager();
  StartEditor(kSettings);
  if (IsSkipped() || HasFatalFailure()) return;
  const QRect opened = Window();
  // Moved by its title bar, then made larger by its corner.
  Drag(QPoint(opened.center().x(), (Frame().top() + opened.top()) / 2), QPoint(opened.center().x() - 180, 60));
  const QRect moved = Window();
  ASSERT_NE(moved.topLeft(), opened.topLeft()) << "the drag did not move the window";
  const QRect frame = Frame();
  Drag(QPoint(frame.right(), (moved.bottom() + frame.bottom() + 1) / 2), QPoint(frame.right() + 120, frame.bottom() + 90));
  const QRect left = Window();
  ASSERT_GT(left.width(), opened.width()) << "the drag did not size the window";
  session.Keys({"alt+F4"});
  ASSERT_TRUE(session.WaitForExit(kEnds));
  EXPECT_NE(TE2ESession::ReadFile(session.ConfigDir() / "quorvane" / "quorvane.ini").find("[Window]"), std::string::npos);

  ASSERT_TRUE(session.StartAgain());
  EXPECT_EQ(Window(), left);
  Picture("reopened_where_it_was_left");
  // Maximized when it closed, it opens maximized, and restores to its place.
  DoubleClick(QPoint(left.center().x(), (Frame().top() + left.top()) / 2));
  ASSERT_GT(Window().width(), 1000);
  session.Keys({"alt+F4"});
  ASSERT_TRUE(session.WaitForExit(kEnds));
  ASSERT_TRUE(session.StartAgain());
  const QRect maximized = Window();
  EXPECT_GT(maximized.width(), 1000);
  DoubleClick(QPoint(maximized.center().x(), (Frame().top() + maximized.top()) / 2));
  EXPECT_EQ(Window(), left);
}

TEST_F(DesktopE2ETest, TheFilesOpenedLastOpenFromTheFileMenuByItsNumbers) {
  // Another settings file this user opened before.
  char folder[] = "/tmp/qv_recent_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string other = std::string(folder) + "/OTHER.INI";
  std::ofstream(other, std::ios::binary) << "[Integration]\r\nAutoLoad=YES\r\n";
  session.AddConfigFile("quorvane/quorvane.ini", "[Recent Files]\nFile1=" + other + "\n");
  StartEditor(kSettings);
  if (!IsSkipped() && !HasFatalFailure()) {
    session.Keys({"alt+c", "g"});  // General shows no F of its own
    session.Keys({"alt+f"});
    Picture("recent_files_in_the_file_menu");
    session.Keys({"2"});  // the file opened at start is the first now
    EXPECT_FALSE(session.FindWindow("OTHER.INI", 15s).empty()) << "the second recent file was not opened";
    // From the Dialog Boxes page, whose Alt+F is "Full Text Search": Alt, then F.
    session.Keys({"ctrl+Prior", "ctrl+Next"});
    session.Keys({"alt", "f", "2"});
    EXPECT_FALSE(session.FindWindow("VELMORAW.INI", 15s).empty()) << "Alt, F, 2 did not open the other file";
  }
  std::filesystem::remove_all(folder);
}

TEST_F(DesktopE2ETest, AButtonOfTheToolBoxShowsItsHintAsAToolTipWhenTheMouseRestsOnIt) {
  StartEditor(kSettings);
  if (IsSkipped() || HasFatalFailure()) return;
  const QPoint general = At(QPoint(36 + 74 * 2, 366));
  session.MoveMouse(general - QPoint(4, 4));
  session.MoveMouse(general);
  session.Settle(1500ms);
  std::optional<QRect> tip;
  for (const QRect& window : session.OtherWindows())
    if (window.height() < 40 && std::abs(window.top() - general.y()) < 60) tip = window;
  Picture("tool_tip_of_a_page_button");
  ASSERT_TRUE(tip) << "no tool tip showed";
  EXPECT_GT(TE2ESession::DarkShare(session.Screen(), *tip), 0.02) << "the tip shows its text";
}

TEST_F(DesktopE2ETest, ADesktopsThemeNeverComesInByAccident) {
  if (std::system("command -v qt6ct >/dev/null 2>&1") != 0) GTEST_SKIP() << "qt6ct is not installed";
  // What a developer's desktop session would hand down.
  setenv("QT_QPA_PLATFORMTHEME", "qt6ct", 1);
  setenv("DESKTOP_SESSION", "qt6ct", 1);
  setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
  session.AddConfigFile("qt6ct/qt6ct.conf", kLargeFontTheme);
  StartEditor(kSettings);
  unsetenv("QT_QPA_PLATFORMTHEME");
  unsetenv("DESKTOP_SESSION");
  unsetenv("XDG_CURRENT_DESKTOP");
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(Window().size(), QSize(532, 415)) << "the theme's larger font would make the menu bar taller";
}

}  // namespace

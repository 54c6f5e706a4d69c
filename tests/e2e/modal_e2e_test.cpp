// Modal boxes under the keyboard and the mouse: however the save question
// is asked for (File > Exit by keys, Alt+F4, the control bar's Exit), it
// answers a click from its first moment, and once it is gone the
// accelerators and the menu bar work at once. No window manager runs: Alt+F4
// is the program's own.
#include <gtest/gtest.h>

#include <functional>

#include "e2e_fixture.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSettings = "[Integration]\r\nOpenButtons=7\r\nAutoLoad=NO\r\n";

// Places in the main window.
const QPoint kAutoLoadBox(64, 107);  // the General page's first check box
const QPoint kExitButton(177, 33);   // on the control bar, after Open, Save, Review and the edit buttons
const QPoint kToolBox(36, 366);      // the Dialog Boxes button of the page tool box
// The save question's buttons, from its bottom right corner.
const QPoint kNoFromCorner(-138, -24);
const QPoint kCancelFromCorner(-51, -24);

class ModalE2ETest : public TE2EFixture {
 protected:
  void SetUp() override { StartEditor(kSettings); }

  // The one window besides the main window, once it shows.
  std::optional<QRect> Box() {
    std::optional<QRect> box;
    Eventually([&] {
      const std::vector<QRect> others = session.OtherWindows();
      if (others.size() == 1) box = others.front();
      return box.has_value();
    });
    return box;
  }
  // AutoLoad as the file on disk holds it once it reads wanted, or as it
  // is when the save did not come in time.
  std::optional<std::string> SavedAutoLoad(const std::string& wanted) {
    std::optional<std::string> value;
    for (int i = 0; i < 100 && value != wanted; ++i) {
      value = ValueOf(session.SettingsFile(), "AutoLoad");
      if (value != wanted) session.Settle(100ms);
    }
    return value;
  }
  bool MenuOpen() const {
    for (const QRect& window : session.OtherWindows())
      if (window.top() > session.MainWindow().top() && window.top() < session.MainWindow().top() + 40) return true;
    return false;
  }
};

struct TWayToExit {
  const char* name;
  std::function<void(TE2ESession&, const TE2EFixture&)> ask;
};

TEST_F(ModalE2ETest, TheSaveQuestionAnswersClicksAndLeavesTheKeysWorkingHoweverExitWasAskedFor) {
  const auto at = [this](QPoint inWindow) { return At(inWindow); };
  const TWayToExit ways[] = {
      // The mouse rests on the tool box, whose hints watch it.
      {"File > Exit by keys",
       [&](TE2ESession& s, const TE2EFixture&) {
         s.MoveMouse(at(kToolBox));
         s.Keys({"alt+f", "x"});
       }},
      {"Alt+F4",
       [&](TE2ESession& s, const TE2EFixture&) {
         s.MoveMouse(at(kToolBox));
         s.Keys({"alt+F4"});
       }},
      {"the control bar's Exit", [&](TE2ESession& s, const TE2EFixture&) { s.Click(at(kExitButton)); }},
  };
  session.Keys({"alt+c", "g"});  // General: no F, so Alt+F opens the File menu
  std::string expected = "NO";
  for (const TWayToExit& way : ways) {
    SCOPED_TRACE(way.name);
    session.Click(At(kAutoLoadBox));
    expected = expected == "NO" ? "YES" : "NO";
    way.ask(session, *this);
    const std::optional<QRect> box = Box();
    ASSERT_TRUE(box) << "the save question did not show";
    Picture("save_question");
    session.Click(box->bottomRight() + kCancelFromCorner);
    ASSERT_TRUE(Eventually([&] { return session.OtherWindows().empty(); })) << "Cancel was not heard";
    ASSERT_TRUE(session.Running());

    session.Keys({"ctrl+s"});
    EXPECT_EQ(SavedAutoLoad(expected), expected) << "Ctrl+S right after the box";
    session.Keys({"alt+f"});
    EXPECT_TRUE(Eventually([&] { return MenuOpen(); })) << "Alt+F right after the box";
    session.Keys({"Escape", "Escape"});
    EXPECT_TRUE(Eventually([&] { return session.OtherWindows().empty(); }));
  }

  // The last way once more, answered No: the program ends and the change
  // made since the save is not written.
  session.Click(At(kAutoLoadBox));
  ways[0].ask(session, *this);
  const std::optional<QRect> box = Box();
  ASSERT_TRUE(box);
  session.Click(box->bottomRight() + kNoFromCorner);
  ASSERT_TRUE(session.WaitForExit(kEnds));
  EXPECT_EQ(session.ExitCode(), 0);
  EXPECT_EQ(ValueOf(session.SettingsFile(), "AutoLoad"), expected);
}

}  // namespace

// Taking changes back in the built editor under a virtual X server, by the
// keyboard alone: a round of changes, Undo, Redo, a reset from the context
// menu, the highlight of settings not at their defaults and Find Setting,
// then Ctrl+S; and Revert to Saved answered with the Y key. The saved file
// must hold exactly what is left of the changes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace {

using namespace std::chrono_literals;

class TakeBackE2ETest : public TE2EFixture {
 protected:
  void SetUp() override {
    const std::string original = RealisticSettings();
    ASSERT_FALSE(original.empty());
    StartEditor(original);
  }
};

TEST_F(TakeBackE2ETest, ARoundOfChangesTakenBackResetAndFoundByKeyboardIsSavedAsLeft) {
  // The General page: Allow non-profiled documents and Always use the home
  // library, each changed.
  session.Keys({"alt+c", "g", "Tab", "space", "Tab", "space"});
  Picture("take_back_marks");
  session.Keys({"alt+e"});
  Picture("take_back_edit_menu");
  session.Keys({"Escape", "Escape"});

  // Undo takes back the home library, Redo makes it again; Undo once more,
  // and the menu key's context menu resets it to its default: its line goes.
  session.Keys({"ctrl+z", "ctrl+y", "ctrl+z", "Menu"});
  ASSERT_TRUE(Eventually([&] { return !session.OtherWindows().empty(); })) << "no context menu";
  session.Keys({"d"});

  session.Keys({"alt+e", "h"});
  Picture("take_back_highlight");

  // Find Setting: the second match of a word of the help, and typing there.
  session.Keys({"ctrl+f"});
  ASSERT_FALSE(session.FindWindow("Find Setting", 15s).empty());
  session.Type("comparison");
  Picture("take_back_find");
  session.Keys({"Down", "Return", "End"});
  session.Type("2");
  session.Keys({"ctrl+s"});

  EXPECT_EQ(SavedFile(), WithLines(Settings(), {{"ODMNonProfiled=NO", "ODMNonProfiled=YES"},
                                               {"DefaultHomeDS=YES\r\n", ""},
                                               {"DocCompare=C:\\CMPRITE\\CR5.EXE", "DocCompare=C:\\CMPRITE\\CR5.EXE2"}}));
  const std::string preferences = TE2ESession::ReadFile(session.ConfigDir() / "quorvane" / "quorvane.ini");
  EXPECT_NE(preferences.find("HighlightNotDefault=1"), std::string::npos) << preferences;
}

TEST_F(TakeBackE2ETest, RevertToSavedIsAnsweredWithTheYKey) {
  session.Keys({"alt+c", "g", "Tab", "space"});
  session.Keys({"alt+f", "r"});
  ASSERT_FALSE(session.FindWindow("Revert to Saved", 15s).empty()) << "no question";
  Picture("take_back_revert");
  session.Keys({"y"});
  EXPECT_TRUE(Eventually([&] { return session.FindWindow("Revert to Saved", 0ms).empty(); })) << "the Y key answered";
  // What is saved now is the change after the revert alone.
  session.Keys({"alt+c", "g", "Tab", "Tab", "Tab", "space", "ctrl+s"});
  EXPECT_EQ(SavedFile(), WithLines(Settings(), {{"OnOffMessage=YES", "OnOffMessage=NO"}}));
}

}  // namespace

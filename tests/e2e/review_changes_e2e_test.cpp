// Review Changes in the built editor under a virtual X server: opened with
// the mouse from the control bar and with the keyboard from the File menu,
// left with Escape (nothing written) and with Enter on Save (the change
// saved).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "e2e_fixture.h"

namespace {

using namespace std::chrono_literals;

class ReviewChangesE2ETest : public TE2EFixture {
 protected:
  void SetUp() override {
    const std::string original =
        TE2ESession::ReadFile(std::filesystem::path(QV_TEST_DATA_DIR) / "pages" / "VELMORAW.INI");
    ASSERT_FALSE(original.empty());
    StartEditor(original);
  }

  bool ReviewShows() const { return !session.FindWindow("Review Changes", 5s).empty(); }
  bool ReviewGone() const {
    for (int i = 0; i < 20; ++i) {
      if (session.FindWindow("Review Changes", 100ms).empty()) return true;
    }
    return false;
  }

  // The Review Changes button of the control bar (after Open and Save), and
  // the General page's "Allow non-profiled documents", in the main window
  // at its start size.
  static constexpr QPoint kReviewButton{70, 34};
  static constexpr QPoint kGeneralTool{36 + 74 * 2, 366};
  static constexpr QPoint kAllowNonProfiled{(44 * 6 + 2) / 4, 48 + (54 * 12 + 4) / 8};
};

TEST_F(ReviewChangesE2ETest, OpenedByMouseAndByKeyboardItGoesBackOnEscapeAndSavesOnEnter) {
  session.Click(At(kGeneralTool));
  session.Click(At(kAllowNonProfiled));

  session.Click(At(kReviewButton));
  ASSERT_TRUE(ReviewShows()) << "the control bar's button opened no Review Changes window";
  Picture("review_changes_by_mouse");
  session.Keys({"Escape"});
  EXPECT_TRUE(ReviewGone());
  session.Settle();
  EXPECT_EQ(session.SettingsFile(), Settings()) << "going back wrote the file";

  session.Keys({"alt+f", "v"});
  ASSERT_TRUE(ReviewShows()) << "File > Review Changes opened no window";
  Picture("review_changes_by_keyboard");
  session.Keys({"Return"});
  const std::string saved = SavedFile();
  EXPECT_TRUE(ReviewGone());
  ASSERT_TRUE(session.Running()) << "the editor ended";
  EXPECT_EQ(ValueOf(saved, "ODMNonProfiled"), "YES");
  EXPECT_EQ(ValueOf(saved, "Server"), "VMSRV01") << "the other lines stay";
}

}  // namespace

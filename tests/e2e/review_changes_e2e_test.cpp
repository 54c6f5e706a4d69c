// Review Changes in the built editor under a virtual X server: opened with
// the mouse from the control bar and with the keyboard from the File menu,
// left with Escape (nothing written) and with Enter on Save (the change
// saved).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <QImage>

#include "e2e_fixture.h"

namespace {

using namespace std::chrono_literals;

class ReviewChangesE2ETest : public TE2EFixture {
 protected:
  void SetUp() override {
    const std::string original = RealisticSettings();
    ASSERT_FALSE(original.empty());
    StartEditor(original);
  }

  bool ReviewShows() const { return !session.FindWindow("Review Changes", 15s).empty(); }
  bool ReviewGone() const {
    return Eventually([&] { return session.FindWindow("Review Changes", 0ms).empty(); });
  }

  // The Review Changes button of the control bar (after Open and Save), and
  // the General page's "Allow non-profiled documents", in the main window
  // at its start size.
  static constexpr QPoint kReviewButton{70, 34};
  static constexpr QPoint kGeneralTool{36 + 74 * 2, 366};
  static constexpr QPoint kAppTableTool{36 + 74 * 3, 366};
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

// The pages' file with a long application table.
class LongReviewE2ETest : public ReviewChangesE2ETest {
 protected:
  void SetUp() override {
    std::string settings = RealisticSettings();
    ASSERT_NE(settings.find("[AppTable]"), std::string::npos);
    std::string more;
    for (int i = 1; i <= 24; ++i) more += "TOOL" + std::to_string(100 + i) + "=T" + std::to_string(i) + ",%FO,PROMPT\r\n";
    settings.insert(settings.find("\n", settings.find("[AppTable]")) + 1, more);
    StartEditor(settings);
  }
};

TEST_F(LongReviewE2ETest, MadeLargeTheWindowShowsMoreOfTheColouredLinesAndWithNothingToSaveEnterGoesBack) {
  // Three boxes of the General page changed, and most of the application
  // table removed: a long review of removed and added lines.
  session.Click(At(kGeneralTool));
  for (int box = 0; box < 3; ++box) session.Click(At(kAllowNonProfiled + QPoint(0, box * (16 * 12 / 8))));
  session.Click(At(kAppTableTool));
  session.Keys({"Down"});
  for (int entry = 0; entry < 22; ++entry) session.Keys({"alt+r"});
  session.Keys({"alt+f", "v"});
  const std::string review = session.FindWindow("Review Changes", 15s);
  ASSERT_FALSE(review.empty());
  const QRect opened = session.Geometry(review);
  session.Xdotool({"windowsize", review, "1000", "700"});
  session.Xdotool({"windowmove", review, "10", "10"});
  session.Settle(800ms);
  Eventually([&] { return session.Geometry(review).size() == QSize(1000, 700); });
  const QRect large = session.Geometry(review);
  EXPECT_EQ(large.size(), QSize(1000, 700));
  const QImage screen = Picture("review_changes_large");
  // Green and red lines reach across the larger list.
  const QRect rightPart(large.right() - 80, large.top() + 60, 40, large.height() - 140);
  EXPECT_GT(TE2ESession::Share(screen, rightPart, QColor(214, 242, 214)), 0.01) << "no added line shows";
  EXPECT_GT(TE2ESession::Share(screen, rightPart, QColor(250, 218, 218)), 0.01) << "no removed line shows";
  EXPECT_GT(large.width(), opened.width());
  session.Keys({"Escape"});
  EXPECT_TRUE(ReviewGone());

  session.Keys({"alt+f", "s"});  // saved: nothing more to save
  SavedFile();
  session.Keys({"alt+f", "v"});
  ASSERT_TRUE(ReviewShows());
  Picture("review_changes_no_changes");
  const std::string saved = session.SettingsFile();
  session.Keys({"Return"});
  EXPECT_TRUE(ReviewGone());
  session.Settle();
  EXPECT_EQ(session.SettingsFile(), saved) << "nothing more was saved";
  EXPECT_TRUE(session.Running());
}

}  // namespace

// The real help engine: one window, reused, showing the asked-for topic.
#include "platform/modal/win_help.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "modal_test_steps.h"
#include "platform/modal/help_viewer_impl.h"
#include "platform/modal/modal_services.h"
#include "platform/base/window_constants.h"
#include "platform/window/window.h"

namespace {

// The viewer is reached through THelpViewer::Current(), state that outlives a single test.
// TearDown therefore quits the engine, so that tests expecting no window don't meet one left by an
// earlier test.
class WinHelpEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Recording the call and answering OK at once keeps a failed request from waiting for a user.
    // The handler holds this, so it must not be called once the fixture is gone.
    TModalServices::Get().messageBox = [this](const TMessageBoxCall& call) {
      boxes_.push_back(call);
      return IDOK;
    };
    // Topic 1 serves as the index and as the fallback, while @helponhelp names the topic for
    // HELP_HELPONHELP. The angle brackets in topic 24332 would vanish from the shown text if it
    // were taken as markup.
    std::ofstream(file_) << "@title Test Help\n@helponhelp 2\n"
                            "@topic 1 Contents\nThe index.\n"
                            "@topic 2 Using Help\nHow to use help.\n"
                            "@topic 24332 Open\nOpens <another> settings file.\n";
  }
  void TearDown() override { WinHelp(nullptr, nullptr, HELP_QUIT, 0); }

  std::string PathIn(const char* name) const { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }

  QTemporaryDir dir_;
  // Initialized from dir_, so it has to be declared after it.
  std::string file_ = dir_.filePath(QStringLiteral("test.hlp")).toStdString();
  // The engine's own message boxes, answered here.
  TModalServicesGuard services_;
  std::vector<TMessageBoxCall> boxes_;
};

TEST_F(WinHelpEngine, EachCommandShowsItsTopicInOneReusedWindow) {
  struct Case {
    unsigned command;
    std::uintptr_t data;
    std::uintptr_t shown;
    const char* text;
  };
  // The first row opens the window and the later ones must reuse it. An unknown context is no
  // failure: 999 still returns true and shows topic 1 together with a notice.
  const Case cases[] = {
      {HELP_CONTEXT, 24332, 24332, "Opens <another> settings file."},
      {HELP_INDEX, 0, 1, "The index."},
      {HELP_HELPONHELP, 0, 2, "How to use help."},
      {HELP_CONTEXT, 999, 1, "There is no help topic with the context number 999."},
  };
  THelpViewer* first = nullptr;
  for (const auto& c : cases) {
    ASSERT_TRUE(WinHelp(nullptr, file_.c_str(), c.command, c.data)) << c.command;
    THelpViewer* viewer = THelpViewer::Current();
    ASSERT_NE(viewer, nullptr);
    if (!first) first = viewer;
    EXPECT_EQ(viewer, first);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->CurrentContext(), c.shown);
    EXPECT_TRUE(viewer->TopicText().contains(QString::fromLatin1(c.text)))
        << viewer->TopicText().toStdString();
    EXPECT_EQ(viewer->Index()->count(), 3);
  }
}

TEST(HelpWindowPlace, BesideTheOwnerWhereThereIsRoomElseOverItBelowItsMenuBar) {
  // With a width of 620, the first owner ends at 694 + 532 = 1226 and 1226 + 620 = 1846 fits in
  // 1920, so help goes right. The second would reach 2532, so it goes left, to 1380 - 620 = 760.
  // The third fits beside but is raised to 1080 - 420 = 660.
  const QSize help(620, 420);
  const struct {
    const char* what;
    QRect screen, owner;
    int clientTop;
    QRect placed;
  } cases[] = {
      {"right of it", {0, 0, 1920, 1080}, {694, 223, 532, 410}, 263, {1226, 223, 620, 420}},
      {"left of it", {0, 0, 1920, 1080}, {1380, 600, 532, 410}, 640, {760, 600, 620, 420}},
      {"beside it, inside the screen", {0, 0, 1920, 1080}, {100, 900, 532, 410}, 940, {632, 660, 620, 420}},
      {"over it, below the menu bar", {0, 0, 1024, 768}, {246, 119, 532, 410}, 160, {202, 160, 620, 420}},
      {"over it, shortened", {0, 0, 640, 480}, {54, 23, 532, 410}, 63, {10, 63, 620, 417}},
  };
  // In the last two rows neither side has room, so help is centred on the owner: 246 + (532 - 620)
  // / 2 = 202. Its top is clientTop, and its height is cut to what remains of the screen, 480 - 63
  // = 417.
  for (const auto& c : cases)
    EXPECT_EQ(THelpViewer::PlaceFor(help, c.owner, c.clientTop, c.screen), c.placed) << c.what;
}

TEST_F(WinHelpEngine, TheWindowOpensClearOfItsOwnersMenuBarAndStaysWhereTheUserPutsIt) {
  TWindow owner(nullptr, "owner");
  owner.Attr.Style = WS_POPUP | WS_VISIBLE;
  owner.Attr.X = 100;
  owner.Attr.Y = 50;
  owner.Attr.W = 532;
  owner.Attr.H = 410;
  ASSERT_TRUE(owner.Create());
  ASSERT_TRUE(WinHelp(&owner, file_.c_str(), HELP_INDEX, 0));
  THelpViewer* viewer = THelpViewer::Current();
  TPoint client{0, 0};
  owner.ClientToScreen(client);
  EXPECT_GE(viewer->geometry().top(), client.y);
  // Stands in for the user dragging the window; the next request has an owner too, and must not
  // place the window again.
  viewer->move(5, 5);
  ASSERT_TRUE(WinHelp(&owner, file_.c_str(), HELP_CONTEXT, 24332));
  EXPECT_EQ(viewer->pos(), QPoint(5, 5));
  owner.Destroy();
}

TEST_F(WinHelpEngine, QuitClosesTheWindow) {
  ASSERT_TRUE(WinHelp(nullptr, file_.c_str(), HELP_INDEX, 0));
  EXPECT_TRUE(WinHelp(nullptr, file_.c_str(), HELP_QUIT, 0));
  EXPECT_EQ(THelpViewer::Current(), nullptr);
  EXPECT_TRUE(WinHelp(nullptr, file_.c_str(), HELP_QUIT, 0));  // nothing open: still fine
}

TEST_F(WinHelpEngine, ChoosingATopicInTheIndexShowsIt) {
  ASSERT_TRUE(WinHelp(nullptr, file_.c_str(), HELP_INDEX, 0));
  THelpViewer* viewer = THelpViewer::Current();
  // The signal is emitted directly, without a simulated click. Items count from 0 in file order,
  // so item 2 is topic 24332, and the window title joins the file's @title with the topic's own.
  emit viewer->Index()->itemClicked(viewer->Index()->item(2));
  EXPECT_EQ(viewer->CurrentContext(), 24332u);
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Test Help - Open"));
}

TEST_F(WinHelpEngine, FailedRequestsReportFalseAndOpenNothing) {
  EXPECT_FALSE(WinHelp(nullptr, file_.c_str(), 0x0105, 0));
  // A missing file name is refused for HELP_INDEX, whereas HELP_QUIT accepts it, as TearDown
  // relies on.
  EXPECT_FALSE(WinHelp(nullptr, nullptr, HELP_INDEX, 0));
  EXPECT_EQ(THelpViewer::Current(), nullptr);
  EXPECT_TRUE(boxes_.empty()) << "the program's mistakes are no user's business";
}

TEST_F(WinHelpEngine, AHelpFileThatCannotBeShownIsAMessageNeverAHangOrAnAbort) {
  std::ofstream(PathIn("bad.hlp")) << "no topic\n";
  std::filesystem::create_directory(PathIn("folder.hlp"));
  ASSERT_EQ(mkfifo(PathIn("pipe.hlp").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", PathIn("device.hlp"));
  std::filesystem::create_symlink(PathIn("gone.hlp"), PathIn("dangling.hlp"));
  std::ofstream(PathIn("huge.hlp")).close();
  // Extending the empty file puts it one byte over the limit without writing that much data.
  std::filesystem::resize_file(PathIn("huge.hlp"), THelpFile::kMaxSize + 1);
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"none.hlp", "No such file or directory"},     {"dangling.hlp", "No such file or directory"},
      {"folder.hlp", "Is a directory"},              {"pipe.hlp", "not a plain file"},
      {"device.hlp", "not a plain file"},            {"huge.hlp", "larger than"},
      {"bad.hlp", "line 1: text before the first @topic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The boxes add up over the cases, and each case must produce exactly one.
    boxes_.clear();
    EXPECT_FALSE(WinHelp(nullptr, PathIn(c.name).c_str(), HELP_INDEX, 0));
    EXPECT_EQ(THelpViewer::Current(), nullptr);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].text.find(PathIn(c.name)), std::string::npos) << boxes_[0].text;
    EXPECT_NE(boxes_[0].text.find(c.reason), std::string::npos) << boxes_[0].text;
  }
}

TEST_F(WinHelpEngine, BareNameIsFoundNextToTheExecutableNeverInTheCurrentDirectory) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path().toStdString());
  // Both results are kept until the old directory is restored, because a failing ASSERT leaves the
  // test at once and would strand later tests in a directory that is about to be deleted.
  const bool planted = WinHelp(nullptr, "test.hlp", HELP_INDEX, 0);
  const bool shipped = WinHelp(nullptr, "vmintmgr.hlp", HELP_CONTEXT, 25001);
  std::filesystem::current_path(previous);
  EXPECT_FALSE(planted);
  ASSERT_TRUE(shipped);
  ASSERT_NE(THelpViewer::Current(), nullptr);
  EXPECT_EQ(THelpViewer::Current()->CurrentContext(), 25001u);
  modal_test::SaveScreenshot(THelpViewer::Current(), "help_window.png");
}

}  // namespace

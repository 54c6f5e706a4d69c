// The About dialog: its picture loaded and released once per opening, its
// texts from the host, the program's name and version, and its picture.
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "about/about_dialog.h"
#include "platform/gdi/bitmap.h"
#include "resources/ids.h"
#include "support/gui_environment.h"
#include "support/host_fixture.h"
#include "support/screenshot.h"

namespace {

class AboutTest : public testing::Test {
 protected:
  void SetUp() override {
    owner_ = std::make_unique<TWindow>(nullptr, "owner", &ProgramModule());
    ASSERT_TRUE(owner_->Create());
  }
  // The owner goes first and the events it leaves behind are processed while host_ still exists,
  // so nothing is carried over into the next test.
  void TearDown() override {
    owner_.reset();
    ProcessPendingEvents();
  }

  // Declared before owner_, so the host is there before the window and is destroyed after it.
  TStandInHost host_;
  std::unique_ptr<TWindow> owner_;
};

TEST_F(AboutTest, EachOpeningLoadsThePictureAndEachClosingReleasesIt) {
  const int before = TBitmap::LiveCount();
  // Counts are compared with the one taken before the loop, so bitmaps alive elsewhere do not
  // matter. Checking right after Destroy shows that closing releases the picture, not the
  // destructor.
  for (int i = 0; i < 25; ++i) {
    vmIntCfgAboutDlg about(owner_.get(), &ProgramModule());
    ASSERT_TRUE(about.Create());
    EXPECT_EQ(TBitmap::LiveCount(), before + 1);
    about.Destroy();
    EXPECT_EQ(TBitmap::LiveCount(), before);
  }
}

TEST_F(AboutTest, RunsModallyAndClosesWithOk) {
  const int before = TBitmap::LiveCount();
  vmIntCfgAboutDlg about(owner_.get(), &ProgramModule());
  // Execute blocks until the dialog closes, so the click is queued beforehand and arrives once the
  // modal loop runs.
  QTimer::singleShot(0, [&] { about.SendMessage(WM_COMMAND, MAKELONG(IDOK, BN_CLICKED)); });
  EXPECT_EQ(about.Execute(), IDOK);
  EXPECT_EQ(TBitmap::LiveCount(), before);
}

TEST_F(AboutTest, ShowsTheHostTextsThePictureAndTheProgramsNameAndVersion) {
  vmIntCfgAboutDlg about(owner_.get(), &ProgramModule());
  ASSERT_TRUE(about.Create());
  EXPECT_EQ(about.GetText(), host_.KeyText("##DM_ABOUTMGR"));
  EXPECT_EQ(about.ChildWithId(ids::IDC_ABOUT_SECONDTEXT)->GetText(), host_.KeyText("##DM_COPYRIGHT"));
  EXPECT_EQ(about.ChildWithId(ids::IDC_ABOUT_VERSION)->GetText(), "Quorvane " QV_VERSION);
  EXPECT_FALSE(host_.KeyText("##DM_APPDESC").empty());

  const QImage image = RenderWindow(about);
  const TBitmap picture(ProgramModule(), ids::IDB_ABOUT);
  ASSERT_TRUE(picture.IsValid());
  // The point (20, 50) lies off the diagonal, so swapped axes could show up there. At a pixel
  // ratio of 2, picture column 20 is read at (kPictureX + 20) * 2 in the image.
  for (const auto& [x, y] : {std::pair{0, 0}, {33, 33}, {65, 65}, {20, 50}}) {
    const TColorRef expected = picture.GetPixel(x, y);
    // Where the layer pixel lies on a screen of any density.
    const qreal r = image.devicePixelRatio();
    const QRgb actual =
        image.pixel(qRound((vmIntCfgAboutDlg::kPictureX + x) * r), qRound((vmIntCfgAboutDlg::kPictureY + y) * r));
    EXPECT_EQ(RGB(qRed(actual), qGreen(actual), qBlue(actual)), expected) << x << "," << y;
  }
  SaveScreenshot(about, "about_dialog");
}

}  // namespace

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "host/host_binding.h"
#include "host/host_dir_scope.h"

namespace {

using VITestDialogProc = std::uint16_t (*)(std::uint16_t, std::uint16_t);

class StandInTestDialog : public ::testing::Test {
 protected:
  struct Seen {
    bool shown = false;
    QString title;
    QStringList buttons;
    std::uint16_t result = 0xFFFF;
  };

  void SetUp() override {
    unsetenv("QUORVANE_HOST_DIR");
    ASSERT_GE(host.BindVmAppInt(), 32u);
    // The pointer leads into the loaded library and is valid only while host keeps that library
    // bound.
    testDialog = reinterpret_cast<VITestDialogProc>(host.VmAppIntEntry("VITestDialog"));
    ASSERT_NE(testDialog, nullptr);
  }

  // Runs the host's dialog, notes what it shows and clicks the button at
  // clickIndex (the last one, Close, when negative).
  Seen Run(std::uint16_t kind, std::uint16_t mask, int clickIndex = -1) {
    Seen seen;
    // The timer must be started before the call, which does not return until a button is clicked.
    // If the call returns without running an event loop, the timer is destroyed unfired and shown
    // stays false.
    QTimer script;
    script.setSingleShot(true);
    QObject::connect(&script, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      seen.shown = true;
      seen.title = dialog->windowTitle();
      const auto buttons = dialog->findChildren<QPushButton*>();
      for (QPushButton* button : buttons) seen.buttons << button->text();
      // An index counts the buttons in the order they are found, from 0. Every path has to end in
      // a click, or the dialog would stay open and the test would hang.
      buttons.at(clickIndex < 0 ? buttons.size() - 1 : clickIndex)->click();
    });
    script.start(0);
    seen.result = testDialog(kind, mask);
    return seen;
  }

  // QApplication keeps references to argc and argv, so these members must be declared before app
  // and outlive it.
  int argc = 1;
  char name[8] = "hostlib";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
  vmHostBinding host;
  VITestDialogProc testDialog = nullptr;
};

TEST_F(StandInTestDialog, OffersOneButtonPerOperationOfTheMask) {
  // Each mask bit offers one operation, and bits the kind has no operation for are ignored. Mask
  // 46 is 2 + 4 + 8 + 32 and gives four Save As buttons; 0xFFFF gives the same four. For New, 16
  // alone leaves nothing but Close.
  const struct {
    std::uint16_t kind;
    std::uint16_t mask;
    const char* title;
    QStringList buttons;
  } cases[] = {
      {1, 127, "Open",
       {"&Profile Search", "&Full Text Search", "&Worklist", "Search &Results",
        "Open Non-Profiled Doc&ument", "&Document Number", "&Close"}},
      {1, 2, "Open", {"&Profile Search", "&Close"}},
      {3, 64, "New", {"From Te&mplate", "&Close"}},
      {3, 16, "New", {"&Close"}},
      {2, 46, "Save As",
       {"Save as New &Document", "Save as &Copy", "Save as New &Version",
        "&Replace Current Version", "&Close"}},
      {2, 0xFFFF, "Save As",
       {"Save as New &Document", "Save as &Copy", "Save as New &Version",
        "&Replace Current Version", "&Close"}},
  };
  for (const auto& c : cases) {
    const Seen seen = Run(c.kind, c.mask);
    EXPECT_TRUE(seen.shown) << c.kind << "/" << c.mask;
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.buttons, c.buttons) << c.kind << "/" << c.mask;
    // Run clicked Close here, and closing without a choice gives 0.
    EXPECT_EQ(seen.result, 0);
  }
}

TEST_F(StandInTestDialog, ChosenOperationIsTheResult) {
  // The result is the mask bit of the button and not its position: the third button, index 2,
  // gives 8.
  EXPECT_EQ(Run(1, 127, 2).result, 8);  // Worklist
  // 111 is 127 without 16, the bit that adds no button for New, and the template button is then at
  // index 4.
  EXPECT_EQ(Run(3, 111, 4).result, 64);  // From Template
}

TEST_F(StandInTestDialog, ADialogLibraryThatIsNoFileShowsNothingAndNeverBlocks) {
  // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
  char pattern[] = "/tmp/qv_hostlib_XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  std::filesystem::copy_file(QV_BIN_DIR "/vmappint.so", dir / "vmappint.so");
  ASSERT_EQ(mkfifo((dir / "vmtestdlg.so").c_str(), 0600), 0);  // the loader would wait on it
  {
    // Inside the block, so that the binding lets go of the copied library and the variable is
    // restored before the directory is removed.
    HostDirScope scope(dir.c_str());
    vmHostBinding copy;
    ASSERT_GE(copy.BindVmAppInt(), 32u);
    auto show = reinterpret_cast<VITestDialogProc>(copy.VmAppIntEntry("VITestDialog"));
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show(1, 127), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(StandInTestDialog, UnknownKindShowsNothing) {
  const Seen seen = Run(7, 127);
  EXPECT_FALSE(seen.shown);
  EXPECT_EQ(seen.result, 0);
}

}  // namespace

namespace {

// The fixture would create a QApplication, so this is a plain test. Qt is linked in, yet there is
// no application object to run a dialog.
TEST(StandInTestDialogWithoutApplication, ReturnsAtOnceWhenQtRunsWithoutAnApplication) {
  unsetenv("QUORVANE_HOST_DIR");
  vmHostBinding host;
  ASSERT_GE(host.BindVmAppInt(), 32u);
  auto testDialog = reinterpret_cast<VITestDialogProc>(host.VmAppIntEntry("VITestDialog"));
  ASSERT_NE(testDialog, nullptr);
  EXPECT_EQ(testDialog(1, 127), 0);  // would block if it showed a dialog
}

}  // namespace

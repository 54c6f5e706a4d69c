// What a desktop program does for its user: the files opened last in the
// File menu, the window's place and size remembered, a file dropped on the
// window opened, and a word on which file a save creates where there is none.
// Keys, mouse and drops go through the toolkit's own delivery.
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pages/general_page.h"
#include "platform/base/menu.h"
#include "platform/controls/check_box.h"
#include "platform/frame/frame_window.h"
#include "platform/gdi/system_metrics.h"
#include "platform/modal/message_box.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"
#include "support/user_input.h"

namespace {

using namespace shell_test;

// One section with one key, enough for a second file to open beside the fixture's own settings.
constexpr const char* kOther = "[Integration]\r\nAutoLoad=MAYBE\r\n";

// Adds the user's side to the shell fixture. Keys and drops go to the native QWindow rather than
// to a widget, so they pass through Qt's own routing. The frame is looked up on each call, which
// keeps the helpers valid after Reopen() has replaced the application.
class DesktopTest : public ShellTest {
 protected:
  QWidget* Widget() const { return QtWidgetOf(&Frame()); }
  QWindow* Window() const { return Widget()->windowHandle(); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { UserKey(Window(), key, modifiers); }

  // The File menu's items below Review Changes, as they read.
  std::vector<std::string> FileMenuTail() const {
    const TMenu bar(static_cast<TFrameWindow&>(Frame()).GetMenu());
    const TMenu file(bar.GetSubMenu(0));
    std::vector<std::string> items;
    // Turns true once the CM_FILEREVERT item has been passed.
    bool after = false;
    for (int pos = 0; pos < file.GetMenuItemCount(); ++pos) {
      char text[256] = "";
      file.GetMenuString(UINT(pos), text, sizeof text, MF_BYPOSITION);
      const int id = file.GetMenuItemID(pos);
      // Collected before the flag is updated, so the marker item itself stays out. An id of 0
      // reads as "-", Exit as a fixed word that does not depend on its menu text.
      if (after) items.push_back(id == 0 ? "-" : id == ids::CM_EXIT ? "<Exit>" : text);
      after = after || file.GetMenuItemID(pos) == ids::CM_FILEREVERT;
    }
    return items;
  }
  std::string Loaded() const { return GetConfigurationFile(); }
  std::string GetConfigurationFile() const { return app->GetConfiguration().fileName.Text(); }
  void ChangeAPage() {
    Choose(ids::CM_PAGE_GENERAL);
    // The check box is clicked with the mouse instead of being set, so the page notices the change
    // as it does for a user. A failed ASSERT ends only this helper, not the test that called it.
    auto* box = dynamic_cast<TCheckBox*>(GeneralPageOf(Client())->ChildWithId(ids::IDC_CHK_AUTOLOAD));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(QtWidgetOf(box), Qt::LeftButton);
    ProcessPendingEvents();
    ASSERT_TRUE(app->AnyPageModified());
  }
  // Files dragged from another program and dropped at point of the main
  // window, as the window system hands them to the toolkit's window.
  bool Drop(const std::vector<std::string>& files, QPoint point) {
    // Lives until the function returns, since all three events only point to it.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& file : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
    data.setUrls(urls);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &enter);
    // A refused drag ends here, as no drop follows one that the window did not accept.
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &move);
    // No button is held any more: letting it go is what makes the drop.
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &drop);
    ProcessPendingEvents();
    // Tells whether the drop was taken, not whether the file could be opened; a folder is taken
    // and then refused with a message.
    return drop.isAccepted();
  }
  // Closed as the user closes it, then started again.
  void Reopen() {
    Frame().SendMessage(WM_CLOSE);
    ProcessPendingEvents();
    ASSERT_FALSE(Frame().IsCreated());
    // The old application is destroyed before the new one is made. Assigning directly would
    // construct the new one first, and both would exist at once.
    app.reset();
    ProcessPendingEvents();
    app = std::make_unique<TestApp>();
    ASSERT_TRUE(app->StartInstance());
    ProcessPendingEvents();
  }
  // Over the General page's check box, which takes no drop itself.
  QPoint OverAPage() const { return Widget()->mapFromGlobal(QtWidgetOf(&Client())->mapToGlobal(QPoint(60, 60))); }
};

TEST_F(DesktopTest, TheFilesOpenedLastAreNumberedAboveExitAndOpenAgainFromTheKeyboard) {
  const std::string other = dir.File("OTHER.INI");
  WriteFile(other, kOther);
  EXPECT_EQ(FileMenuTail(), (std::vector<std::string>{"-", "&1 " + SettingsPath(), "-", "<Exit>"}))
      << "the file opened at start";
  // Queued before the command that opens the dialog.
  script->AnswerFileDialog(other);
  Choose(ids::CM_FILEOPEN);
  ASSERT_EQ(Loaded(), other);
  const std::vector<std::string> tail = FileMenuTail();
  // Guards the two index accesses below.
  ASSERT_GE(tail.size(), 3u);
  EXPECT_EQ(tail[1], "&1 " + other);
  EXPECT_EQ(tail[2], "&2 " + SettingsPath());

  // Alt+F (on a page without an F of its own), then 2.
  Choose(ids::CM_PAGE_GENERAL);
  Key(Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  Key(Qt::Key_2);
  ProcessPendingEvents();
  EXPECT_EQ(Loaded(), SettingsPath());
  EXPECT_EQ(FileMenuTail()[1], "&1 " + SettingsPath()) << "it comes first again";
  // Opening a listed file moves it to the front without adding a second entry.
  EXPECT_EQ(app->RecentFiles().Files(), (std::vector<std::string>{SettingsPath(), other}));
}

TEST_F(DesktopTest, ARecentFileAsksAboutUnsavedChangesFirstAndOneThatIsGoneLeavesTheList) {
  const std::string other = dir.File("OTHER.INI");
  WriteFile(other, kOther);
  script->AnswerFileDialog(other);
  Choose(ids::CM_FILEOPEN);
  ChangeAPage();
  script->AnswerMessageBox(IDCANCEL);
  // The second entry: OTHER.INI was opened last and stands first, so + 1 is the settings file from
  // the start.
  Choose(ids::CM_FILE_RECENT1 + 1);
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].text, HostText(3401));
  EXPECT_EQ(Loaded(), other) << "Cancel keeps the file and its changes";
  EXPECT_TRUE(app->AnyPageModified());

  // The page is still modified after Cancel, so the question would be due again if the file were
  // there. The one new message has to name the missing file instead.
  std::filesystem::remove(SettingsPath());
  Choose(ids::CM_FILE_RECENT1 + 1);
  ASSERT_EQ(script->MessageBoxes().size(), 2u) << "no question for a file that is gone";
  EXPECT_NE(script->MessageBoxes()[1].text.find(SettingsPath()), std::string::npos) << script->MessageBoxes()[1].text;
  EXPECT_EQ(Loaded(), other);
  EXPECT_EQ(app->RecentFiles().Files(), (std::vector<std::string>{other}));
  // "-", the one file, "-" and "<Exit>" make four.
  EXPECT_EQ(FileMenuTail().size(), 4u) << "one file, its separators and Exit";
}

TEST_F(DesktopTest, TheWindowsPlaceAndSizeAreRememberedForTheUserMaximizedOrNot) {
  Frame().SetWindowPos(nullptr, 100, 80, 700, 500, SWP_NOZORDER);
  ProcessPendingEvents();
  // Read back after the events have run, so the later comparisons use the place the window really
  // got.
  const QRect placed = Widget()->geometry();
  Reopen();
  EXPECT_EQ(Widget()->geometry(), placed);
  EXPECT_FALSE(Frame().IsZoomed());

  Frame().Show(SW_SHOWMAXIMIZED);
  ProcessPendingEvents();
  ASSERT_TRUE(Frame().IsZoomed());
  Reopen();
  EXPECT_TRUE(Frame().IsZoomed()) << "it opens maximized";
  Frame().Show(SW_RESTORE);
  ProcessPendingEvents();
  // The maximized run must not overwrite the normal place: closing while maximized still keeps the
  // earlier rectangle.
  EXPECT_EQ(Widget()->geometry(), placed) << "and restores to where it lay";
}

TEST_F(DesktopTest, AFileDroppedOnTheWindowOpensOnceTheQuestionAboutUnsavedChangesIsAnswered) {
  const std::string other = dir.File("OTHER.INI");
  WriteFile(other, kOther);
  // Two files in one drop; only the first is opened.
  ASSERT_TRUE(Drop({other, SettingsPath()}, OverAPage()));
  EXPECT_EQ(Loaded(), other) << "the first file dropped";
  EXPECT_TRUE(script->MessageBoxes().empty());
  EXPECT_EQ(app->RecentFiles().Files().front(), other);

  ChangeAPage();
  script->AnswerMessageBox(IDCANCEL);
  ASSERT_TRUE(Drop({SettingsPath()}, OverAPage()));
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].text, HostText(3401));
  EXPECT_EQ(Loaded(), other);
  // The same drop again, this time answered with No. That is the second message box of this test.
  script->AnswerMessageBox(IDNO);
  ASSERT_TRUE(Drop({SettingsPath()}, OverAPage()));
  EXPECT_EQ(Loaded(), SettingsPath()) << "No drops the changes";

  // What cannot be opened is named before anything is asked.
  ChangeAPage();
  // A folder cannot be opened as settings. The count of three is Cancel, No and this message, so
  // no question about the changes was asked, and they are kept.
  ASSERT_TRUE(Drop({dir.Path().string()}, OverAPage()));
  ASSERT_EQ(script->MessageBoxes().size(), 3u);
  EXPECT_NE(script->MessageBoxes()[2].text.find(dir.Path().string()), std::string::npos);
  EXPECT_EQ(Loaded(), SettingsPath());
  EXPECT_TRUE(app->AnyPageModified());
  // A drag that carries no file is not taken.
  QMimeData text;
  // Sent by hand, because Drop() always attaches file URLs.
  text.setText("[Integration]");
  QDragEnterEvent enter(OverAPage(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Window(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

// Stands outside the fixture because WINDIR has to name an empty folder before the application
// starts.
TEST(DesktopStart, WithoutASettingsFileItSaysWhichFileASaveCreatesInWhichFolder) {
  TempDir dir;
  EnvScope windir("WINDIR", dir.Path().c_str());
  EnvScope preferences("XDG_CONFIG_HOME", dir.File("config").c_str());
  // Set up before the application, since the message box appears during StartInstance().
  TModalScript script;
  {
    // The block ends the application while the script and both environment settings are still in
    // place.
    TestApp app;
    ASSERT_TRUE(app.StartInstance());
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    const TMessageBoxCall& box = script.MessageBoxes()[0];
    // The expected text joins the file name, the folder and where the folder comes from, across a
    // line break.
    EXPECT_NE(box.text.find("VELMORAW.INI\nin " + dir.Path().string() + " (the folder WINDIR names)"), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("Save creates this file"), std::string::npos) << box.text;
    EXPECT_EQ(box.caption, "New Settings File");
    EXPECT_EQ(box.flags, MB_ICONINFORMATION | MB_OK);
    EXPECT_TRUE(app.RecentFiles().Files().empty()) << "a file that is not there is not listed";
  }
  // Lets events left over from the closed application run before the script goes away.
  ProcessPendingEvents();
}

}  // namespace

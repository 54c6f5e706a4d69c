// The Penwright 6.0 page through its controls and the program's own load and
// save: the path typed or browsed for, and the layout that follows the width.
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "page_fixture.h"
#include "pages/control_layout.h"
#include "pages/penwright6_page.h"
#include "resources/ids.h"

namespace {

using namespace ids;
using namespace pages_test;

// Fixture for the page with a single path edit; page and controls are looked up at each call.
class Penwright6PageTest : public PageTest {
 protected:
  void OpenAndShow(const std::string& file) {
    Open(file);
    ShowPage(CM_PAGE_PW60);
  }
  vmPenwrightDlg& Page() const { return *Penwright6PageOf(Client()); }
  TWindow* Control(int id) const { return Page().ChildWithId(id); }
  TWindow* Edit() const { return Control(IDC_EDIT_PW6COMPARERITE); }
};

TEST_F(Penwright6PageTest, AFileWithoutTheKeyShowsAnEmptyPathAndASaveLeavesItOut) {
  OpenAndShow(IniLines({"[PWWIN 6.0]"}));
  EXPECT_EQ(Edit()->GetText(), "");
  // Set by hand so the save treats the page as changed without any typing. The key must then be
  // absent, which nullopt tells apart from a key with an empty value.
  Page().isModified = 1;
  Save();
  EXPECT_EQ(Saved("PWWIN 6.0", "CompareRite"), std::nullopt);
}

TEST_F(Penwright6PageTest, TypingMarksThePageAndIsStoredUpToWhatThePageStores) {
  OpenAndShow(RealisticSettings());
  EXPECT_EQ(Edit()->GetText(), "C:\\CMPRITE\\CMPRITE.EXE");
  EXPECT_EQ(Page().isModified, 0);
  // Of 200 characters typed the edit keeps 177, and the save writes those same 177.
  ReplaceText(Edit(), std::string(200, 'q'));
  EXPECT_EQ(Page().isModified, 1);
  EXPECT_EQ(Edit()->GetText(), std::string(vmPenwrightDlg::kPathLength, 'q'));
  Save();
  EXPECT_EQ(Saved("PWWIN 6.0", "CompareRite"), std::string(177, 'q'));
}

TEST_F(Penwright6PageTest, ALongerPathFromTheFileIsSavedAsLoadedUnlessTheUserEditsIt) {
  // At 240 characters this is longer than the 177 that can be typed, so a limit applied on loading
  // or saving would show as a shorter path.
  const std::string path(240, 'R');
  OpenAndShow(IniLines({"[PWWIN 6.0]", "CompareRite=" + path}));
  EXPECT_EQ(Edit()->GetText(), path);
  // Marks the page without touching the edit, so the save runs for a path the user never changed.
  Page().isModified = 1;
  Save();
  EXPECT_EQ(Saved("PWWIN 6.0", "CompareRite"), path);
}

TEST_F(Penwright6PageTest, BrowseLooksForTheProgramAndCancelChangesNothing) {
  OpenAndShow(RealisticSettings());
  script->CancelFileDialog();
  QTest::keyClick(WidgetOf(Edit()), Qt::Key_Return);  // Browse is the default button
  EXPECT_EQ(Page().isModified, 0);
  EXPECT_EQ(Edit()->GetText(), "C:\\CMPRITE\\CMPRITE.EXE");
  // A copy, since the dialogs opened further down add to the list and could move its elements.
  const TFileDialogCall call = script->FileDialogs().back();
  EXPECT_EQ(call.owner, &Page());
  EXPECT_EQ(call.filter, "Program Files (*.EXE)|*.EXE|");
  EXPECT_EQ(call.title, "Find CompareRite Application");
  EXPECT_EQ(call.flags & OFN_FILEMUSTEXIST, unsigned(OFN_FILEMUSTEXIST));
  // 177 + 1 = 178, which leaves room for the terminating null of the longest path the page stores.
  EXPECT_EQ(call.maxPath, vmPenwrightDlg::kPathLength + 1) << "the dialog refuses, and says so, a longer path";
  // The slash makes this 178 characters, one above the limit. The whole answer is dropped: edit,
  // setting and modified flag all stay as they were.
  script->AnswerFileDialog("/" + std::string(vmPenwrightDlg::kPathLength, 'c'));
  Click(Control(IDC_BROWSE));
  EXPECT_EQ(Edit()->GetText(), "C:\\CMPRITE\\CMPRITE.EXE") << "never cut into the edit";
  EXPECT_EQ(Page().settings.compareRite, "C:\\CMPRITE\\CMPRITE.EXE");
  EXPECT_EQ(Page().isModified, 0);

  script->AnswerFileDialog("/opt/compare/CR.EXE");
  Click(Control(IDC_BROWSE));
  EXPECT_EQ(Edit()->GetText(), "/opt/compare/CR.EXE");
  EXPECT_EQ(Page().settings.compareRite, "/opt/compare/CR.EXE") << "the setting takes the path at once";
  EXPECT_EQ(Page().isModified, 1);
  Save();
  EXPECT_EQ(Saved("PWWIN 6.0", "CompareRite"), "/opt/compare/CR.EXE");
}

TEST_F(Penwright6PageTest, WideningThePageMovesBrowseAndWidensTheEditAndItsGroup) {
  OpenAndShow(RealisticSettings());
  // The positions before the resize are the baseline for all the checks below.
  const TRect browse = ChildRect(*Control(IDC_BROWSE));
  const TRect edit = ChildRect(*Edit());
  const TRect group = ChildRect(*Control(IDC_GRP_DOCCOMPARE));
  const TRect outer = Page().GetWindowRect();
  Page().SetWindowPos(nullptr, 0, 0, outer.Width() + 30, outer.Height(), SWP_NOMOVE);
  // Offset is applied to a copy, so browse keeps its old position for the second comparison.
  EXPECT_EQ(ChildRect(*Control(IDC_BROWSE)), TRect(browse).Offset(30, 0));
  EXPECT_EQ(ChildRect(*Edit()), (TRect{edit.left, edit.top, edit.right + 30, edit.bottom}));
  EXPECT_EQ(ChildRect(*Control(IDC_GRP_DOCCOMPARE)), (TRect{group.left, group.top, group.right + 30, group.bottom}));
  // Still 30 wider than at first but now 20 lower in height, so Browse is expected at the same
  // shift of 30 to the right and none downwards.
  Page().SetWindowPos(nullptr, 0, 0, outer.Width() + 30, outer.Height() - 20, SWP_NOMOVE);
  EXPECT_EQ(ChildRect(*Control(IDC_BROWSE)), TRect(browse).Offset(30, 0)) << "a height change moves nothing";
}

}  // namespace

// The six pages together in the started program: what marks them changed,
// what another file's load makes them show, and pictures of each filled from
// a realistic settings file.
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_fixture.h"
#include "pages/app_table_page.h"
#include "pages/dialog_boxes_page.h"
#include "pages/general_page.h"
#include "pages/penwright5_page.h"
#include "pages/penwright6_page.h"
#include "pages/word_page.h"
#include "platform/controls/check_box.h"
#include "platform/controls/list_box.h"
#include "resources/ids.h"
#include "shell/page_table.h"
#include "support/screenshot.h"

namespace {

using namespace ids;
using namespace pages_test;

class AllPagesTest : public PageTest {
 protected:
  bool Ticked(const TWindow& page, int id) const {
    return ControlOf<TCheckBox>(page, id)->GetCheck() == BF_CHECKED;
  }
  std::string Text(const TWindow& page, int id) const { return page.ChildWithId(id)->GetText(); }
  TListBox& ListOf(const TWindow& page, int id) const { return *ControlOf<TListBox>(page, id); }
  // Lines are picked by their text, so the tests do not depend on the order in which a list shows
  // them.
  void SelectLine(const TWindow& page, int listId, const char* name) {
    TListBox& list = ListOf(page, listId);
    ClickLine(&list, list.FindExactString(name, -1));
  }
};

// Every page of the table but the Title Bars page, which tests/title/ works.
struct PageShown {
  int command;
  std::string name;
};
// The lambda is called on the spot, during static initialization, so PageRows() and PictureName()
// have to work before main starts.
const std::vector<PageShown> kPages = [] {
  std::vector<PageShown> pages;
  for (const vmPageRow& row : PageRows())
    if (row.group != vmSettingsGroup::TitleBars) pages.push_back({row.command, PictureName(row.group)});
  return pages;
}();

TEST_F(AllPagesTest, ShowingChoosingKindsAndSelectingLinesMarkNothing) {
  Open(RealisticSettings());
  // Showing a page fills its controls from the settings. Neither that nor the clicks below, which
  // only choose what a page displays, may count as an edit.
  for (const PageShown& page : kPages) ShowPage(page.command);
  Click(DialogBoxesPageOf(Client())->ChildWithId(IDC_RADIO_SAVEASDLG));
  SelectLine(*AppTablePageOf(Client()), IDC_LIST_APPS, "NOTEPAD");
  SelectLine(*Penwright5PageOf(Client()), IDC_LIST_EVENTS, "File Close");
  EXPECT_FALSE(app->AnyPageModified());
  EXPECT_FALSE(IsEnabled(CM_FILESAVE));
  // Saving nothing changed keeps every line of the file.
  ASSERT_TRUE(app->SaveSettings());
  // Compared as a whole: a save that reordered, dropped or rewrote a line would show here even if
  // each value were still right.
  EXPECT_EQ(SavedFile(), RealisticSettings());
}

TEST_F(AllPagesTest, AfterAnotherFileIsOpenedEveryPageShowsThatFilesValues) {
  Open(RealisticSettings());
  for (const PageShown& page : kPages) ShowPage(page.command);
  // Selections and one real edit are left behind on purpose, so that anything a page carries over
  // from the first file shows up after the second is opened.
  SelectLine(*AppTablePageOf(Client()), IDC_LIST_APPS, "WINWORD");
  SelectLine(*Penwright5PageOf(Client()), IDC_LIST_EVENTS, "File Open");
  Click(GeneralPageOf(Client())->ChildWithId(IDC_CHK_AUTOLOAD));

  Open(IniLines({"[Integration]", "OpenButtons=4", "AutoLoad=NO", "OnOffMessage=NO", "[PWWIN 6.0]",
                 "CompareRite=D:\\CR6.EXE", "[PW Integration]", "DocCompare=D:\\CR5.EXE", "FileOpen=D:\\O.PWM",
                 "[MS Word]", "UseDocType=NO", "Header/Footer=HEADER", "Header/Footer-path=D:\\H.DOC",
                 "[AppTable]", "OTHER=OT,%FO,CALLER"}));
  // The AutoLoad click made just before marked its page changed; opening another file must clear
  // that mark too.
  EXPECT_FALSE(app->AnyPageModified());
  for (const PageShown& page : kPages) ShowPage(page.command);

  const vmConfigDialogDlg& dialogs = *DialogBoxesPageOf(Client());
  // OpenButtons is a sum of bits. The value 4 stands for full text alone, so that box is ticked
  // and the worklist box is not.
  EXPECT_TRUE(Ticked(dialogs, IDC_CHK_FULLTEXT));
  EXPECT_FALSE(Ticked(dialogs, IDC_CHK_WORKLIST));
  EXPECT_FALSE(Ticked(*GeneralPageOf(Client()), IDC_CHK_AUTOLOAD));
  EXPECT_FALSE(Ticked(*GeneralPageOf(Client()), IDC_CHK_ONOFFMESSAGE));
  // The second file has no line for this setting, so the box must show what an absent value means
  // and not what the first file said.
  EXPECT_FALSE(Ticked(*GeneralPageOf(Client()), IDC_CHK_HOMEDEFAULT));
  TListBox& apps = ListOf(*AppTablePageOf(Client()), IDC_LIST_APPS);
  // An ASSERT, because the next line reads entry 0 and needs it to exist.
  ASSERT_EQ(apps.GetCount(), 1);
  EXPECT_EQ(apps.GetString(0), "OTHER");
  // WINWORD was selected before; with the list filled anew no line may be selected.
  EXPECT_EQ(apps.GetSelIndex(), -1);
  EXPECT_FALSE(Ticked(*WordPageOf(Client()), IDC_CHK_USEDOCTYPE));
  EXPECT_TRUE(Ticked(*WordPageOf(Client()), IDC_RADIO_HEADER));
  EXPECT_EQ(Text(*WordPageOf(Client()), IDC_EDIT_WORDFILE), "D:\\H.DOC");
  // The two Penwright pages read their comparison program from different sections. The paths
  // differ so that a page reading the other's section would fail.
  EXPECT_EQ(Text(*Penwright6PageOf(Client()), IDC_EDIT_PW6COMPARERITE), "D:\\CR6.EXE");
  EXPECT_EQ(Text(*Penwright5PageOf(Client()), IDC_EDIT_PW5COMPARERITE), "D:\\CR5.EXE");
  // The selection of "File Open" did not survive the load, so the edit must be empty until an
  // event is selected again below.
  EXPECT_EQ(Text(*Penwright5PageOf(Client()), IDC_EDIT_MACROFILE), "");
  SelectLine(*Penwright5PageOf(Client()), IDC_LIST_EVENTS, "File Open");
  EXPECT_EQ(Text(*Penwright5PageOf(Client()), IDC_EDIT_MACROFILE), "D:\\O.PWM");
  // Selecting the event filled the edit from the program's side, which must not mark the page as
  // changed.
  EXPECT_FALSE(app->AnyPageModified());
}

TEST_F(AllPagesTest, EachPageFilledFromARealisticFileIsPictured) {
  Open(RealisticSettings());
  std::vector<QImage> pictures;
  for (const PageShown& page : kPages) {
    ShowPage(page.command);
    // These pages show part of their values only after a choice, so a line or a dialog kind is
    // chosen before the picture is taken.
    if (page.command == CM_PAGE_APPTABLE) SelectLine(*AppTablePageOf(Client()), IDC_LIST_APPS, "NOTEPAD");
    if (page.command == CM_PAGE_PW5X) SelectLine(*Penwright5PageOf(Client()), IDC_LIST_EVENTS, "File Open");
    if (page.command == CM_PAGE_DIALOG) Click(DialogBoxesPageOf(Client())->ChildWithId(IDC_RADIO_NEWDLG));
    // An empty result counts as a picture that was not saved.
    EXPECT_FALSE(SaveScreenshot(Frame(), std::string("page_filled_") + page.name).empty()) << page.name;
    // Pictures are added in the order of kPages, so the same index names the page when two of them
    // turn out alike.
    pictures.push_back(RenderWindow(Frame()));
  }
  // Each page shows in front with its own values: no two pictures are alike.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(pictures[i], pictures[j]) << kPages[i].name << " " << kPages[j].name;
}

}  // namespace

// The warning sign beside a path whose file is not on this machine, on the
// three pages with paths: when it shows, its hint, and that it never stops
// a save.
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_pages.h"
#include "page_fixture.h"
#include "pages/path_warning.h"
#include "platform/controls/list_box.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/message_bar.h"
#include "resources/ids.h"
#include "support/screenshot.h"

namespace {

using namespace ids;
using namespace pages_test;

class PathWarningTest : public PageTest {
 protected:
  // The sign beside the edit of id, found by where it stands.
  static vmPathWarning* WarningBeside(const TWindow& page, int id) {
    // The sign must start 0 to 7 units right of the edit's right edge and reach at most 4 above or
    // below it. With an edit ending at 200, a sign starting at 207 matches and one at 208 does
    // not.
    const TRect edit = ChildRect(*page.ChildWithId(id));
    for (TWindow* child = page.GetFirstChild(); child; child = child->Next())
      if (auto* warning = dynamic_cast<vmPathWarning*>(child)) {
        const TRect sign = ChildRect(*warning);
        if (sign.left >= edit.right && sign.left - edit.right < 8 && sign.top >= edit.top - 4 &&
            sign.bottom <= edit.bottom + 4)
          return warning;
      }
    // This failure does not end the test, so callers must cope with null. Shown then gives false,
    // yet the test still fails even where false was expected.
    ADD_FAILURE() << "no warning sign beside " << id;
    return nullptr;
  }
  static bool Shown(const TWindow& page, int id) {
    const vmPathWarning* warning = WarningBeside(page, id);
    return warning && warning->IsShown() && warning->IsWindowVisible();
  }
  std::string Missing() const { return dir.File("no-such-dir/cmprite"); }
  // Each call writes the file, so it exists by the time the path is used.
  std::string Present() const {
    const std::string path = dir.File("cmprite");
    shell_test::WriteFile(path, "#!/bin/sh\n");
    return path;
  }
};

TEST_F(PathWarningTest, AMissingLocalPathShowsTheSignAndTheHostsNotationIsLeftAlone) {
  Open(IniLines({"[PWWIN 6.0]", "CompareRite=" + Missing()}));
  ShowPage(CM_PAGE_PW60);
  vmPenwrightDlg& page = *Penwright6PageOf(Client());
  EXPECT_TRUE(Shown(page, IDC_EDIT_PW6COMPARERITE));
  SaveScreenshot(page, "path_warning");

  // The sign is on when the loop starts, so the first case has to hide it, the second to bring it
  // back and the third to hide it again. Drive and server notation, a bare name and an empty edit
  // all leave it off.
  const struct {
    std::string typed;
    bool shown;
  } cases[] = {
      {Present(), false},
      {Missing(), true},
      {"C:\\CMPRITE\\CMPRITE.EXE", false},
      {"\\\\server\\tools\\cmprite.exe", false},
      {"cmprite", false},
      {"", false},
  };
  for (const auto& c : cases) {
    ReplaceText(page.ChildWithId(IDC_EDIT_PW6COMPARERITE), c.typed);
    EXPECT_EQ(Shown(page, IDC_EDIT_PW6COMPARERITE), c.shown) << '"' << c.typed << '"';
  }
}

TEST_F(PathWarningTest, TheMouseOnTheSignShowsItsHintAndASaveIsNeverStopped) {
  Open(IniLines({"[PWWIN 6.0]", "CompareRite=/opt/nowhere/cmprite"}));
  ShowPage(CM_PAGE_PW60);
  vmPenwrightDlg& page = *Penwright6PageOf(Client());
  vmPathWarning* warning = WarningBeside(page, IDC_EDIT_PW6COMPARERITE);
  ASSERT_NE(warning, nullptr);
  ASSERT_TRUE(warning->IsShown());
  QWidget* sign = WidgetOf(warning);
  QTest::mouseMove(sign, QPoint(8, 8));
  TMessageBar* status = static_cast<TDecoratedFrame&>(Frame()).GetHintTarget();
  // Checked first because building a std::string from a null pointer is undefined.
  ASSERT_NE(status->GetHintText(), nullptr);
  EXPECT_EQ(std::string(status->GetHintText()), HostText(4020));
  SaveScreenshot(Frame(), "path_warning_hint");

  // The path becomes /opt/nowhere/cmprite2, still missing, so the sign must stay while the save
  // goes through without a message box.
  TypeInto(page.ChildWithId(IDC_EDIT_PW6COMPARERITE), "2");
  EXPECT_TRUE(warning->IsShown());
  Save();
  EXPECT_EQ(Saved("PWWIN 6.0", "CompareRite"), "/opt/nowhere/cmprite2");
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(PathWarningTest, TheHeaderFooterFileIsWarnedAboutOnlyWhileItIsUsed) {
  // FOOTER makes the page start with the file in use. Neither then hides the sign and Header shows
  // it again, with the path itself untouched throughout.
  Open(IniLines({"[MS Word]", "Header/Footer=FOOTER", "Header/Footer-path=" + Missing()}));
  ShowPage(CM_PAGE_MSWORD);
  vmWord6Dlg& page = *WordPageOf(Client());
  EXPECT_TRUE(Shown(page, IDC_EDIT_WORDFILE));
  Click(page.ChildWithId(IDC_RADIO_NEITHER));
  EXPECT_FALSE(Shown(page, IDC_EDIT_WORDFILE));
  Click(page.ChildWithId(IDC_RADIO_HEADER));
  EXPECT_TRUE(Shown(page, IDC_EDIT_WORDFILE));
}

TEST_F(PathWarningTest, EachPenwright5PathHasItsOwnSignAndTheMacroOneFollowsTheSelectedEvent) {
  // The three keys cover three states: a path in the host's notation, a missing file and a present
  // one. Only the missing one may raise a sign.
  Open(IniLines({"[PW Integration]", "DocCompare=C:\\CMPRITE\\CR5.EXE", "FileOpen=" + Missing(),
                 "FileNew=" + Present()}));
  ShowPage(CM_PAGE_PW5X);
  vmPenwright5Dlg& page = *Penwright5PageOf(Client());
  auto* list = dynamic_cast<TListBox*>(page.ChildWithId(IDC_LIST_EVENTS));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(Shown(page, IDC_EDIT_PW5COMPARERITE));
  EXPECT_FALSE(Shown(page, IDC_EDIT_MACROFILE)) << "no event selected";
  ClickLine(list, list->FindExactString("File Open", -1));
  EXPECT_TRUE(Shown(page, IDC_EDIT_MACROFILE));
  ClickLine(list, list->FindExactString("File New", -1));
  EXPECT_FALSE(Shown(page, IDC_EDIT_MACROFILE));
  // File New, whose macro file exists, is still selected here. The program's sign must therefore
  // appear without turning on the macro's.
  ReplaceText(page.ChildWithId(IDC_EDIT_PW5COMPARERITE), Missing());
  EXPECT_TRUE(Shown(page, IDC_EDIT_PW5COMPARERITE));
  EXPECT_FALSE(Shown(page, IDC_EDIT_MACROFILE));
}

}  // namespace

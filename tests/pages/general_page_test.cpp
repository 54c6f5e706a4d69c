// The General page through its check boxes and the program's own load and
// save: "YES" in any letter case is on, a box the user changes writes "YES"
// or "NO", and one left alone keeps the word the file has.
#include <QTest>

#include <gtest/gtest.h>

#include "page_fixture.h"
#include "pages/general_page.h"
#include "platform/controls/check_box.h"
#include "resources/ids.h"

namespace {

using namespace ids;
using namespace pages_test;

constexpr const char* kKeys[] = {"AutoLoad", "ODMNonProfiled", "DefaultHomeDS", "OnOffMessage"};
constexpr int kBoxes[] = {IDC_CHK_AUTOLOAD, IDC_CHK_NONPROFILED, IDC_CHK_HOMEDEFAULT, IDC_CHK_ONOFFMESSAGE};

class GeneralPageTest : public PageTest {
 protected:
  vmGeneralDlg& Page() const { return *GeneralPageOf(Client()); }
  bool Ticked(int id) const { return ControlOf<TCheckBox>(Page(), id)->GetCheck() == BF_CHECKED; }
};

TEST_F(GeneralPageTest, YesInAnyLetterCaseTicksAndAChangedBoxWritesYesOrNo) {
  struct Case {
    const char* value;
    bool ticked;
  } cases[] = {{"YES", true}, {"yes", true}, {"yEs", true}, {"NO", false}, {"TRUE", false},
               {"1", false},  {"", false},   {"YES!", false}, {"Y", false}};
  for (const Case& c : cases) {
    std::vector<std::string> lines{"[Integration]"};
    for (const char* key : kKeys) lines.push_back(std::string(key) + "=" + c.value);
    Open(IniLines(lines));
    ShowPage(CM_PAGE_GENERAL);
    for (const int id : kBoxes) EXPECT_EQ(Ticked(id), c.ticked) << '"' << c.value << "\" box " << id;
    EXPECT_EQ(Page().isModified, 0);
    Page().isModified = 1;
    Save();
    for (const char* key : kKeys) EXPECT_EQ(Saved("Integration", key), c.value) << "untouched, as loaded: " << key;
    // A box clicked twice is no change; clicked once, it writes its word.
    for (const int id : kBoxes) Click(Page().ChildWithId(id));
    Click(Page().ChildWithId(IDC_CHK_AUTOLOAD));
    Save();
    EXPECT_EQ(Saved("Integration", "AutoLoad"), c.value);
    EXPECT_EQ(Saved("Integration", "ODMNonProfiled"), c.ticked ? "NO" : "YES") << c.value;
  }
}

TEST_F(GeneralPageTest, MissingKeysShowTheDefaults) {
  Open(IniLines({"[Integration]"}));
  ShowPage(CM_PAGE_GENERAL);
  EXPECT_TRUE(Ticked(IDC_CHK_AUTOLOAD));
  EXPECT_FALSE(Ticked(IDC_CHK_NONPROFILED));
  EXPECT_FALSE(Ticked(IDC_CHK_HOMEDEFAULT));
  EXPECT_TRUE(Ticked(IDC_CHK_ONOFFMESSAGE));
}

TEST_F(GeneralPageTest, ClickingABoxMarksThePageAndIsSaved) {
  Open(RealisticSettings());
  ShowPage(CM_PAGE_GENERAL);
  ASSERT_EQ(Page().isFilled, 1);
  EXPECT_FALSE(IsEnabled(CM_FILESAVE));
  Click(Page().ChildWithId(IDC_CHK_NONPROFILED));
  Click(Page().ChildWithId(IDC_CHK_ONOFFMESSAGE));
  EXPECT_EQ(Page().isModified, 1);
  EXPECT_TRUE(IsEnabled(CM_FILESAVE));
  // Space clicks the box with the focus as the mouse does.
  QTest::keyClick(WidgetOf(Page().ChildWithId(IDC_CHK_AUTOLOAD)), Qt::Key_Space);
  Save();
  EXPECT_EQ(Saved("Integration", "AutoLoad"), "NO");
  EXPECT_EQ(Saved("Integration", "ODMNonProfiled"), "YES");
  EXPECT_EQ(Saved("Integration", "DefaultHomeDS"), "YES");
  EXPECT_EQ(Saved("Integration", "OnOffMessage"), "NO");
  EXPECT_EQ(Page().isModified, 0);
}

TEST_F(GeneralPageTest, EnterChangesNothing) {
  Open(RealisticSettings());
  ShowPage(CM_PAGE_GENERAL);
  QTest::keyClick(WidgetOf(Page().ChildWithId(IDC_CHK_AUTOLOAD)), Qt::Key_Return);
  EXPECT_EQ(Page().isModified, 0);
  for (const int id : kBoxes) EXPECT_EQ(Ticked(id), id != IDC_CHK_NONPROFILED) << id;
  EXPECT_TRUE(script->MessageBoxes().empty());
}

}  // namespace

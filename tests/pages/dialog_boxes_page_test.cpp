// The Dialog Boxes page through its controls and the program's own load and
// save: masks to ticks and back, switching kinds, Test Dialog.
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "page_fixture.h"
#include "pages/dialog_boxes_page.h"
#include "platform/controls/check_box.h"
#include "resources/ids.h"

namespace {

using namespace ids;
using namespace pages_test;

// TickedOf returns ids in the order of these arrays, so expected lists must follow it too. The
// boxes here stand for the bits 8, 3, 4, 16, 32 and 64, together 127; PROFILESEARCH covers the two
// lowest bits.
constexpr int kOpenBoxes[] = {IDC_CHK_WORKLIST, IDC_CHK_PROFILESEARCH, IDC_CHK_FULLTEXT,
                              IDC_CHK_RESULTS,  IDC_CHK_OPENNONPRO,    IDC_CHK_DOCNUM};
// In this order the bits are 4, 3, 8, 32 and 64, together 111. No box stands for 16.
constexpr int kNewBoxes[] = {IDC_CHK_NEWNOW, IDC_CHK_NEWLATER, IDC_CHK_NEWCOPY, IDC_CHK_NEWNONPRO, IDC_CHK_TEMPLATE};
// The bits are 2, 32, 4 and 8, together 46. SAVENEW is written as 2 alone, unlike the boxes of the
// other two kinds that write both low bits.
constexpr int kSaveAsBoxes[] = {IDC_CHK_SAVENEW, IDC_CHK_SAVECOPY, IDC_CHK_SAVEVERSION, IDC_CHK_CURRENT};

class DialogBoxesPageTest : public PageTest {
 protected:
  vmConfigDialogDlg& Page() const { return *DialogBoxesPageOf(Client()); }
  bool Ticked(int id) const { return ControlOf<TCheckBox>(Page(), id)->GetCheck() == BF_CHECKED; }
  bool Visible(int id) const { return Page().ChildWithId(id)->IsWindowVisible(); }
  // The ticked boxes among ids.
  template <std::size_t N>
  std::vector<int> TickedOf(const int (&ids)[N]) const {
    // Reads the tick whether or not the box is visible, so the boxes of a hidden kind can be
    // checked without switching to it.
    std::vector<int> ticked;
    for (const int id : ids)
      if (Ticked(id)) ticked.push_back(id);
    return ticked;
  }
  void ChooseKind(int radio) { Click(Page().ChildWithId(radio)); }
  void Toggle(int box) { Click(Page().ChildWithId(box)); }
  // Records the host's test dialog calls.
  void RecordTestDialogs() {
    // Replaces the host's dialog with a note of the kind and mask it was asked to show, in the
    // order of the calls.
    app->HostBinding().SetTestDialogHook([this](std::uint16_t kind, std::uint16_t mask) {
      testDialogs.emplace_back(kind, mask);
    });
  }

  std::vector<std::pair<int, int>> testDialogs;
};

TEST_F(DialogBoxesPageTest, MasksFillTheBoxesAndAreStoredAsTheTicksGiveThem) {
  const std::vector<int> allOpen(std::begin(kOpenBoxes), std::end(kOpenBoxes));
  const std::vector<int> allNew(std::begin(kNewBoxes), std::end(kNewBoxes));
  const std::vector<int> allSaveAs(std::begin(kSaveAsBoxes), std::end(kSaveAsBoxes));
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<int> open, fresh, saveAs;
    std::optional<std::string> openSaved, newSaved, saveAsSaved;
  } cases[] = {
      // Untouched boxes keep the mask as loaded, whatever form it has, and a
      // key the file lacks stays absent.
      {"no keys: every button", {}, allOpen, allNew, allSaveAs, std::nullopt, std::nullopt, std::nullopt},
      {"-1 written out", {"OpenButtons=-1", "NewButtons=-1", "SaveAsButtons=-1"}, allOpen, allNew, allSaveAs,
       "-1", "-1", "-1"},
      {"one of the two lowest bits ticks the box of both",
       {"OpenButtons=1", "NewButtons=2", "SaveAsButtons=2"},
       {IDC_CHK_PROFILESEARCH}, {IDC_CHK_NEWLATER}, {IDC_CHK_SAVENEW}, "1", "2", "2"},
      {"bits no box stands for show no tick", {"OpenButtons=255", "NewButtons=16", "SaveAsButtons=0"}, allOpen, {},
       {}, "255", "16", "0"},
      {"single boxes", {"OpenButtons=40", "NewButtons=68", "SaveAsButtons=36"},
       {IDC_CHK_WORKLIST, IDC_CHK_OPENNONPRO}, {IDC_CHK_NEWNOW, IDC_CHK_TEMPLATE},
       {IDC_CHK_SAVECOPY, IDC_CHK_SAVEVERSION}, "40", "68", "36"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines{"[Integration]"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    Open(IniLines(lines));
    EXPECT_EQ(Page().isFilled, 1) << c.what;
    EXPECT_EQ(TickedOf(kOpenBoxes), c.open) << c.what;
    EXPECT_EQ(TickedOf(kNewBoxes), c.fresh) << c.what;
    EXPECT_EQ(TickedOf(kSaveAsBoxes), c.saveAs) << c.what;
    Page().isModified = 1;  // Save is offered only for a change
    Save();
    EXPECT_EQ(Saved("Integration", "OpenButtons"), c.openSaved) << c.what;
    EXPECT_EQ(Saved("Integration", "NewButtons"), c.newSaved) << c.what;
    EXPECT_EQ(Saved("Integration", "SaveAsButtons"), c.saveAsSaved) << c.what;
  }
}

// Once the user changes a kind's boxes, the ticks are what is saved: the
// loaded form goes, bits no box stands for with it. A box ticked off and on
// again is no change.
TEST_F(DialogBoxesPageTest, AKindWhoseBoxesTheUserChangedIsSavedAsTicked) {
  Open(IniLines({"[Integration]", "OpenButtons=-1", "NewButtons=16", "SaveAsButtons=2"}));
  Toggle(IDC_CHK_WORKLIST);
  Toggle(IDC_CHK_WORKLIST);
  // Each kind has to be chosen before its boxes are clicked, because the boxes of the other kinds
  // are hidden.
  ChooseKind(IDC_RADIO_NEWDLG);
  Toggle(IDC_CHK_NEWNOW);
  ChooseKind(IDC_RADIO_SAVEASDLG);
  Toggle(IDC_CHK_SAVECOPY);
  Save();
  // The value stays -1 and does not become 127, though both stand for the same six ticks.
  EXPECT_EQ(Saved("Integration", "OpenButtons"), "-1");
  // The file had 16, which no box shows. Ticking NEWNOW makes the ticks count, so 4 is saved and
  // not 20.
  EXPECT_EQ(Saved("Integration", "NewButtons"), "4");
  // The loaded 2 ticks SAVENEW, and SAVECOPY adds 32.
  EXPECT_EQ(Saved("Integration", "SaveAsButtons"), "34");
}

TEST_F(DialogBoxesPageTest, OneKindsBoxesAreShownAtATimeAndSwitchingMarksNothing) {
  Open(RealisticSettings());
  EXPECT_TRUE(Ticked(IDC_RADIO_OPENDLG));
  for (const int id : kOpenBoxes) EXPECT_TRUE(Visible(id)) << id;
  for (const int id : kNewBoxes) EXPECT_FALSE(Visible(id)) << id;

  ChooseKind(IDC_RADIO_SAVEASDLG);
  for (const int id : kSaveAsBoxes) EXPECT_TRUE(Visible(id)) << id;
  for (const int id : kOpenBoxes) EXPECT_FALSE(Visible(id)) << id;
  ChooseKind(IDC_RADIO_NEWDLG);
  for (const int id : kNewBoxes) EXPECT_TRUE(Visible(id)) << id;
  for (const int id : kSaveAsBoxes) EXPECT_FALSE(Visible(id)) << id;
  // Choosing a kind only changes which boxes are in view. It is not a setting, so there is nothing
  // to save.
  EXPECT_EQ(Page().isModified, 0);
  EXPECT_FALSE(IsEnabled(ids::CM_FILESAVE));

  Toggle(IDC_CHK_NEWCOPY);
  EXPECT_EQ(Page().isModified, 1);
  EXPECT_TRUE(IsEnabled(ids::CM_FILESAVE));
  Save();
  // All the New boxes were ticked, which makes 111; clearing NEWCOPY takes away 8.
  EXPECT_EQ(Saved("Integration", "NewButtons"), "103");
  EXPECT_EQ(Page().isModified, 0);
}

// No tick at all would be a mask of 0, but a kind the user has cleared is saved as the sum of all
// its boxes. Here 8 less WORKLIST gives 127, and 6 less SAVENEW and SAVEVERSION gives 46. A 0 that
// was loaded and not touched stays 0.
TEST_F(DialogBoxesPageTest, AKindWithEveryBoxClearedIsStoredAsAllButtons) {
  Open(IniLines({"[Integration]", "OpenButtons=8", "SaveAsButtons=6"}));
  ChooseKind(IDC_RADIO_SAVEASDLG);
  Toggle(IDC_CHK_SAVENEW);
  Toggle(IDC_CHK_SAVEVERSION);
  ASSERT_TRUE(TickedOf(kSaveAsBoxes).empty());
  ChooseKind(IDC_RADIO_OPENDLG);
  Toggle(IDC_CHK_WORKLIST);
  Save();
  EXPECT_EQ(Saved("Integration", "OpenButtons"), "127");
  EXPECT_EQ(Saved("Integration", "SaveAsButtons"), "46");
}

TEST_F(DialogBoxesPageTest, TestDialogShowsTheTickedButtonsOfTheChosenKindAndChangesNothing) {
  Open(RealisticSettings());
  RecordTestDialogs();
  ChooseKind(IDC_RADIO_NEWDLG);
  // Clearing these four leaves TEMPLATE as the only ticked box of the kind.
  for (const int id : {IDC_CHK_NEWNOW, IDC_CHK_NEWLATER, IDC_CHK_NEWCOPY, IDC_CHK_NEWNONPRO}) Toggle(id);
  Page().isModified = 0;
  Click(Page().ChildWithId(IDC_TESTDIALOG));
  Toggle(IDC_CHK_TEMPLATE);
  Click(Page().ChildWithId(IDC_TESTDIALOG));
  ChooseKind(IDC_RADIO_OPENDLG);
  Toggle(IDC_CHK_DOCNUM);
  // Enter runs the default button, Test Dialog.
  QTest::keyClick(WidgetOf(Page().ChildWithId(IDC_CHK_WORKLIST)), Qt::Key_Return);
  // The first call shows TEMPLATE alone, 64. With that cleared too, the second asks for all
  // buttons, 111, just as a save would. The third is the Open kind without DOCNUM, 127 - 64 = 63.
  EXPECT_EQ(testDialogs, (std::vector<std::pair<int, int>>{{3, 64}, {3, 111}, {1, 63}}));
  EXPECT_EQ(Page().settings.newMask, 111) << "the settings wait for the save";
}

// The page is left on another kind with an unsaved change, so the load has to bring back the Open
// kind as well as replace the ticks.
TEST_F(DialogBoxesPageTest, OpeningAnotherFileShowsItsMasksInTheOpenKind) {
  Open(RealisticSettings());
  ChooseKind(IDC_RADIO_SAVEASDLG);
  Toggle(IDC_CHK_CURRENT);
  Open(IniLines({"[Integration]", "OpenButtons=16", "NewButtons=8", "SaveAsButtons=32"}));
  EXPECT_TRUE(Ticked(IDC_RADIO_OPENDLG));
  EXPECT_FALSE(Ticked(IDC_RADIO_SAVEASDLG));
  EXPECT_TRUE(Visible(IDC_CHK_RESULTS));
  EXPECT_EQ(TickedOf(kOpenBoxes), std::vector<int>{IDC_CHK_RESULTS});
  // The same bit stands for different boxes in different kinds: 8 is NEWCOPY here but WORKLIST
  // among the Open boxes.
  EXPECT_EQ(TickedOf(kNewBoxes), std::vector<int>{IDC_CHK_NEWCOPY});
  EXPECT_EQ(TickedOf(kSaveAsBoxes), std::vector<int>{IDC_CHK_SAVECOPY});
  // Ticks set by a load are not the user's changes, and the change made before it does not carry
  // over to the new file.
  EXPECT_EQ(Page().isModified, 0);
}

}  // namespace

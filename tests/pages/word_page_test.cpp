// The MS Word page through its controls and the program's own load and save:
// the words it stores, the path that only a header or footer may have, Browse,
// and the layout that follows the page's width.
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "page_fixture.h"
#include "pages/control_layout.h"
#include "pages/word_page.h"
#include "platform/controls/check_box.h"
#include "resources/ids.h"

namespace {

using namespace ids;
using namespace pages_test;

class WordPageTest : public PageTest {
 protected:
  // The file is opened before the page is shown, so a test that calls this meets the controls as
  // the load of that file left them, with no click or key in between.
  void OpenAndShow(const std::string& file) {
    Open(file);
    ShowPage(CM_PAGE_MSWORD);
  }
  // Looks the page up anew on each call, so a test that opens several files in turn holds no
  // pointer to an earlier page. The result is dereferenced unchecked: a page must exist first.
  vmWord6Dlg& Page() const { return *WordPageOf(Client()); }
  TWindow* Control(int id) const { return Page().ChildWithId(id); }
  bool Ticked(int id) const { return ControlOf<TCheckBox>(Page(), id)->GetCheck() == BF_CHECKED; }
  // The edit's state is the answer. Browse and the label are compared with it on each call, so
  // every test that asks also checks that the three are greyed and enabled together.
  bool PathEnabled() const {
    const bool edit = Control(IDC_EDIT_WORDFILE)->IsWindowEnabled();
    EXPECT_EQ(Control(IDC_BROWSE)->IsWindowEnabled(), edit);
    EXPECT_EQ(Control(IDC_LBL_WORDFILE)->IsWindowEnabled(), edit);
    return edit;
  }
};

TEST_F(WordPageTest, AFileWithoutTheKeysShowsTheDefaultsAndSavesTheWordsOfThePage) {
  OpenAndShow(IniLines({"[MS Word]"}));
  EXPECT_FALSE(Ticked(IDC_CHK_USEDOCTYPE));
  EXPECT_FALSE(Ticked(IDC_CHK_SAVENORMAL));
  EXPECT_TRUE(Ticked(IDC_RADIO_NEITHER));
  EXPECT_FALSE(PathEnabled());
  // No control has been touched yet, so the flag is set by hand: the save then meets a page marked
  // as changed whose boxes still stand as loaded.
  Page().isModified = 1;
  Save();
  // Boxes left alone keep the defaults the load gave them: nothing is added.
  EXPECT_EQ(Saved("MS Word", "UseDocType"), std::nullopt);
  EXPECT_EQ(Saved("MS Word", "SaveNormal"), std::nullopt);
  Click(Page().ChildWithId(IDC_CHK_USEDOCTYPE));
  Click(Page().ChildWithId(IDC_CHK_USEDOCTYPE));
  Click(Page().ChildWithId(IDC_CHK_SAVENORMAL));
  Save();
  EXPECT_EQ(Saved("MS Word", "UseDocType"), std::nullopt) << "ticked and cleared again is no change";
  EXPECT_EQ(Saved("MS Word", "SaveNormal"), "YES");
  // UseDocType was left cleared and SaveNormal ticked, so one click on each turns both round: YES
  // for the first, NO for the second.
  Click(Page().ChildWithId(IDC_CHK_USEDOCTYPE));
  Click(Page().ChildWithId(IDC_CHK_SAVENORMAL));
  Save();
  EXPECT_EQ(Saved("MS Word", "UseDocType"), "YES");
  EXPECT_EQ(Saved("MS Word", "SaveNormal"), "NO");
  Click(Page().ChildWithId(IDC_CHK_USEDOCTYPE));
  Save();
  EXPECT_EQ(Saved("MS Word", "UseDocType"), "FALSE") << "the page's own word for a cleared box";
  // Neither the radio buttons nor the path were touched, so even after four saves their keys are
  // still absent from the file.
  EXPECT_EQ(Saved("MS Word", "Header/Footer"), std::nullopt);
  EXPECT_EQ(Saved("MS Word", "Header/Footer-path"), std::nullopt);
}

// The file's word stays while its choice does: another choice is written
// in the page's word.
TEST_F(WordPageTest, TheChoiceOfHeaderOrFooterIsReadInAnyLetterCase) {
  // One round for each word in the file. With "both", which names no choice, Neither is ticked;
  // clicking Neither keeps "both" in the file, and choosing Footer then writes FOOTER.
  struct Case {
    const char* value;
    int ticked;
    int chosen;  // then chosen instead, and saved as ...
    const char* saved;
  } cases[] = {{"footer", IDC_RADIO_FOOTER, IDC_RADIO_HEADER, "HEADER"},
               {"Header", IDC_RADIO_HEADER, IDC_RADIO_NEITHER, "NEITHER"},
               {"HEADER", IDC_RADIO_HEADER, IDC_RADIO_FOOTER, "FOOTER"},
               {"both", IDC_RADIO_NEITHER, IDC_RADIO_FOOTER, "FOOTER"},
               {"", IDC_RADIO_NEITHER, IDC_RADIO_HEADER, "HEADER"}};
  for (const Case& c : cases) {
    OpenAndShow(IniLines({"[MS Word]", std::string("Header/Footer=") + c.value, "UseDocType=yes", "SaveNormal=Yes"}));
    // All three buttons are compared, not just the expected one, so a case also fails when a
    // second button is ticked.
    for (const int id : {IDC_RADIO_HEADER, IDC_RADIO_FOOTER, IDC_RADIO_NEITHER})
      EXPECT_EQ(Ticked(id), id == c.ticked) << c.value << " " << id;
    EXPECT_EQ(PathEnabled(), c.ticked != IDC_RADIO_NEITHER) << c.value;
    EXPECT_TRUE(Ticked(IDC_CHK_USEDOCTYPE));
    // Clicking the button that is already ticked marks the page as changed without changing the
    // choice. The save below must therefore leave "footer" in its small letters instead of writing
    // FOOTER.
    Click(Control(c.ticked));
    ASSERT_EQ(Page().isModified, 1);
    Save();
    EXPECT_EQ(Saved("MS Word", "Header/Footer"), c.value) << c.value;
    EXPECT_EQ(Saved("MS Word", "UseDocType"), "yes") << "a box left alone keeps the file's word";
    EXPECT_EQ(Saved("MS Word", "SaveNormal"), "Yes");
    Click(Control(c.chosen));
    Save();
    EXPECT_EQ(Saved("MS Word", "Header/Footer"), c.saved) << c.value;
  }
}

TEST_F(WordPageTest, NeitherGreysThePathOutAndKeepsIt) {
  OpenAndShow(RealisticSettings());
  EXPECT_EQ(Page().isModified, 0);
  Click(Control(IDC_RADIO_NEITHER));
  EXPECT_FALSE(PathEnabled());
  EXPECT_EQ(Page().isModified, 1);
  // Choosing Header after Neither brings back the path loaded from the file: greying the edit must
  // not clear it.
  Click(Control(IDC_RADIO_HEADER));
  EXPECT_TRUE(PathEnabled());
  EXPECT_EQ(Control(IDC_EDIT_WORDFILE)->GetText(), "C:\\WINWORD\\TEMPLATE\\FOOTER.DOC");
  // The page is saved with Neither chosen, so the path has to be kept while its edit is disabled.
  // UseDocType is ticked in these settings, which is why one click saves FALSE.
  Click(Control(IDC_RADIO_NEITHER));
  Click(Control(IDC_CHK_USEDOCTYPE));
  Save();
  EXPECT_EQ(Saved("MS Word", "Header/Footer"), "NEITHER");
  EXPECT_EQ(Saved("MS Word", "Header/Footer-path"), "C:\\WINWORD\\TEMPLATE\\FOOTER.DOC");
  EXPECT_EQ(Saved("MS Word", "UseDocType"), "FALSE");
}

TEST_F(WordPageTest, ThePathIsTypedUpToWhatThePageStores) {
  OpenAndShow(IniLines({"[MS Word]", "Header/Footer=HEADER"}));
  // Of the 200 letters typed the edit takes kPathLength. The check after the save names 177
  // outright, so a change of the constant shows up here.
  TypeInto(Control(IDC_EDIT_WORDFILE), std::string(200, 'p'));
  EXPECT_EQ(Control(IDC_EDIT_WORDFILE)->GetText(), std::string(vmWord6Dlg::kPathLength, 'p'));
  EXPECT_EQ(Page().isModified, 1);
  Save();
  EXPECT_EQ(Saved("MS Word", "Header/Footer-path"), std::string(177, 'p'));
}

TEST_F(WordPageTest, ALongerPathFromTheFileIsSavedAsLoadedUnlessTheUserEditsIt) {
  // The path has 3 + 220 + 4 = 227 characters, 50 more than the page stores.
  const std::string path = "C:\\" + std::string(220, 'L') + ".DOC";
  OpenAndShow(IniLines({"[MS Word]", "Header/Footer=FOOTER", "Header/Footer-path=" + path}));
  EXPECT_EQ(Control(IDC_EDIT_WORDFILE)->GetText(), path);
  EXPECT_EQ(Page().isModified, 0);
  // A click on another control marks the page as changed, so the save runs while the path itself
  // is unedited and must come out whole.
  Click(Control(IDC_CHK_SAVENORMAL));
  Save();
  EXPECT_EQ(Saved("MS Word", "Header/Footer-path"), path);
  // An edit of the path stores what the page stores.
  TypeInto(Control(IDC_EDIT_WORDFILE), "");
  QTest::keyClick(WidgetOf(Control(IDC_EDIT_WORDFILE)), Qt::Key_Backspace);
  Save();
  // One Backspace leaves 226 characters, still too many. What is saved is the first 177: "C:\" and
  // 174 times L.
  EXPECT_EQ(Saved("MS Word", "Header/Footer-path"), path.substr(0, 177));
}

TEST_F(WordPageTest, BrowseLooksForADocumentAndPutsItsPathIntoTheEdit) {
  OpenAndShow(RealisticSettings());
  script->CancelFileDialog();
  Click(Control(IDC_BROWSE));
  EXPECT_EQ(Page().isModified, 0);
  EXPECT_EQ(Control(IDC_EDIT_WORDFILE)->GetText(), "C:\\WINWORD\\TEMPLATE\\FOOTER.DOC");
  // Copied, since the Browse clicks further down make more calls, and these checks are about the
  // cancelled one.
  const TFileDialogCall call = script->FileDialogs().back();
  EXPECT_EQ(call.kind, TFileDialogKind::Open);
  EXPECT_EQ(call.owner, &Page());
  EXPECT_EQ(call.filter, "Word Files (*.DOC)|*.DOC|");
  EXPECT_EQ(call.title, "Find Document");
  // Masked, so only this flag is required and the page may pass others beside it.
  EXPECT_EQ(call.flags & OFN_FILEMUSTEXIST, unsigned(OFN_FILEMUSTEXIST));
  EXPECT_EQ(call.fileName, "");
  EXPECT_EQ(call.maxPath, vmWord6Dlg::kPathLength + 1) << "the dialog refuses, and says so, a longer path";
  // The slash and 177 letters make 178 characters, one more than the page stores. The answer must
  // then count for nothing, like a cancelled dialog.
  script->AnswerFileDialog("/" + std::string(vmWord6Dlg::kPathLength, 'w'));
  Click(Control(IDC_BROWSE));
  EXPECT_EQ(Control(IDC_EDIT_WORDFILE)->GetText(), "C:\\WINWORD\\TEMPLATE\\FOOTER.DOC") << "never cut into the edit";
  EXPECT_EQ(Page().isModified, 0);

  script->AnswerFileDialog("/templates/letter head.doc");
  // Enter runs Browse, the default button.
  QTest::keyClick(WidgetOf(Control(IDC_CHK_USEDOCTYPE)), Qt::Key_Return);
  EXPECT_EQ(script->FileDialogs().back().fileName, "") << "each Browse starts without a name";
  EXPECT_EQ(Control(IDC_EDIT_WORDFILE)->GetText(), "/templates/letter head.doc");
  EXPECT_EQ(Page().isModified, 1);
  Save();
  EXPECT_EQ(Saved("MS Word", "Header/Footer-path"), "/templates/letter head.doc");
}

TEST_F(WordPageTest, WideningThePageMovesBrowseAndWidensThePathAndItsGroup) {
  OpenAndShow(RealisticSettings());
  const TRect browse = ChildRect(*Control(IDC_BROWSE));
  const TRect edit = ChildRect(*Control(IDC_EDIT_WORDFILE));
  const TRect group = ChildRect(*Control(IDC_GRP_WORDHF));
  const TRect check = ChildRect(*Control(IDC_CHK_USEDOCTYPE));
  const TRect outer = Page().GetWindowRect();
  // SWP_NOMOVE has the two zeros ignored, so only the size changes. The rectangles above were
  // taken first, to compare with the layout afterwards.
  Page().SetWindowPos(nullptr, 0, 0, outer.Width() + 30, outer.Height(), SWP_NOMOVE);
  EXPECT_EQ(ChildRect(*Control(IDC_BROWSE)), TRect(browse).Offset(30, 0));
  // The left edge stays and the right one follows the page, so the gap to Browse, which moves by
  // the same 30, is kept. The extra parentheses stop the macro from splitting its arguments at the
  // commas in the braces.
  EXPECT_EQ(ChildRect(*Control(IDC_EDIT_WORDFILE)), (TRect{edit.left, edit.top, edit.right + 30, edit.bottom}));
  EXPECT_EQ(ChildRect(*Control(IDC_GRP_WORDHF)), (TRect{group.left, group.top, group.right + 30, group.bottom}));
  EXPECT_EQ(ChildRect(*Control(IDC_CHK_USEDOCTYPE)), check);
  // The width is again the first one plus 30, which the page already has, so this call changes the
  // height alone.
  Page().SetWindowPos(nullptr, 0, 0, outer.Width() + 30, outer.Height() + 50, SWP_NOMOVE);
  EXPECT_EQ(ChildRect(*Control(IDC_BROWSE)), TRect(browse).Offset(30, 0)) << "a height change moves nothing";
  EXPECT_EQ(ChildRect(*Control(IDC_GRP_WORDHF)).Height(), group.Height());
}

}  // namespace

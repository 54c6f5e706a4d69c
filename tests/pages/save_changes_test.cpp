// What a save writes, through the pages' controls and the program's own Save:
// one change on a page is one line of the file, whatever the other pages
// hold; another program's writes since the load survive the save; after a
// save, and after Save As, the pages stay as the user left them; Review
// Changes without an edit says so and offers no Save.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client_pages.h"
#include "page_fixture.h"
#include "pages/page_controls.h"
#include "platform/controls/list_box.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "shell/review_changes_dialog.h"

namespace {

using namespace ids;
using namespace pages_test;

// A file whose lines a careless save would change: keys missing (their
// defaults apply), words in other letter cases, yes/no words that are
// neither, a path longer than 255 characters, a template in its short form,
// a lower-case calling application with an odd value.
const std::string kLongPath = "C:\\" + std::string(300, 'P') + ".EXE";
const std::string kFile = IniLines({
    "; the accounts office",
    "[Integration]",
    "OpenButtons=-1",
    "TitleProfiled=%D\\%N-%V %M",
    "TitleNonProfiled=%P%F Non-Profiled",
    "AutoLoad=yes",
    "ODMNonProfiled=no",
    "OnOffMessage=TRUE",
    "",
    "[PWWIN 6.0]",
    "CompareRite=C:\\CMPRITE\\CMPRITE.EXE",
    "[PW Integration]",
    "DocCompare=" + kLongPath,
    "FileOpen=C:\\PW5\\VMOPEN.PWM",
    "FileClose=C:\\PW5\\VMCLOSE.PWM",
    "[MS Word]",
    "UseDocType=no",
    "Header/Footer-path=C:\\WINWORD\\FOOTER.DOC",
    "Header/Footer=footer",
    "[AppTable]",
    "WINWORD=WW,%FO,PROMPT",
    "NOTEPAD=NP,%FO,CALLER",
    "excel=XL,%FO,profile",
    "CALC=CA",
});

// The text with from replaced by to, once.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class SaveChangesTest : public PageTest {
 public:
  // Every page shown, so that every page's controls are what the save
  // stores.
  void ShowEveryPage() {
    for (const int command : {CM_PAGE_TITLE, CM_PAGE_GENERAL, CM_PAGE_APPTABLE, CM_PAGE_MSWORD, CM_PAGE_PW60,
                              CM_PAGE_PW5X, CM_PAGE_DIALOG})
      ShowPage(command);
  }
  TWindow* On(const TWindow& page, int id) const { return page.ChildWithId(id); }
  TListBox& ListOf(const TWindow& page, int id) const { return *ControlOf<TListBox>(page, id); }
  void SelectLine(const TWindow& page, int listId, const char* name) {
    TListBox& list = ListOf(page, listId);
    ClickLine(&list, list.FindExactString(name, -1));
  }
  std::string SelectedLine(const TWindow& page, int listId) {
    TListBox& list = ListOf(page, listId);
    return list.GetSelIndex() < 0 ? "" : list.GetString(list.GetSelIndex());
  }
};

// An edit made through a page's controls, and how it changes the file.
struct TPageEdit {
  const char* what;
  int page;
  std::function<void(SaveChangesTest&, TWindow&)> edit;
  std::vector<std::pair<std::string, std::string>> lines;  // each line as it was and as it is saved
};

TEST_F(SaveChangesTest, OneChangeOnAPageIsOneLineOfTheFile) {
  const std::vector<TPageEdit> edits = {
      {"a box of the Open dialog", CM_PAGE_DIALOG, [](auto&, TWindow& p) { Click(p.ChildWithId(IDC_CHK_WORKLIST)); },
       {{"OpenButtons=-1", "OpenButtons=119"}}},
      {"a box of the New dialog, whose key the file lacks", CM_PAGE_DIALOG,
       [](auto&, TWindow& p) {
         Click(p.ChildWithId(IDC_RADIO_NEWDLG));
         Click(p.ChildWithId(IDC_CHK_NEWNOW));
       },
       {{"OnOffMessage=TRUE\r\n", "OnOffMessage=TRUE\r\nNewButtons=107\r\n"}}},
      {"a field inserted into a template", CM_PAGE_TITLE,
       [](SaveChangesTest& t, TWindow& p) {
         t.SelectLine(p, IDC_LIST_FIELDS, "Application");
         Click(p.ChildWithId(IDC_INSERTFIELD));
       },
       {{"TitleProfiled=%D\\%N-%V %M", "TitleProfiled=%L@%D@\\%N@-%V@ %M@"}}},
      {"a yes/no option", CM_PAGE_GENERAL, [](auto&, TWindow& p) { Click(p.ChildWithId(IDC_CHK_NONPROFILED)); },
       {{"ODMNonProfiled=no", "ODMNonProfiled=YES"}}},
      {"a yes/no option the file lacks", CM_PAGE_GENERAL,
       [](auto&, TWindow& p) { Click(p.ChildWithId(IDC_CHK_HOMEDEFAULT)); },
       {{"OnOffMessage=TRUE\r\n", "OnOffMessage=TRUE\r\nDefaultHomeDS=YES\r\n"}}},
      {"the code of a lower-case calling application", CM_PAGE_APPTABLE,
       [](SaveChangesTest& t, TWindow& p) {
         t.SelectLine(p, IDC_LIST_APPS, "EXCEL");
         ReplaceText(p.ChildWithId(IDC_EDIT_APPCODE), "XX");
       },
       {{"excel=XL,%FO,profile", "excel=XX,%FO,PROFILE"}}},
      {"a calling application added", CM_PAGE_APPTABLE,
       [](auto&, TWindow& p) {
         NameDialogAnswers answers({"editor"});
         Click(p.ChildWithId(IDC_ADDAPP));
       },
       {{"excel=XL,%FO,profile\r\n", "excel=XL,%FO,profile\r\nEDITOR=,%FO,PROMPT\r\n"}}},
      {"a calling application removed", CM_PAGE_APPTABLE,
       [](SaveChangesTest& t, TWindow& p) {
         t.SelectLine(p, IDC_LIST_APPS, "NOTEPAD");
         Click(p.ChildWithId(IDC_REMOVEAPP));
       },
       {{"NOTEPAD=NP,%FO,CALLER\r\n", ""}}},
      {"the header or footer", CM_PAGE_MSWORD, [](auto&, TWindow& p) { Click(p.ChildWithId(IDC_RADIO_HEADER)); },
       {{"Header/Footer=footer", "Header/Footer=HEADER"}}},
      {"a box of MS Word whose key the file lacks", CM_PAGE_MSWORD,
       [](auto&, TWindow& p) { Click(p.ChildWithId(IDC_CHK_SAVENORMAL)); },
       {{"Header/Footer=footer\r\n", "Header/Footer=footer\r\nSaveNormal=YES\r\n"}}},
      {"the Penwright 6.0 program", CM_PAGE_PW60,
       [](auto&, TWindow& p) { ReplaceText(p.ChildWithId(IDC_EDIT_PW6COMPARERITE), "D:\\CR6.EXE"); },
       {{"CompareRite=C:\\CMPRITE\\CMPRITE.EXE", "CompareRite=D:\\CR6.EXE"}}},
      {"a macro file", CM_PAGE_PW5X,
       [](SaveChangesTest& t, TWindow& p) {
         t.SelectLine(p, IDC_LIST_EVENTS, "File Close");
         ReplaceText(p.ChildWithId(IDC_EDIT_MACROFILE), "C:\\PW5\\CLOSE2.PWM");
       },
       {{"FileClose=C:\\PW5\\VMCLOSE.PWM", "FileClose=C:\\PW5\\CLOSE2.PWM"}}},
      {"a macro file the file lacks", CM_PAGE_PW5X,
       [](SaveChangesTest& t, TWindow& p) {
         t.SelectLine(p, IDC_LIST_EVENTS, "File Find");
         ReplaceText(p.ChildWithId(IDC_EDIT_MACROFILE), "C:\\PW5\\FIND.PWM");
       },
       {{"FileClose=C:\\PW5\\VMCLOSE.PWM\r\n", "FileClose=C:\\PW5\\VMCLOSE.PWM\r\nFileFind=C:\\PW5\\FIND.PWM\r\n"}}},
      // Changes the file does not see.
      {"a box cleared and ticked again", CM_PAGE_DIALOG,
       [](auto&, TWindow& p) {
         Click(p.ChildWithId(IDC_CHK_FULLTEXT));
         Click(p.ChildWithId(IDC_CHK_FULLTEXT));
       },
       {}},
      {"the default templates put back over the same templates", CM_PAGE_TITLE,
       [](auto&, TWindow& p) { Click(p.ChildWithId(IDC_DEFAULTTITLES)); }, {}},
      {"a yes/no word that is neither, cleared as it showed", CM_PAGE_GENERAL,
       [](auto&, TWindow& p) {
         Click(p.ChildWithId(IDC_CHK_ONOFFMESSAGE));
         Click(p.ChildWithId(IDC_CHK_ONOFFMESSAGE));
       },
       {}},
      {"a header or footer chosen again", CM_PAGE_MSWORD,
       [](auto&, TWindow& p) {
         Click(p.ChildWithId(IDC_RADIO_NEITHER));
         Click(p.ChildWithId(IDC_RADIO_FOOTER));
       },
       {}},
  };
  for (const TPageEdit& e : edits) {
    SCOPED_TRACE(e.what);
    Open(kFile);
    ShowEveryPage();
    ShowPage(e.page);
    e.edit(*this, *Client().currentPage);
    EXPECT_EQ(app->AnyPageModified(), !e.lines.empty()) << "Save is offered exactly when it would write something";
    std::string expected = kFile;
    for (const auto& [was, is] : e.lines) expected = Replaced(expected, was, is);
    EXPECT_EQ(Save(), expected);
    EXPECT_FALSE(app->AnyPageModified());
  }
}

// Another program sets two settings after the load; the user clears one box
// and saves, answering the question about the outside change.
TEST_F(SaveChangesTest, AnotherProgramsWritesSinceTheLoadSurviveTheSave) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> theirs;  // their lines as they were and as they made them
    std::vector<std::string> named;                            // settings the question names
    std::vector<std::pair<std::string, std::string>> ours;    // the user's line as it was and as saved
  } cases[] = {
      {"settings on other pages",
       {{"CompareRite=C:\\CMPRITE\\CMPRITE.EXE", "CompareRite=E:\\THEIRS.EXE"},
        {"Header/Footer=footer", "Header/Footer=HEADER"}},
       {},
       {{"AutoLoad=yes", "AutoLoad=NO"}}},
      {"a setting of the same page, a key the file lacked and a calling application",
       {{"OnOffMessage=TRUE\r\n", "OnOffMessage=TRUE\r\nDefaultHomeDS=YES\r\n"}, {"CALC=CA", "CALC=THEIRS"}},
       {},
       {{"AutoLoad=yes", "AutoLoad=NO"}}},
      {"the same setting",
       {{"AutoLoad=yes", "AutoLoad=maybe"}, {"FileOpen=C:\\PW5\\VMOPEN.PWM", "FileOpen=D:\\THEIRS.PWM"}},
       {"[Integration] AutoLoad"},
       {{"AutoLoad=maybe", "AutoLoad=NO"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(kFile);
    ShowEveryPage();
    std::string theirs = kFile;
    for (const auto& [was, is] : c.theirs) theirs = Replaced(theirs, was, is);
    shell_test::WriteFile(SettingsPath(), theirs);
    ShowPage(CM_PAGE_GENERAL);
    Click(GeneralPageOf(Client())->ChildWithId(IDC_CHK_AUTOLOAD));

    const std::size_t boxes = script->MessageBoxes().size();
    script->AnswerMessageBox(IDYES);
    std::string expected = theirs;
    for (const auto& [was, is] : c.ours) expected = Replaced(expected, was, is);
    EXPECT_EQ(Save(), expected);
    ASSERT_EQ(script->MessageBoxes().size(), boxes + 1) << "the question about the outside change";
    const std::string question = script->MessageBoxes().back().text;
    EXPECT_EQ(question.find("both changed") != std::string::npos, !c.named.empty()) << question;
    for (const std::string& setting : c.named) EXPECT_NE(question.find(setting), std::string::npos) << question;
    EXPECT_EQ(question.find("CompareRite"), std::string::npos) << question;

    // The pages show what the file holds now, and a second save changes nothing.
    EXPECT_EQ(Penwright6PageOf(Client())->ChildWithId(IDC_EDIT_PW6COMPARERITE)->GetText(),
              *ValueIn(expected, "PWWIN 6.0", "CompareRite"));
    ShowPage(CM_PAGE_GENERAL);
    Click(GeneralPageOf(Client())->ChildWithId(IDC_CHK_AUTOLOAD));
    Click(GeneralPageOf(Client())->ChildWithId(IDC_CHK_AUTOLOAD));
    EXPECT_EQ(Save(), expected);
  }
}

TEST_F(SaveChangesTest, AfterASaveAndASaveAsThePagesStayAsTheUserLeftThem) {
  for (const bool saveAs : {false, true}) {
    SCOPED_TRACE(saveAs ? "Save As" : "Save");
    Open(kFile);
    ShowEveryPage();
    vmConfigDialogDlg& dialogs = *DialogBoxesPageOf(Client());
    Click(dialogs.ChildWithId(IDC_RADIO_SAVEASDLG));
    Click(dialogs.ChildWithId(IDC_CHK_SAVECOPY));
    ShowPage(CM_PAGE_APPTABLE);
    vmOpenActionDlg& apps = *AppTablePageOf(Client());
    SelectLine(apps, IDC_LIST_APPS, "NOTEPAD");
    Click(apps.ChildWithId(IDC_RADIO_OPENPROFILE));
    ShowPage(CM_PAGE_PW5X);
    vmPenwright5Dlg& macros = *Penwright5PageOf(Client());
    SelectLine(macros, IDC_LIST_EVENTS, "File Open");
    ReplaceText(macros.ChildWithId(IDC_EDIT_MACROFILE), "C:\\PW5\\OPEN2.PWM");
    if (saveAs) {
      script->AnswerFileDialog(dir.File("COPY.INI"));
      Choose(CM_FILESAVEAS);
      ASSERT_STREQ(app->GetConfiguration().fileName.Text(), dir.File("COPY.INI").c_str());
    } else {
      Save();
    }
    EXPECT_FALSE(app->AnyPageModified());
    EXPECT_EQ(Client().currentPage, &macros);
    EXPECT_TRUE(IsTicked(dialogs, IDC_RADIO_SAVEASDLG));
    EXPECT_TRUE(dialogs.ChildWithId(IDC_CHK_SAVECOPY)->IsWindowVisible());
    EXPECT_FALSE(dialogs.ChildWithId(IDC_CHK_WORKLIST)->IsWindowVisible());
    EXPECT_EQ(SelectedLine(apps, IDC_LIST_APPS), "NOTEPAD");
    EXPECT_TRUE(IsTicked(apps, IDC_RADIO_OPENPROFILE));
    EXPECT_EQ(SelectedLine(macros, IDC_LIST_EVENTS), "File Open");
    EXPECT_EQ(macros.ChildWithId(IDC_EDIT_MACROFILE)->GetText(), "C:\\PW5\\OPEN2.PWM");
    // And the next edit is saved from there.
    ReplaceText(macros.ChildWithId(IDC_EDIT_MACROFILE), "C:\\PW5\\OPEN3.PWM");
    Save();
    EXPECT_EQ(ValueIn(shell_test::ReadFile(app->GetConfiguration().fileName.Text()), "PW Integration", "FileOpen"),
              "C:\\PW5\\OPEN3.PWM");
  }
}

// Another program's change of a page the user left, kept by the save, shows
// on that page, which keeps what the user chose to look at.
TEST_F(SaveChangesTest, APageThatTakesAnotherProgramsChangeKeepsItsSelection) {
  Open(kFile);
  ShowEveryPage();
  Click(DialogBoxesPageOf(Client())->ChildWithId(IDC_RADIO_NEWDLG));
  SelectLine(*AppTablePageOf(Client()), IDC_LIST_APPS, "CALC");
  SelectLine(*Penwright5PageOf(Client()), IDC_LIST_EVENTS, "File Close");
  shell_test::WriteFile(SettingsPath(), Replaced(Replaced(Replaced(kFile, "CALC=CA", "CALC=THEIRS,%FE,CALLER"),
                                                          "OpenButtons=-1", "OpenButtons=8\r\nNewButtons=4"),
                                                 "FileClose=C:\\PW5\\VMCLOSE.PWM", "FileClose=D:\\THEIRS.PWM"));
  ShowPage(CM_PAGE_GENERAL);
  Click(GeneralPageOf(Client())->ChildWithId(IDC_CHK_AUTOLOAD));
  script->AnswerMessageBox(IDYES);
  Save();

  vmConfigDialogDlg& dialogs = *DialogBoxesPageOf(Client());
  EXPECT_TRUE(IsTicked(dialogs, IDC_RADIO_NEWDLG));
  EXPECT_TRUE(dialogs.ChildWithId(IDC_CHK_NEWNOW)->IsWindowVisible());
  EXPECT_TRUE(IsTicked(dialogs, IDC_CHK_NEWNOW));
  EXPECT_FALSE(IsTicked(dialogs, IDC_CHK_NEWCOPY));
  vmOpenActionDlg& apps = *AppTablePageOf(Client());
  EXPECT_EQ(SelectedLine(apps, IDC_LIST_APPS), "CALC");
  EXPECT_EQ(apps.ChildWithId(IDC_EDIT_APPCODE)->GetText(), "THEIRS");
  EXPECT_TRUE(IsTicked(apps, IDC_RADIO_OPENCALLER));
  vmPenwright5Dlg& macros = *Penwright5PageOf(Client());
  EXPECT_EQ(SelectedLine(macros, IDC_LIST_EVENTS), "File Close");
  EXPECT_EQ(macros.ChildWithId(IDC_EDIT_MACROFILE)->GetText(), "D:\\THEIRS.PWM");
  EXPECT_FALSE(app->AnyPageModified());
}

// The loader reads no entries from a table that begins with BOGUS, yet an
// entry added there is in the file and stays in the list, and can be changed
// and removed again.
TEST_F(SaveChangesTest, AnEntryAddedToATableTheLoaderDoesNotReadStaysInTheList) {
  const std::string file = IniLines({"[AppTable]", "bogus=1", "WORD=WD,%FO,CALLER", "[After]", "k=v"});
  Open(file);
  ShowPage(CM_PAGE_APPTABLE);
  vmOpenActionDlg& apps = *AppTablePageOf(Client());
  {
    NameDialogAnswers answers({"editor"});
    Click(apps.ChildWithId(IDC_ADDAPP));
  }
  EXPECT_EQ(Save(), Replaced(file, "WORD=WD,%FO,CALLER\r\n", "WORD=WD,%FO,CALLER\r\nEDITOR=,%FO,PROMPT\r\n"));
  TListBox& list = ListOf(apps, IDC_LIST_APPS);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetString(0), "EDITOR");
  EXPECT_EQ(SelectedLine(apps, IDC_LIST_APPS), "EDITOR");

  ReplaceText(apps.ChildWithId(IDC_EDIT_APPCODE), "ED");
  EXPECT_EQ(Save(), Replaced(file, "WORD=WD,%FO,CALLER\r\n", "WORD=WD,%FO,CALLER\r\nEDITOR=ED,%FO,PROMPT\r\n"));
  Click(apps.ChildWithId(IDC_REMOVEAPP));
  EXPECT_EQ(Save(), file);
}

TEST_F(SaveChangesTest, ReviewChangesWithoutAnEditSaysNoChangesAndOffersNoSave) {
  Open(kFile);
  ShowEveryPage();
  Click(DialogBoxesPageOf(Client())->ChildWithId(IDC_RADIO_NEWDLG));  // no edit
  std::string heading;
  bool saveEnabled = true, backFocused = false;
  shell_test::WhenModalOpens([&](QWidget& modal) {
    if (auto* dialog = dynamic_cast<vmReviewChangesDlg*>(TWidgetPeer::WindowOf(&modal))) {
      heading = dialog->Heading();
      saveEnabled = dialog->ChildWithId(IDOK)->IsWindowEnabled();
      backFocused = modal.focusWidget() == QtWidgetOf(dialog->ChildWithId(IDCANCEL));
    }
    // Enter goes to Back, which has the keyboard: nothing is saved.
    QTest::keyClick(modal.focusWidget() ? modal.focusWidget() : &modal, Qt::Key_Return);
  });
  Choose(CM_FILEREVIEW);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window stayed open";
  EXPECT_EQ(heading, HostText(4016) + "\n" + SettingsPath());
  EXPECT_FALSE(saveEnabled);
  EXPECT_TRUE(backFocused);
  EXPECT_EQ(SavedFile(), kFile);
}

}  // namespace

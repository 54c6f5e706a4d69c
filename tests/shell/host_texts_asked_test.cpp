// The host texts the program asks for while it is worked through, every page
// shown, every menu opened, every dialog and message brought up: the
// stand-in host has each, within the room its caller gives, and each is a
// number the program names in one of its places, for one meaning.
#include <sys/stat.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/host_binding.h"
#include "host/host_fields.h"
#include "host/host_text_numbers.h"
#include "host/text_key_table.h"
#include "platform/base/menu.h"
#include "pages/path_warning.h"
#include "platform/controls/edit.h"
#include "platform/frame/decorated_frame.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "settings/settings_keys.h"
#include "shell/page_table.h"
#include "shell_fixture.h"
#include "support/gui_environment.h"

namespace {

using namespace shell_test;

// Where the program names a host text number, and as what.
struct TNamedText {
  // The table or list that names the number. Together with meaning it decides whether two entries
  // for one number agree.
  std::string place;
  std::string meaning;
};

// A hook on the host binding records the requests from before the program starts until the walk is
// over, and NamedTexts collects the numbers the program's tables name. The test then holds the two
// against each other.
class HostTextsAskedTest : public ShellTest {
 protected:
  void SetUp() override {
    // Before the program starts: its start asks for the menus' texts.
    vmHostBinding::SetTextRequestHook([this](std::uint16_t number, std::size_t capacity) {
      // The first request for a number stores its room; later ones can only lower it. Asked for
      // with 80 and then with 32, a number ends up at 32, the tightest room its text has to fit.
      const auto [at, fresh] = asked.try_emplace(number, capacity);
      if (!fresh) at->second = std::min(at->second, capacity);
    });
    ShellTest::SetUp();
  }
  void TearDown() override {
    // The hook is static and holds this, so it has to be gone before the fixture is destroyed. It
    // is cleared here as well as in the test, which may end early.
    vmHostBinding::SetTextRequestHook({});
    ShellTest::TearDown();
  }

  // A setting changed as the user changes it: a click on a check box (two
  // when the first only gives it back the value it has in the file).
  void ChangeAPage() {
    Choose(ids::CM_PAGE_GENERAL);
    QWidget* box = QtWidgetOf(GeneralPageOf(Client())->ChildWithId(ids::IDC_CHK_AUTOLOAD));
    ASSERT_NE(box, nullptr);
    // The second click happens only if the first left no page modified, so a change pending from
    // an earlier step is not simply toggled away.
    for (int click = 0; click < 2 && (click == 0 || !app->AnyPageModified()); ++click) {
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      // The click has to be worked off before AnyPageModified can be asked.
      ProcessPendingEvents();
    }
    ASSERT_TRUE(app->AnyPageModified());
  }
  // Runs step, closing with Escape the modal window it opens, after typing
  // each of the texts into it.
  static void EscapingTheModal(const std::function<void()>& step, std::vector<const char*> typed = {}) {
    // Without this flag a step that opened no window would pass unnoticed.
    bool opened = false;
    // Registered before the step runs, because the step does not return until the modal window is
    // closed. The captured references stay valid for the same reason.
    WhenModalOpens([&](QWidget& modal) {
      opened = true;
      for (const char* text : typed) {
        // Selects what is in the field, so each text replaces the one before instead of being
        // added to it.
        QTest::keyClick(modal.focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(modal.focusWidget(), text);
      }
      // With nothing focused, the key goes to the window itself.
      QTest::keyClick(modal.focusWidget() ? modal.focusWidget() : &modal, Qt::Key_Escape);
    });
    step();
    EXPECT_TRUE(opened) << "no modal window opened";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the modal window stayed open";
  }
  // Every menu of the bar opened, and each of its items highlighted.
  void OpenEveryMenu() {
    auto& frame = static_cast<TDecoratedFrame&>(Frame());
    const TMenu bar(frame.GetMenu());
    for (int pos = 0; pos < bar.GetMenuItemCount(); ++pos) {
      const TMenu popup(bar.GetSubMenu(pos));
      // What Windows sends before a popup appears, with its position in the bar in the low word.
      // Sending it directly runs the program's handling without a menu loop that would block the
      // test.
      frame.SendMessage(WM_INITMENUPOPUP, WPARAM(popup.GetHandle()), LPARAM(MAKELONG(pos, 0)));
      // Separators and submenus have no command id above 0 and are passed over.
      for (int item = 0; item < popup.GetMenuItemCount(); ++item)
        if (const int command = popup.GetMenuItemID(item); command > 0)
          frame.SendMessage(WM_MENUSELECT, MAKELONG(command, 0), reinterpret_cast<LPARAM>(popup.GetHandle()));
    }
    ProcessPendingEvents();
  }

  // Each number the program names, with the places that name it.
  std::multimap<std::uint16_t, TNamedText> NamedTexts() const {
    // A multimap, because a number named in several places has to keep all its entries for the
    // check of one meaning.
    std::multimap<std::uint16_t, TNamedText> named;
    // A key with the number 0 has no host text and is left out.
    for (const vmTextKey& key : TextKeyTable)
      if (key.number != 0) named.insert({key.number, {"the host's text keys", key.key}});
    for (const vmProgramTextKey& key : ProgramTextKeyTable) named.insert({key.number, {"the program's text keys", key.key}});
    for (const vmHostTextRow& row : kHostTextRows)
      named.insert({row.number, {"the host texts asked by number", std::to_string(int(row.text))}});
    for (const vmPageRow& page : PageRows())
      named.insert({page.captionText, {"the tool box's captions", std::string(PageName(page.group))}});
    // The events' names are numbered in a row from kFirstEventText, in the order of the keys.
    for (std::size_t k = 0; k < vm_keys::kMacroEventKeys.size(); ++k)
      named.insert({std::uint16_t(vm_keys::kFirstEventText + int(k)), {"the macro events' names", vm_keys::kMacroEventKeys[k]}});
    // The field list: its pairs, then its end marker.
    const std::size_t fields = HostFields(app->HostBinding()).size();
    // Runs one past the last field, since the end marker has a description of its own.
    for (std::size_t k = 0; k <= fields; ++k) {
      // Descriptions and codes alternate. With three fields the descriptions are at offsets 0, 2
      // and 4, the codes at 1, 3 and 5, and the end marker at 6.
      named.insert({std::uint16_t(kFirstFieldText + 2 * int(k)), {"the title fields", "description " + std::to_string(k)}});
      if (k < fields) {
        named.insert({std::uint16_t(kFirstFieldText + 2 * int(k) + 1), {"the title fields", "code " + std::to_string(k)}});
        // The samples are a separate run with one number for each field, and the end marker has
        // none.
        named.insert({std::uint16_t(kFirstFieldSample + int(k)), {"the title fields' samples", std::to_string(k)}});
      }
    }
    return named;
  }

  std::map<std::uint16_t, std::size_t> asked;  // each number with the least room it was asked with
};

TEST_F(HostTextsAskedTest, EveryTextTheProgramAsksForIsTheHostsAndNamedForOneMeaning) {
  const std::string missingFields = dir.File("FIELDS.INI");
  // The overlong title is there to bring up the load warnings when a later step loads this file.
  WriteFile(missingFields, std::string("[Integration]\r\nTitleProfiled=") + std::string(300, 'x') + "\r\n");
  const std::string notOurs = dir.File("php.ini");
  WriteFile(notOurs, "[PHP]\nengine=On\n");
  // The steps share one program and its files and run in this order; several depend on what the
  // one before left behind. A failed ASSERT inside a step ends only that step.
  const struct {
    const char* what;
    std::function<void()> step;
  } walk[] = {
      {"every page shown", [&] {
         for (const vmPageRow& page : PageRows()) Choose(page.command);
       }},
      {"every menu opened", [&] { OpenEveryMenu(); }},
      {"the sign beside a path that is not on this machine, and its tip", [&] {
         Choose(ids::CM_PAGE_PW60);
         auto* edit = dynamic_cast<TEdit*>(Penwright6PageOf(Client())->ChildWithId(ids::IDC_EDIT_PW6COMPARERITE));
         ASSERT_NE(edit, nullptr);
         edit->SetText("/no/such/compare.exe");
         ProcessPendingEvents();
         // Counting the signs that are shown also proves that the other paths on the page bring up
         // none.
         int signs = 0;
         for (TWindow* c = Penwright6PageOf(Client())->GetFirstChild(); c; c = c->Next())
           if (auto* sign = dynamic_cast<vmPathWarning*>(c); sign && sign->IsShown()) {
             ++signs;
             EXPECT_NE(sign->GetTooltipText(ids::IDS_PATH_MISSING), "");
           }
         EXPECT_EQ(signs, 1);
         // Takes the edit back: the next step ends by asserting that no page is modified.
         edit->SetText("");
       }},
      {"every menu opened after a change, and after it was undone", [&] {
         ChangeAPage();
         OpenEveryMenu();
         Choose(ids::CM_EDITUNDO);
         OpenEveryMenu();
         ASSERT_FALSE(app->AnyPageModified());
       }},
      {"Find Setting: no setting, one and several found", [&] {
         // The three texts are typed one after another into the same window: no match, one match,
         // several.
         EscapingTheModal([&] { Choose(ids::CM_EDITFIND); }, {"zzzzzz", "AutoLoad", "a"});
       }},
      {"the About box", [&] { EscapingTheModal([&] { Choose(ids::CM_HELPABOUT); }); }},
      {"the Calling Application dialog", [&] {
         Choose(ids::CM_PAGE_APPTABLE);
         EscapingTheModal([&] { AppTablePageOf(Client())->SendMessage(WM_COMMAND, ids::IDC_ADDAPP, 0); });
       }},
      {"Review Changes with nothing to save", [&] { EscapingTheModal([&] { Choose(ids::CM_FILEREVIEW); }); }},
      {"Revert to Saved, asked and declined", [&] {
         ChangeAPage();
         // Declined, so the change stays pending for the next step.
         script->AnswerMessageBox(IDNO);
         Choose(ids::CM_FILEREVERT);
       }},
      {"Review Changes after another program's write", [&] {
         // The change from the declined revert is still there, so the first click may cancel it;
         // ChangeAPage then clicks again.
         ChangeAPage();
         WriteFile(SettingsPath(), std::string(kSettings) + "[Elsewhere]\r\nKey=theirs\r\n");
         EscapingTheModal([&] { Choose(ids::CM_FILEREVIEW); });
       }},
      {"a save over another program's write", [&] {
         // Answers the question that the write of the step before gives rise to.
         script->AnswerMessageBox(IDYES);
         app->SaveSettings();
       }},
      {"Review Changes of a save that would fail, and the save", [&] {
         ChangeAPage();
         // Read-only, so that the review has a failure to tell of and the save one to report.
         ASSERT_EQ(::chmod(SettingsPath().c_str(), 0444), 0);
         EscapingTheModal([&] { Choose(ids::CM_FILEREVIEW); });
         app->SaveSettings();
         // Writable again for the steps that follow.
         ASSERT_EQ(::chmod(SettingsPath().c_str(), 0644), 0);
       }},
      {"a save whose backup fails", [&] {
         // A file just loaded gets its backup on the first save, and the folder made below under
         // the backup's name stands in its way.
         app->LoadSettings(dir.File("COPY.INI").c_str());
         std::filesystem::create_directory(dir.File("COPY.BAK"));
         ChangeAPage();
         app->SaveSettings();
       }},
      {"Open: the question to save first, then the Open dialog", [&] {
         ChangeAPage();
         // No to saving first, so that the command goes on to the Open dialog.
         script->AnswerMessageBox(IDNO);
         Choose(ids::CM_FILEOPEN);
       }},
      {"a file with load warnings, and one with none of the editor's sections", [&] {
         app->LoadSettings(missingFields.c_str());
         app->LoadSettings(notOurs.c_str());
       }},
      {"a save before any file is open, then a start on a file that is not there yet", [&] {
         // The old program is taken down completely before its file is removed and a new one is
         // made.
         app.reset();
         ProcessPendingEvents();
         std::filesystem::remove(SettingsPath());
         app = std::make_unique<TestApp>();
         // StartInstance has not run yet, so there is no file to save to.
         EXPECT_FALSE(app->SaveSettings());
         ASSERT_TRUE(app->StartInstance());
         ProcessPendingEvents();
       }},
  };
  WriteFile(dir.File("COPY.INI"), kSettings);
  for (const auto& step : walk) {
    SCOPED_TRACE(step.what);
    step.step();
  }
  EXPECT_FALSE(script->MessageBoxes().empty());
  // Removed before the checks, whose own GetString calls would otherwise be reported as requests
  // while the map is being walked.
  vmHostBinding::SetTextRequestHook({});

  const std::multimap<std::uint16_t, TNamedText> named = NamedTexts();
  for (const auto& [number, capacity] : asked) {
    SCOPED_TRACE(number);
    // Zeroed, and one byte shorter to the host than it is, so the text always ends in a zero for
    // strlen.
    std::array<char, vmHostBinding::kHostBufferSize> text{};
    EXPECT_EQ(app->HostBinding().GetString(number, text.data(), text.size() - 1), kHostTextDelivered)
        << "the stand-in host has no text " << number;
    EXPECT_NE(text[0], '\0');
    EXPECT_LE(std::strlen(text.data()), capacity) << text.data() << ": longer than its caller's room";
    EXPECT_TRUE(named.contains(number)) << number << " is asked for by a number the program names nowhere";
  }
  // The host's own table of text keys names a tool box caption too, as an
  // icon's (DP_ICON_...): one meaning in two places.
  const auto oneMeaning = [](const TNamedText& a, const TNamedText& b) {
    // Tests one order only; it is called both ways round because either entry may come first.
    const auto captionAndKey = [](const TNamedText& x, const TNamedText& y) {
      return x.place == "the tool box's captions" && y.place == "the host's text keys" && y.meaning.starts_with("DP_ICON_");
    };
    return (a.place == b.place && a.meaning == b.meaning) || captionAndKey(a, b) || captionAndKey(b, a);
  };
  // upper_bound leaps to the next number, so each number is looked at once however many entries it
  // has.
  for (auto at = named.begin(); at != named.end(); at = named.upper_bound(at->first)) {
    const auto [first, last] = named.equal_range(at->first);
    // The later entries are each compared with the first one, not with one another.
    for (auto other = std::next(first); other != last; ++other)
      if (!oneMeaning(first->second, other->second)) {
        ADD_FAILURE() << "host text " << at->first << " stands for " << first->second.meaning << " ("
                      << first->second.place << ") and for " << other->second.meaning << " (" << other->second.place << ")";
      }
  }
}

}  // namespace

// Every letter a user can press with Alt on a page leads to one control:
// the "&" letters of the controls shown together on a page differ, and
// every item of the Configure menu carries a letter of its own. The texts
// are the stand-in host's, as the program shows them.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/base/menu.h"
#include "platform/controls/radio_button.h"
#include "platform/frame/frame_window.h"
#include "resources/ids.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

// The letter a text marks with "&", upper-cased; 0 for none.
char MarkedLetter(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return char(std::toupper(static_cast<unsigned char>(text[i + 1])));
    ++i;
  }
  return 0;
}

// The controls of page that show a letter now, by letter.
std::map<char, std::vector<std::string>> LettersShown(const TWindow& page) {
  std::map<char, std::vector<std::string>> letters;
  for (TWindow* c = page.GetFirstChild(); c; c = c->Next()) {
    const std::string& cls = c->GetClassName();
    const bool labelled = cls == "button" || (cls == "static" && !(c->GetStyle() & SS_NOPREFIX));
    if (!labelled || !c->IsWindowVisible()) continue;
    if (const char letter = MarkedLetter(c->GetText())) letters[letter].push_back(c->GetText());
  }
  return letters;
}

void ExpectEachLetterOnce(const TWindow& page, const std::string& where) {
  for (const auto& [letter, texts] : LettersShown(page)) {
    std::string all;
    for (const std::string& text : texts) all.append(" \"").append(text).append("\"");
    EXPECT_EQ(texts.size(), 1u) << where << ": Alt+" << letter << " is shared by" << all;
  }
}

class MnemonicsTest : public ShellTest {};

TEST_F(MnemonicsTest, EachPageShowsEveryLetterOnOneControlOnly) {
  for (TWindow* page = Client().GetFirstChild(); page; page = page->Next()) {
    const std::string name = page->GetText();
    ExpectEachLetterOnce(*page, name);
    // The Dialog Boxes page shows another set of operations for each dialog.
    for (int dialog : {ids::IDC_RADIO_NEWDLG, ids::IDC_RADIO_SAVEASDLG, ids::IDC_RADIO_OPENDLG}) {
      auto* radio = dynamic_cast<TRadioButton*>(page->ChildWithId(dialog));
      if (!radio || page != DialogBoxesPageOf(Client())) continue;
      radio->ClickedByUser();
      ExpectEachLetterOnce(*page, name + " with " + radio->GetText());
    }
  }
}

TEST_F(MnemonicsTest, EveryConfigureMenuItemHasALetterOfItsOwn) {
  const TMenu bar(static_cast<TFrameWindow&>(Frame()).GetMenu());
  const TMenu configure(bar.GetSubMenu(2));
  std::map<char, std::string> seen;
  for (int pos = 0; pos < configure.GetMenuItemCount(); ++pos) {
    if (configure.GetMenuItemID(pos) <= 0) continue;  // separator
    char text[128] = "";
    configure.GetMenuString(UINT(pos), text, int(sizeof text), MF_BYPOSITION);
    SCOPED_TRACE(text);
    const char letter = MarkedLetter(text);
    EXPECT_NE(letter, 0) << "no mnemonic";
    if (!letter) continue;
    EXPECT_TRUE(seen.emplace(letter, text).second) << "Alt+" << letter << " is also " << seen[letter];
  }
}

}  // namespace

// The template syntax as the page reads templates into its boxes and writes
// them back, against the stand-in host's field list.
#include <gtest/gtest.h>

#include "title/code_edit_box.h"
#include "title/editor_code.h"
#include "title_fixture.h"

namespace title_test {
namespace {

std::string Composed(const vmConfigTitleDlg& page, const vmCodeEditBox& box) {
  vmEditorItemList items;
  box.CollectItems(items);
  return page.ComposeTemplate(items).Text();
}

TEST_F(TitlePageTest, TemplatesReadIntoRowsAndRowsWriteBackBothWays) {
  Load("", "");
  struct Case {
    const char* stored;
    const char* row;
    const char* composed;
  } const cases[] = {
      // The syntax itself is tabled in the settings tests; these go through
      // the boxes' items and back.
      {"50%%", "50%", "50%%"},
      {"%D%N", "{%D}||{%N}", "%D@%N@"},
      {"ab%Qcd", "ab|Qcd", "abQcd"},
      {"[[a]]^^b@@", "[a]^b@", "[[a]]^^b@@"},
      {"%D@\\%N@-%V@ %M@", "{%D}|\\|{%N}|-|{%V}| |{%M}", "%D@\\%N@-%V@ %M@"},
      {"", "", ""},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Profiled().ClearItems();
    page->ParseTemplate(Profiled(), c.stored);
    EXPECT_EQ(Describe(Profiled()), c.row);
    const std::string composed = Composed(*page, Profiled());
    EXPECT_EQ(composed, c.composed);

    Profiled().ClearItems();
    page->ParseTemplate(Profiled(), composed.c_str());
    EXPECT_EQ(Composed(*page, Profiled()), c.composed) << "what the page writes reads back the same";
  }
}

TEST_F(TitlePageTest, TheDefaultTemplatesReadIntoTheRowsTheUserSees) {
  Load("%D\\%N-%V %M", "%P%F Non-Profiled");
  EXPECT_EQ(Describe(Profiled()), "{%D}|\\|{%N}|-|{%V}| |{%M}");
  EXPECT_EQ(Describe(NonProfiled()), "{%P}||{%F}| Non-Profiled");
  EXPECT_STREQ(Code(Profiled(), 0)->GetText(), "Library");
  EXPECT_STREQ(Code(NonProfiled(), 2)->GetText(), "File Name");
}

}  // namespace
}  // namespace title_test

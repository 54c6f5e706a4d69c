// The previews under the template boxes: the title each template gives a
// sample document, from the template as it will be stored, following the
// user's edits at the next idle time.
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "platform/controls/static.h"
#include "support/screenshot.h"
#include "title/code_edit_box.h"
#include "title/editor_string.h"
#include "title_fixture.h"

namespace title_test {
namespace {

class TitlePreviewTest : public TitlePageTest {
 protected:
  // What each preview shows once the program has been idle.
  std::string Profiled() {
    client->IdleAction(0);
    return Shown(*page->profiledPreview);
  }
  std::string NonProfiled() {
    client->IdleAction(0);
    return Shown(*page->nonProfiledPreview);
  }
  static std::string Shown(const TStatic& preview) {
    const std::string text = preview.GetText();
    const std::string label = "Shows as: ";
    EXPECT_EQ(text.rfind(label, 0), 0u) << text;
    return text.substr(std::min(label.size(), text.size()));
  }
};

TEST_F(TitlePreviewTest, EachTemplateShowsTheTitleOfASampleDocument) {
  const struct {
    const char* stored;
    const char* title;
  } cases[] = {
      {vmConfigTitleDlg::kDefaultProfiled, "ACCOUNTS\\104233-2 Lease agreement"},
      {vmConfigTitleDlg::kDefaultNonProfiled, "C:\\DOCS\\LEASE.DOC Non-Profiled"},
      {"%D@\\%N@", "ACCOUNTS\\104233"},
      {"%L %A %T %Y %C %R", "EDITOR JSMITH MJONES MEMO ACME 0042"},
      {"50%% & more", "50% & more"},
  };
  for (const auto& c : cases) {
    Load(c.stored, c.stored);
    EXPECT_EQ(Profiled(), c.title) << c.stored;
    EXPECT_EQ(NonProfiled(), c.title) << c.stored;
  }
}

TEST_F(TitlePreviewTest, ThePreviewFollowsTypingDeletingAndDefault) {
  Load("%D\\%N", "%F");
  EXPECT_EQ(Profiled(), "ACCOUNTS\\104233");
  PutCaret(*Piece(TitlePageTest::Profiled(), 1), 1);
  Type("-x-");
  EXPECT_EQ(Profiled(), "ACCOUNTS\\-x-104233");
  SaveScreenshot(*client, "title_preview_while_editing");
  Press(Qt::Key_Delete);  // the code after the caret goes as a whole
  EXPECT_EQ(Profiled(), "ACCOUNTS\\-x-");
  EXPECT_EQ(NonProfiled(), "LEASE.DOC") << "the other box is left as it was";
  page->RestoreDefaults();
  EXPECT_EQ(Profiled(), "ACCOUNTS\\104233-2 Lease agreement");
  EXPECT_EQ(NonProfiled(), "C:\\DOCS\\LEASE.DOC Non-Profiled");
}

TEST_F(TitlePreviewTest, NoFieldsShowTheTemplateAsWrittenAndAFieldWithoutASampleItsName) {
  host.binding.OverrideText(3500, "", 0);
  Load("%D\\%N", "%P%F Non-Profiled");
  EXPECT_EQ(Profiled(), "%D\\%N");
  EXPECT_EQ(NonProfiled(), "%P%F Non-Profiled");

  // The list, and the samples with it, are read again once the host has
  // fields; the first one's sample (Library's) is missing.
  host.binding.ClearTextOverrides();
  host.binding.OverrideText(4100, "", 0);
  Load("%D\\%N", "%P%F Non-Profiled");
  EXPECT_EQ(Profiled(), "Library\\104233");
}

}  // namespace
}  // namespace title_test

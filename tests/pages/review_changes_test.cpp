// Review Changes through the program: the lines it lists are the ones the
// following save changes, and its window by the File menu's command, with
// Save and Back.
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QTest>
#include <QWidget>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client_pages.h"
#include "page_fixture.h"
#include "pages/control_layout.h"
#include "platform/controls/list_box.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/memory_dc.h"
#include "platform/gdi/system_metrics.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gadgets/gadget_window.h"
#include "platform/gadgets/message_bar.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "common/unified_diff.h"
#include "shell/review_changes_dialog.h"
#include "support/gui_environment.h"
#include "support/screenshot.h"

namespace {

using namespace ids;
using namespace pages_test;

// What the window showed while it was open.
struct TShownReview {
  std::string heading;
  // The list's strings as displayed, each change with its leading sign.
  std::vector<std::string> lines;
  bool linesEnabled = false;
  bool saveEnabled = false;
  // Stays 0 when the window that opened was not the review.
  int defaultId = 0;
  std::string note;  // empty while hidden
};

// A common form for lines of a review and lines of a plain diff, so the two can be compared with
// ==. It owns its text and does not depend on the hunks it was taken from.
struct TReviewLineText {
  vmDiffOp op;
  std::string text;
  friend bool operator==(const TReviewLineText&, const TReviewLineText&) = default;
};

// Tests the review at two levels: the data that ReviewSave computes for the document, and the
// window that presents it, read and closed while its modal loop runs.
class ReviewChangesTest : public PageTest {
 protected:
  // Edits on three pages through their controls.
  void EditPages() {
    ShowPage(CM_PAGE_GENERAL);
    // A click toggles the box, so the result depends on the file opened before: AutoLoad=YES
    // becomes NO.
    Click(GeneralPageOf(Client())->ChildWithId(IDC_CHK_AUTOLOAD));
    ShowPage(CM_PAGE_PW60);
    ReplaceText(Penwright6PageOf(Client())->ChildWithId(IDC_EDIT_PW6COMPARERITE), "/opt/cmprite/cmprite");
    ShowPage(CM_PAGE_MSWORD);
    Click(WordPageOf(Client())->ChildWithId(IDC_RADIO_HEADER));
    // Confirms that the controls took the input. A fatal failure here leaves this method, but the
    // calling test goes on.
    ASSERT_TRUE(app->AnyPageModified());
  }

  // Opens Review Changes with the command, notes what it shows, saves a
  // picture of it when name is given, and leaves it with key.
  // look, when given, sees the window while it is open.
  TShownReview ChooseReview(Qt::Key key, const char* name = nullptr,
                            const std::function<void(vmReviewChangesDlg&, QWidget&)>& look = {}) {
    TShownReview shown;
    bool opened = false;
    // Registered before the command is chosen, because Choose does not return until the window has
    // closed. The callback runs within that call, which keeps its references to shown, opened,
    // look and name valid.
    shell_test::WhenModalOpens([&](QWidget& modal) {
      opened = true;
      // For any other window the fields keep their defaults, but the key below is sent all the
      // same so that the window can close.
      if (auto* dialog = dynamic_cast<vmReviewChangesDlg*>(TWidgetPeer::WindowOf(&modal))) {
        shown.heading = dialog->Heading();
        auto* list = dynamic_cast<TListBox*>(dialog->ChildWithId(IDC_REVIEW_LINES));
        for (int i = 0; list && i < list->GetCount(); ++i) shown.lines.push_back(list->GetString(i));
        shown.linesEnabled = list && list->IsWindowEnabled();
        shown.saveEnabled = dialog->ChildWithId(IDOK) && dialog->ChildWithId(IDOK)->IsWindowEnabled();
        shown.defaultId = dialog->GetDefaultId();
        if (TWindow* note = dialog->ChildWithId(IDC_REVIEW_NOTE); note && note->IsWindowVisible())
          shown.note = note->GetText();
        // Called before the picture is taken and before the key, so changes made by look are
        // visible in the picture and the window is still open.
        if (look) look(*dialog, modal);
        if (name) SaveScreenshot(*dialog, name);
      }
      // Sent to the widget with the focus, where a real key press would arrive, or to the window
      // itself when nothing in it has the focus.
      QTest::keyClick(modal.focusWidget() ? modal.focusWidget() : &modal, key);
    });
    Choose(CM_FILEREVIEW);
    EXPECT_TRUE(opened) << "no window opened";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window stayed open";
    return shown;
  }

  // Puts the lines of all hunks in one sequence. Hunk borders and positions are dropped, so
  // comparing two results checks the order, kind and text of lines but not how they are grouped.
  static std::vector<TReviewLineText> LinesOf(const std::vector<vmReviewHunk>& hunks) {
    std::vector<TReviewLineText> lines;
    for (const vmReviewHunk& hunk : hunks)
      for (const vmReviewLine& line : hunk.lines) lines.push_back({line.op, line.text});
    return lines;
  }

  static std::vector<TReviewLineText> LinesOf(const std::vector<vmDiffHunk>& hunks) {
    std::vector<TReviewLineText> lines;
    for (const vmDiffHunk& hunk : hunks)
      for (const vmDiffLine& line : hunk.lines) {
        std::string_view text = line.line;
        // Diff lines may carry their line end and review lines are compared without one, so two
        // characters go for CR LF and one for LF. A last line without an end is left whole.
        if (text.ends_with('\n')) text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
        lines.push_back({line.op, std::string(text)});
      }
    return lines;
  }
};

TEST_F(ReviewChangesTest, ListsExactlyTheLinesTheFollowingSaveChanges) {
  const struct {
    const char* what;
    std::string file;
  } files[] = {
      {"the realistic file", RealisticSettings()},
      {"CRLF ends and foreign lines",
       IniLines({"; kept by hand", "stray line", "[Integration]", "AutoLoad=yes", "Unknown=kept", "", "[Other]",
                 "Key=value", "[MS Word]", "SaveNormal=NO"})},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    // Each round starts from its own file; the save at the end of the previous round has left no
    // changes on the pages.
    Open(f.file);
    EditPages();
    // Taken before the save, so the result is a forecast; the checks after Save hold it against
    // what was really written.
    const vmSaveReview review = app->Document().ReviewSave();
    ASSERT_TRUE(review.ok) << review.reason;
    EXPECT_EQ(SavedFile(), f.file) << "the review wrote the file";
    EXPECT_TRUE(app->AnyPageModified());

    const std::string saved = Save();
    // Without a real change both line lists would be empty and the comparison would pass for
    // nothing.
    ASSERT_NE(saved, f.file);
    EXPECT_EQ(review.before, f.file);
    EXPECT_EQ(review.after, saved);
    // The expected lines come from a diff made here of the old text and the file read back from
    // disk, not from the review itself.
    EXPECT_EQ(LinesOf(review.hunks), LinesOf(DiffHunks(f.file, saved)));
    // The CR LF line ends must survive in the text the save would write.
    EXPECT_NE(std::find(review.after.begin(), review.after.end(), '\r'), review.after.end());
  }
}

TEST_F(ReviewChangesTest, TheWindowListsTheChangesAndSavesOnEnter) {
  Open(RealisticSettings());
  EditPages();
  ASSERT_TRUE(IsEnabled(CM_FILEREVIEW));
  // Enter reaches the default button, which is Save while there are changes to write.
  const TShownReview shown = ChooseReview(Qt::Key_Return, "review_changes_after_edit");
  EXPECT_EQ(shown.heading, HostText(4015) + "\n" + SettingsPath());
  EXPECT_TRUE(shown.linesEnabled);
  // The window adds the section's name to each line, so a change can be told apart without its
  // surroundings. A replaced value appears as a removed and an added line; for Header/Footer only
  // the added one is checked.
  for (const char* line : {"- [Integration] AutoLoad=YES", "+ [Integration] AutoLoad=NO",
                           "- [PWWIN 6.0] CompareRite=C:\\CMPRITE\\CMPRITE.EXE",
                           "+ [PWWIN 6.0] CompareRite=/opt/cmprite/cmprite", "+ [MS Word] Header/Footer=HEADER"})
    EXPECT_NE(std::find(shown.lines.begin(), shown.lines.end(), line), shown.lines.end()) << line;
  // rfind with position 0 can match only at the start, so this asks whether the first line is a
  // hunk's header.
  EXPECT_EQ(shown.lines.front().rfind("@@ -", 0), 0u);
  EXPECT_EQ(Saved("Integration", "AutoLoad"), "NO");
  EXPECT_EQ(Saved("PWWIN 6.0", "CompareRite"), "/opt/cmprite/cmprite");
  // The save through the window clears the pages' changes as the Save command would.
  EXPECT_FALSE(app->AnyPageModified());
}

TEST_F(ReviewChangesTest, EscapeGoesBackWithoutWritingAnything) {
  Open(RealisticSettings());
  EditPages();
  const TShownReview shown = ChooseReview(Qt::Key_Escape);
  EXPECT_FALSE(shown.lines.empty());
  // The file must still hold exactly the text it was opened with, and the edits stay on the pages
  // for a later save.
  EXPECT_EQ(SavedFile(), RealisticSettings());
  EXPECT_TRUE(app->AnyPageModified());
  // Leaving by Escape asks no question, since nothing is lost.
  EXPECT_TRUE(script->MessageBoxes().empty());
}

// The realistic file's table is neither sorted nor front first: a save that
// rewrote it would reorder it, so these also show that it is left alone.
TEST_F(ReviewChangesTest, AFileASaveWouldLeaveAsItIsShowsNoChanges) {
  const struct {
    const char* what;
    // Run after the file is opened, so each case starts from freshly loaded pages.
    std::function<void()> touch;
  } cases[] = {
      {"no page shown", [] {}},
      {"the table's page shown, nothing changed", [this] { ShowPage(CM_PAGE_APPTABLE); }},
      {"a box ticked and unticked", [this] {
         // The two clicks cancel out, so the review has to compare the resulting text and cannot
         // rely on a page having been touched.
         ShowPage(CM_PAGE_GENERAL);
         Click(GeneralPageOf(Client())->ChildWithId(IDC_CHK_AUTOLOAD));
         Click(GeneralPageOf(Client())->ChildWithId(IDC_CHK_AUTOLOAD));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(RealisticSettings());
    c.touch();
    // The document's own answer is checked first, then what the window makes of it.
    EXPECT_TRUE(app->Document().ReviewSave().NoChanges());
    // Enter is Back's: nothing to save.
    const TShownReview shown = ChooseReview(Qt::Key_Return, "review_changes_no_changes");
    EXPECT_EQ(shown.heading, HostText(4016) + "\n" + SettingsPath());
    EXPECT_TRUE(shown.lines.empty());
    EXPECT_FALSE(shown.linesEnabled);
    EXPECT_FALSE(shown.saveEnabled);
    EXPECT_EQ(shown.defaultId, IDCANCEL) << "Back is the default";
    EXPECT_TRUE(script->MessageBoxes().empty());
    // The forecast is put to the proof: an actual save must reproduce the file byte for byte.
    EXPECT_EQ(Save(), RealisticSettings());
  }
}

TEST_F(ReviewChangesTest, ASaveOfOneGeneralChangeChangesThatLineOnly) {
  // Drops the unchanged context lines that surround a change, leaving what is removed and added.
  const auto changedOnly = [](std::vector<TReviewLineText> lines) {
    std::erase_if(lines, [](const TReviewLineText& line) { return line.op == vmDiffOp::Same; });
    return lines;
  };
  Open(RealisticSettings());
  ShowPage(CM_PAGE_GENERAL);
  Click(GeneralPageOf(Client())->ChildWithId(IDC_CHK_AUTOLOAD));
  // These texts have no section in front, unlike the lines in the window, because hunks hold the
  // file's lines as they are.
  const std::vector<TReviewLineText> changed = {{vmDiffOp::Removed, "AutoLoad=YES"}, {vmDiffOp::Added, "AutoLoad=NO"}};
  // Must come before the next check, whose Save writes the file and leaves nothing to review.
  EXPECT_EQ(changedOnly(LinesOf(app->Document().ReviewSave().hunks)), changed);
  EXPECT_EQ(changedOnly(LinesOf(DiffHunks(RealisticSettings(), Save()))), changed);
}

TEST_F(ReviewChangesTest, TheControlBarButtonShowsItsHint) {
  auto& frame = static_cast<TDecoratedFrame&>(Frame());
  // Relies on the control bar being the first of the top decorations; at() throws if there are
  // none, and the cast gives null for a window of another kind.
  auto* bar = dynamic_cast<TGadgetWindow*>(frame.GetTopDecorations().at(0));
  ASSERT_NE(bar, nullptr);
  TGadget* button = bar->GadgetWithId(CM_FILEREVIEW);
  ASSERT_NE(button, nullptr);
  const TRect b = button->GetBounds();
  // Moves the pointer to the middle of the button without pressing it; hovering alone must bring
  // up the hint.
  QTest::mouseMove(WidgetOf(bar), QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
  const char* hint = frame.GetHintTarget()->GetHintText();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(std::string(hint), HostText(4011));
}

TEST_F(ReviewChangesTest, ASaveThatWouldFailSaysWhyInsteadOfListingLines) {
  Open(RealisticSettings());
  EditPages();
  // Takes the write permission from everybody. It is fatal if this fails, because the rest of the
  // test would then look at an ordinary review.
  ASSERT_EQ(::chmod(SettingsPath().c_str(), 0444), 0);
  const TShownReview shown = ChooseReview(Qt::Key_Escape);
  EXPECT_EQ(shown.heading, HostText(4017) + "\n" + SettingsPath());
  // The list holds the reason as its single line in place of the changes.
  ASSERT_EQ(shown.lines.size(), 1u);
  // The reason the save itself gives, whose end is the engine's.
  EXPECT_TRUE(shown.lines[0].ends_with("cannot write " + SettingsPath() + ": the file is read-only")) << shown.lines[0];
  // The pages keep their changes, so the user can save once the file is writable again.
  EXPECT_TRUE(app->AnyPageModified());
}

// Many changes: every page's options changed.
TEST_F(ReviewChangesTest, TheLinesAreFixedWidthOnTheColoursOfTheirChangeAndTheListGrowsWithTheWindow) {
  Open(RealisticSettings());
  EditPages();
  ShowPage(CM_PAGE_GENERAL);
  // Three more boxes add to the edits already made, so that the list has enough lines to show
  // added, removed and unchanged ones together.
  for (int box : {IDC_CHK_NONPROFILED, IDC_CHK_HOMEDEFAULT, IDC_CHK_ONOFFMESSAGE})
    Click(GeneralPageOf(Client())->ChildWithId(box));
  const TShownReview shown = ChooseReview(Qt::Key_Escape, nullptr, [](vmReviewChangesDlg& dialog, QWidget& window) {
    auto* list = dynamic_cast<TListBox*>(dialog.ChildWithId(IDC_REVIEW_LINES));
    // Inside a lambda a fatal failure leaves just the lambda; the window is still closed by the
    // key that follows.
    ASSERT_NE(list, nullptr);
    // Fixed width: a line of i's is as wide as one of M's.
    TMemoryDC measure;
    // The font must be selected before measuring, as text extents are those of the device
    // context's current font.
    measure.SelectObject(dialog.LineFont());
    EXPECT_EQ(measure.GetTextExtent("iiii").cx, measure.GetTextExtent("MMMM").cx);
    // Rows lower than the font's height would cut off parts of the letters.
    EXPECT_GE(list->GetItemHeight(), measure.GetTextMetrics().tmHeight);
    measure.RestoreFont();

    // Each line on the colour of what the save does to it, its sign kept.
    auto* widget = static_cast<QListView*>(QtWidgetOf(list));
    // The picture is of the viewport, the widget whose coordinates visualRect uses, so rows can be
    // looked up in it directly.
    const QImage drawn = widget->viewport()->grab().toImage();
    int added = 0, removed = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
      const QRect row = widget->visualRect(widget->model()->index(i, 0));
      // Stops at the first row that does not fit into the picture, since its pixels may lie
      // outside.
      if (row.bottom() >= drawn.height()) break;
      const std::string line = list->GetString(i);
      // The header test comes first, then the sign decides; a line with neither is context and has
      // the plain window colour.
      const TColorRef expected = line.starts_with("@@")  ? vmReviewChangesDlg::kHunkColor
                                 : line.starts_with('+') ? vmReviewChangesDlg::kAddedColor
                                 : line.starts_with('-') ? vmReviewChangesDlg::kRemovedColor
                                                         : GetSysColor(COLOR_WINDOW);
      added += line.starts_with('+');
      removed += line.starts_with('-');
      // Sampled 3 pixels from the right edge and just below the row's top, away from where the
      // text begins, to hit background and not a letter.
      const QColor at = drawn.pixelColor(drawn.width() - 3, row.top() + 1);
      EXPECT_EQ(at, QColor(GetRValue(expected), GetGValue(expected), GetBValue(expected))) << i << ": " << line;
    }
    // The colour checks above pass trivially for a kind of line that never appeared, so at least
    // one of each must have been drawn.
    EXPECT_GT(added, 0);
    EXPECT_GT(removed, 0);

    // Made larger, as a window manager makes it: the list grows by as much,
    // the buttons keep to the corner; it never gets smaller than it opened.
    const QSize opened = window.size();
    const QSize listBefore = widget->size();
    const QPoint saveBefore = QtWidgetOf(dialog.ChildWithId(IDOK))->pos();
    window.resize(opened + QSize(420, 260));
    ProcessPendingEvents();
    // The extra 420 by 260 all goes to the list, and Save moves by the same amount, which keeps it
    // at the same distance from the corner.
    EXPECT_EQ(widget->size(), listBefore + QSize(420, 260));
    EXPECT_EQ(QtWidgetOf(dialog.ChildWithId(IDOK))->pos(), saveBefore + QPoint(420, 260));
    SaveScreenshot(dialog, "review_changes_large");
    // Asks for less than the opening size; the window's minimum holds it there, so it shrinks back
    // from the enlarged size and no further.
    window.resize(QSize(200, 120));
    ProcessPendingEvents();
    EXPECT_EQ(window.size(), opened);
  });
  // Evaluated after the window has closed, on the lines noted while it was open.
  EXPECT_GT(shown.lines.size(), 20u);
  EXPECT_TRUE(shown.note.empty()) << "nobody else changed the file";
}

TEST_F(ReviewChangesTest, AFileAnotherProgramChangedIsSaidToBeMergedInto) {
  Open(RealisticSettings());
  // Written after the file was opened and edited, so the text on disk no longer matches what the
  // program loaded.
  EditPages();
  // Another program adds a key meanwhile.
  shell_test::WriteFile(SettingsPath(), RealisticSettings() + "[Elsewhere]\r\nKey=theirs\r\n");
  // The note takes up space in this case, so the list has to begin lower; an overlap would hide
  // the first lines.
  const TShownReview shown = ChooseReview(Qt::Key_Escape, "review_changes_merged", [](vmReviewChangesDlg& dialog, QWidget&) {
    const TRect note = ChildRect(*dialog.ChildWithId(IDC_REVIEW_NOTE));
    EXPECT_GE(ChildRect(*dialog.ChildWithId(IDC_REVIEW_LINES)).top, note.bottom) << "the lines start below the note";
  });
  EXPECT_EQ(shown.note, HostText(4018));
  EXPECT_FALSE(shown.lines.empty());
  // The key added by the other program must not appear among the listed lines, either as a change
  // or as context.
  for (const std::string& line : shown.lines) EXPECT_EQ(line.find("theirs"), std::string::npos) << "theirs stays as it is";
}

}  // namespace

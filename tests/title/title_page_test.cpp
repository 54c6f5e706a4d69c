// The Title Bars page: the field list from the host, Insert, Default and the
// double click, the page's change flag, filling and storing, the layout on a
// size change and the smallest size, and the templates it keeps as read.
#include <QImage>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/controls/button.h"
#include "platform/controls/list_box.h"
#include "platform/window/system_colors.h"
#include "platform/window/widget_peer_impl.h"
#include "platform/window/window_impl.h"
#include "resources/ids.h"
#include "support/gui_environment.h"
#include "support/screenshot.h"
#include "title/code_edit_box.h"
#include "title/editor_code.h"
#include "title/edit_special.h"
#include "title/editor_string.h"
#include "title_fixture.h"

namespace title_test {
namespace {

// The search starts at the top of the list (-1) and wants the whole text. Tests look lines up by
// name because the list is sorted, so a line's index depends on the other names.
int LineOf(const TListBox& list, const char* text) { return list.FindExactString(text, -1); }

TEST_F(TitlePageTest, TheFieldListComesFromTheHostOnceSortedWithItsCodes) {
  Load("%D", "%P");
  TListBox& list = *page->fieldList;
  ASSERT_EQ(list.GetCount(), 12);
  EXPECT_EQ(list.GetString(0), "Application");
  EXPECT_EQ(list.GetString(11), "Version");
  // A line's item data is the address of the vmString that holds its code, carried as an integer,
  // hence the cast and the null check before it is read.
  const auto* code = reinterpret_cast<const vmString*>(list.GetItemData(LineOf(list, "Document Number")));
  ASSERT_NE(code, nullptr);
  EXPECT_STREQ(code->Text(), "%N");

  // A second load and showing reads the new templates against the same list.
  host.binding.OverrideText(3500, "Other");
  Load("%N%Q", "");
  EXPECT_EQ(list.GetCount(), 12);
  // No listed field has the code %Q, so its percent sign is dropped and the Q stays as plain text.
  EXPECT_EQ(Describe(Profiled()), "{%N}|Q");
  EXPECT_STREQ(Code(Profiled(), 0)->GetText(), "Document Number");
}

TEST_F(TitlePageTest, DefaultPutsBothDefaultTemplatesBackWhichStoreInTheirWrittenForm) {
  Load("abc", "def");
  SaveScreenshot(*client, "title_bars_before_default");
  page->defaultButton->SetFocus();
  // Space presses the button that has the focus, so this goes through the button's own command and
  // not straight to RestoreDefaults.
  QTest::keyClick(QtWidgetOf(page->defaultButton), Qt::Key_Space);
  // There is no "^" in either row: after Default no piece shown is its box's current one.
  EXPECT_EQ(Describe(Profiled()), "{%D}|\\|{%N}|-|{%V}| |{%M}");
  EXPECT_EQ(Describe(NonProfiled()), "{%P}||{%F}| Non-Profiled");
  EXPECT_TRUE(page->IsModified());
  EXPECT_STREQ(page->settings.profiled.Text(), "abc") << "the templates change only when stored";
  page->StoreControls();
  // Storing ends each code with "@", so the default's "%D\%N" comes out as "%D@\%N@", although the
  // row on screen is the same for both.
  EXPECT_STREQ(page->settings.profiled.Text(), "%D@\\%N@-%V@ %M@");
  EXPECT_STREQ(page->settings.nonProfiled.Text(), "%P@%F@ Non-Profiled");
}

TEST_F(TitlePageTest, APictureOfThePageWithTheDefaultTemplatesAndTheFieldList) {
  Load(vmConfigTitleDlg::kDefaultProfiled, vmConfigTitleDlg::kDefaultNonProfiled);
  page->fieldList->SetSelIndex(LineOf(*page->fieldList, "Library"));
  ProcessPendingEvents();
  const QImage image = RenderWindow(*client);
  SaveScreenshot(*client, "title_bars_page");
  // The first code of the profiled box: an embossed grey chip.
  vmEditorCode* library = Code(Profiled(), 0);
  // The chip's bounds are relative to its box, while the picture is in client coordinates, so the
  // corner goes from box to screen and from screen to client.
  TPoint corner = library->GetBounds().TopLeft();
  Profiled().ClientToScreen(corner);
  client->ScreenToClient(corner);
  // The three samples are the white highlight at the corner, the grey face two pixels in, and the
  // right edge.
  EXPECT_EQ(image.pixel(corner.x, corner.y), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(corner.x + 2, corner.y + 2), qRgb(128, 128, 128));
  EXPECT_EQ(image.pixel(corner.x + library->GetBounds().Width() - 1, corner.y + 5), qRgb(128, 128, 128));
  // Counts pixels darker than 64, which leaves out the chip's own grey of 128. Rows 0 to 3 and the
  // last three are skipped so that the edges do not count as writing.
  int ink = 0;
  for (int x = 0; x < library->GetBounds().Width(); ++x)
    for (int y = 4; y < library->GetBounds().Height() - 3; ++y)
      if (qGray(image.pixel(corner.x + x, corner.y + y)) < 64) ++ink;
  EXPECT_GT(ink, 30) << "the field's name is written on the chip";
}

TEST_F(TitlePageTest, InsertBeforeAnyBoxHadTheCaretGoesIntoTheProfiledBox) {
  Load(vmConfigTitleDlg::kDefaultProfiled, vmConfigTitleDlg::kDefaultNonProfiled);
  EXPECT_FALSE(page->insertButton->IsWindowEnabled()) << "no field chosen yet";
  TListBox& list = *page->fieldList;
  list.SetFocus();
  QTest::keyClick(QtWidgetOf(&list), Qt::Key_Down);
  ASSERT_EQ(list.GetSelIndex(), 0);
  EXPECT_TRUE(page->insertButton->IsWindowEnabled());
  QTest::keyClick(QtWidgetOf(&list), Qt::Key_Return);
  EXPECT_EQ(Describe(Profiled()), "{%L}|^|{%D}|\\|{%N}|-|{%V}| |{%M}")
      << "Enter runs Insert: at the front, the caret after the new code";
  ASSERT_NE(Profiled().current, nullptr);
  EXPECT_EQ(Focused(), QtWidgetOf(Profiled().current->edit)) << "the keyboard stays in the box";
  EXPECT_TRUE(page->IsModified());
}

TEST_F(TitlePageTest, ADoubleClickInsertsAtTheCaretOfTheBoxThatLastHadIt) {
  Load(vmConfigTitleDlg::kDefaultProfiled, vmConfigTitleDlg::kDefaultNonProfiled);
  // The row is "{%P}||{%F}| Non-Profiled", and the empty piece between the codes counts as item 1,
  // so the text is item 3.
  vmEditorString* text = Piece(NonProfiled(), 3);
  QWidget* edit = QtWidgetOf(text->edit);
  // One pixel past the width of the first four characters, " Non", puts the caret between "Non"
  // and the hyphen.
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(text->WidthOf(4) + 1, 8));
  // Checked before the list is touched: the clicks there take the focus away, yet the insertion
  // must still go to this box at this caret.
  ASSERT_EQ(vmCodeEditBox::activeBox, &NonProfiled());
  ASSERT_EQ(text->Caret(), 4);

  TListBox& list = *page->fieldList;
  auto* listView = static_cast<QListView*>(QtWidgetOf(&list));
  QWidget* view = listView->viewport();
  const int line = LineOf(list, "Author");
  const QRect row = listView->visualRect(listView->model()->index(line, 0));
  // A real double click begins with an ordinary click, which selects the line, so that is sent
  // first.
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, row.center());
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, row.center());
  // The insertion splits the piece at caret 4: " Non" stays before the new code, and "-Profiled"
  // follows it with the caret at its start.
  EXPECT_EQ(Describe(NonProfiled()), "{%P}||{%F}| Non|{%A}|^-Profiled");
  EXPECT_EQ(Focused(), QtWidgetOf(NonProfiled().current->edit));
  EXPECT_EQ(Describe(Profiled()), "{%D}|\\|{%N}|-|{%V}| |{%M}");
}

TEST_F(TitlePageTest, InsertWithoutAChosenFieldInsertsNothingButCountsAsAChange) {
  Load("ab", "");
  // Called directly, because the Insert button is disabled while no field is chosen.
  page->InsertField();
  EXPECT_EQ(Describe(Profiled()), "^ab") << "the first piece took the caret";
  EXPECT_TRUE(page->IsModified());
  page->StoreControls();
  EXPECT_STREQ(page->settings.profiled.Text(), "ab");
}

TEST_F(TitlePageTest, ThePageIsModifiedByItsOwnFlagOrEitherBoxAndFillingKeepsIt) {
  Load("ab", "cd");
  EXPECT_FALSE(page->IsModified());
  PutCaret(*Piece(NonProfiled(), 0), 2);
  Type("e");
  // Typing marks the box, not the page's own flag; IsModified answers for both.
  EXPECT_TRUE(NonProfiled().changed);
  EXPECT_TRUE(page->IsModified());
  page->SetModified(false);
  EXPECT_FALSE(page->IsModified());
  // SetModified(false) has to clear the boxes' flags as well, or the page would still report a
  // change.
  EXPECT_FALSE(NonProfiled().changed);
  page->SetModified(true);
  page->isFilled = 0;
  ShowPage();
  EXPECT_TRUE(page->IsModified()) << "filling keeps the flag";
  // The field is read directly because IsModified would also be true for a changed box; this shows
  // that the page's own flag survived the refill.
  EXPECT_TRUE(page->isModified);
}

TEST_F(TitlePageTest, ABoxLeftAloneKeepsItsTemplateExactlyAsItWasRead) {
  // An unlisted code, a stray "@" and a percent sign at the end are all lost when the row is
  // written back, so the stored text can match only if the template was kept as read.
  const char* unusual = "ab%Qcd@x%D%";
  Load(unusual, "%P%F Non-Profiled");
  PutCaret(*Piece(NonProfiled(), 3), 0);
  Type("!");
  page->StoreControls();
  EXPECT_STREQ(page->settings.profiled.Text(), unusual);
  EXPECT_STREQ(page->settings.nonProfiled.Text(), "%P@%F@! Non-Profiled");
  // Once the user changes the box, it is written from what it shows.
  PutCaret(*Piece(Profiled(), 0), 2);
  Type("!");
  page->StoreControls();
  // The row reads "abQcdx" and then the code; with "!" typed at 2 the oddities of the stored text
  // are gone and %D gains its "@".
  EXPECT_STREQ(page->settings.profiled.Text(), "ab!Qcdx%D@");
}

TEST_F(TitlePageTest, WithoutFieldsTheTemplatesShowAndSaveAsWritten) {
  host.binding.OverrideText(3500, "", 0);
  Load("%D\\%N-%V %M", "%P%F Non-Profiled");
  TListBox& list = *page->fieldList;
  ASSERT_GT(list.GetCount(), 0);
  EXPECT_EQ(list.GetString(0), "The host product lists no fields.");
  for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(list.GetItemData(i), 0) << "the note carries no code";
  // Without fields nothing is recognised as a code, so the whole template is one piece with
  // neither braces nor bars.
  EXPECT_EQ(Describe(Profiled()), "%D\\%N-%V %M");
  SaveScreenshot(*client, "title_bars_no_fields");

  list.SetSelIndex(0);
  page->InsertField();
  EXPECT_EQ(Describe(Profiled()), "^%D\\%N-%V %M") << "a line of the note inserts nothing";
  page->StoreControls();
  EXPECT_STREQ(page->settings.profiled.Text(), "%D\\%N-%V %M");
  EXPECT_STREQ(page->settings.nonProfiled.Text(), "%P%F Non-Profiled");

  PutCaret(*Piece(NonProfiled(), 0), 4);
  Type("@");
  page->StoreControls();
  // With a field list a typed "@" would be written as "@@"; here the text is stored without any
  // such doubling.
  EXPECT_STREQ(page->settings.nonProfiled.Text(), "%P%F@ Non-Profiled") << "saved as typed";
  EXPECT_STREQ(page->settings.profiled.Text(), "%D\\%N-%V %M");

  // Once the host lists its fields, the next fill reads the codes again.
  host.binding.ClearTextOverrides();
  Load("%D\\%N", "");
  EXPECT_EQ(list.GetCount(), 12);
  EXPECT_EQ(Describe(Profiled()), "{%D}|\\|{%N}");
}

TEST_F(TitlePageTest, AFieldThatWouldOutgrowTheTemplateIsNotInserted) {
  // The 251 letters and one "%D@" make 254 characters; a second code would make 257.
  const std::string letters(251, 'a');
  Load(letters.c_str(), "");
  page->fieldList->SetSelIndex(LineOf(*page->fieldList, "Library"));
  page->InsertField();
  EXPECT_EQ(Describe(Profiled()), "{%D}|^" + letters) << "before the text, where its caret stands";
  page->InsertField();
  EXPECT_EQ(Describe(Profiled()), "{%D}|^" + letters) << "255 characters are full";
}

TEST_F(TitlePageTest, ALongStoredTemplateShortenedByTheUserIsWrittenWithoutMarkers) {
  // Adds "%Dx" while it still fits. With "@" after each code every three characters would become
  // four, which takes the text past the limit.
  std::string stored;
  while (stored.size() + 3 <= kTitleTemplateLimit) stored += "%Dx";
  Load(stored.c_str(), "");
  vmEditorString* last = AsPiece(Profiled().LastGadget());
  // The last piece is the single "x", so position 1 is behind it and Backspace removes it, leaving
  // a template that ends in a bare "%D".
  PutCaret(*last, 1);
  Press(Qt::Key_Backspace);
  page->StoreControls();
  EXPECT_EQ(std::string(page->settings.profiled.Text()), stored.substr(0, stored.size() - 1));
}

TEST_F(TitlePageTest, WideningThePageMovesTheButtonsAndWidensTheFramesAndTheList) {
  Load("ab", "cd");
  // These rectangles are in screen coordinates. They can be compared across the resize because
  // SWP_NOMOVE keeps the page's corner where it is.
  auto rect = [&](int id) {
    const TRect r = page->ChildWithId(id)->GetWindowRect();
    return r;
  };
  const TRect insert = rect(ids::IDC_INSERTFIELD), frame = rect(ids::IDC_FRAME_PROFILED),
              outer = rect(ids::IDC_FRAME_NONPROFILED_OUTER), list = rect(ids::IDC_LIST_FIELDS),
              defaults = rect(ids::IDC_DEFAULTTITLES);
  const TRect before = page->GetWindowRect();
  page->SetWindowPos(nullptr, 0, 0, before.Width() + 50, before.Height() + 20, SWP_NOMOVE);
  // The buttons keep their distance from the right and bottom edges, so they move by the full
  // growth of 50 and 20, while the frames and the list stretch instead.
  EXPECT_EQ(rect(ids::IDC_INSERTFIELD).left, insert.left + 50);
  EXPECT_EQ(rect(ids::IDC_INSERTFIELD).top, insert.top + 20);
  EXPECT_EQ(rect(ids::IDC_DEFAULTTITLES).left, defaults.left + 50);
  EXPECT_EQ(rect(ids::IDC_FRAME_PROFILED).Width(), frame.Width() + 50);
  EXPECT_EQ(rect(ids::IDC_FRAME_PROFILED).left, frame.left);
  EXPECT_EQ(rect(ids::IDC_FRAME_NONPROFILED_OUTER).Width(), outer.Width() + 50);
  EXPECT_EQ(rect(ids::IDC_LIST_FIELDS).Width(), list.Width() + 50);
  EXPECT_EQ(rect(ids::IDC_LIST_FIELDS).Height(), list.Height() + 20) << "the gap below the list stays";
}

TEST_F(TitlePageTest, ThePageIsNeverSmallerThanItsSizeAtTheLastFillLessEightyByThirty) {
  Load("ab", "cd");
  const TRect filled = sizeAtFill;
  // Makes sure the two sizes differ, otherwise the test could not tell a minimum based on the fill
  // from one based on the size shown.
  ASSERT_GT(page->GetWindowRect().Width(), filled.Width()) << "shown larger than when it was filled";
  // 100 by 100 is asked for on purpose as a size below the minimum; the page must stop at the fill
  // size less 80 and 30.
  page->SetWindowPos(nullptr, 0, 0, 100, 100, SWP_NOMOVE);
  EXPECT_EQ(page->GetWindowRect().Width(), filled.Width() - 80);
  EXPECT_EQ(page->GetWindowRect().Height(), filled.Height() - 30);
}

TEST_F(TitlePageTest, TheLabelsAndTheFramesOfTheBoxesAreLightGrey) {
  // Teal and yellow replace the button face and window colours before the page is filled, so a
  // light grey pixel cannot come from either of them.
  const int indexes[] = {COLOR_BTNFACE, COLOR_WINDOW};
  const TColorRef colours[] = {RGB(0, 128, 128), RGB(255, 255, 0)};
  ASSERT_TRUE(SetSysColors(2, indexes, colours));
  Load("ab", "cd");
  const QImage image = RenderWindow(*client);
  const QImage piece = QtWidgetOf(Piece(Profiled(), 0)->edit)->grab().toImage();
  // Both pictures are already taken, so the colours go back before the checks and do not carry
  // over into later tests.
  ResetSysColors();
  EXPECT_EQ(piece.pixel(1, 0), qRgb(192, 192, 192)) << "a piece's edit is light grey whatever the window colour";
  // Reads the picture at an offset from a control's top left corner; a negative offset, as for the
  // Insert button below, lands on the page beside the control.
  auto at = [&](int id, int dx, int dy) {
    TPoint p = page->ChildWithId(id)->GetWindowRect().TopLeft();
    client->ScreenToClient(p);
    return image.pixel(p.x + dx, p.y + dy);
  };
  EXPECT_EQ(at(ids::IDC_LBL_AVAILFIELDS, 140, 2), qRgb(192, 192, 192));
  EXPECT_EQ(at(ids::IDC_FRAME_PROFILED, 300, 10), qRgb(192, 192, 192)) << "the box in its frame";
  EXPECT_EQ(at(ids::IDC_INSERTFIELD, -3, 3), qRgb(0, 128, 128)) << "the page itself follows the button face";
}

}  // namespace
}  // namespace title_test

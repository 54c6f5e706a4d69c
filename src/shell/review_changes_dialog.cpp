/*
 * Shows what a save would change as a list of coloured lines, or the reason why saving would fail.
 * The constructor works out the place belonging to each row, SetupWindow fills in heading, note
 * and list, and the list is drawn here through the measure and draw messages. Rows and places are
 * matched by index alone, so both must come from the same review in the same order. A double click
 * or Enter on a row that has a place stores it in chosen_ and closes the dialog with kShowLine.
 */
#include "shell/review_changes_dialog.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/host_text_numbers.h"
#include "platform/base/response_table.h"
#include "platform/controls/list_box.h"
#include "platform/controls/owner_draw.h"
#include "platform/controls/static.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/memory_dc.h"
#include "platform/gdi/system_metrics.h"
#include "resources/ids.h"

namespace {

using Dlg = vmReviewChangesDlg;
using R = TResponseRow<Dlg>;
constexpr R kResponses[] = {
    R::Command(IDOK, &Dlg::CmSave),
    R::Command(IDCANCEL, &Dlg::CmBack),
    R::Notify(ids::IDC_REVIEW_LINES, LBN_DBLCLK, &Dlg::CmShowLine),
    R::Message(WM_SIZE, &Dlg::EvSize),
    R::Message(WM_GETMINMAXINFO, &Dlg::EvGetMinMaxInfo),
    R::Message(WM_MEASUREITEM, &Dlg::EvMeasureItem),
    R::Message(WM_DRAWITEM, &Dlg::EvDrawItem),
};

// A line's text stands this far from the list's left edge, and its height
// has this much room above and below.
constexpr int kTextIndent = 4;
constexpr int kLineLeading = 2;
// The lines' font: fixed-width, a little larger than the dialog's.
constexpr int kLineFontPixels = 12;

// The negative height sets the size of the characters, not of the cell. The fixed pitch is a
// condition of FillLines, which measures the widest row by its number of characters.
TFont FixedWidthFont() {
  return TFont(-kLineFontPixels, 0, 0, 0, FW_NORMAL, false, false, false, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
               FIXED_PITCH | FF_MODERN, "Liberation Mono");
}

// A closing line break adds no empty line, but one in the middle does: "a\n\nb" gives "a", "" and
// "b", while "a\n" gives just "a". Both std::min calls cover a last line without a break, where
// find returns npos.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

}  // namespace

// A failed review gets no places, so none of the lines of its reason can be chosen. The font is
// made here and not in SetupWindow so that it is ready for a measure message that comes before the
// set-up.
vmReviewChangesDlg::vmReviewChangesDlg(TWindow* parent, const vmSaveReview& review, std::string fileName,
                                       bool changedOutside, TModule* module)
    : vmDialog(parent, ids::IDD_REVIEW, module),
      review_(review),
      places_(review.ok ? ReviewRowPlaces(review) : std::vector<vmReviewPlace>()),
      fileName_(std::move(fileName)),
      changedOutside_(changedOutside),
      heading_(new TStatic(this, ids::IDC_REVIEW_HEADING)),
      note_(new TStatic(this, ids::IDC_REVIEW_NOTE)),
      lines_(new TListBox(this, ids::IDC_REVIEW_LINES)),
      lineFont_(FixedWidthFont()) {
  // The controls stand where the template puts them until the first size
  // change, which may come before the set-up.
  reference_.RecordTemplate(*this);
}

// The dialog's own rows are tried first; only an event that none of them takes goes on to the
// base.
bool vmReviewChangesDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmDialog::Find(info); }

void vmReviewChangesDlg::SetupWindow() {
  vmDialog::SetupWindow();
  // The size at opening becomes the least the window can be dragged to, see EvGetMinMaxInfo.
  const TRect window = GetWindowRect();
  smallest_ = {window.Width(), window.Height()};
  heading_->SetText(Heading().c_str());
  if (changedOutside_ && review_.ok) ShowNote();
  FillLines();
  if (!review_.NoChanges()) return;
  // Nothing to read and nothing to save: the keys go to Back.
  lines_->EnableWindow(false);
  if (TWindow* save = ChildWithId(IDOK)) save->EnableWindow(false);
  SetDefaultId(IDCANCEL);
  if (TWindow* back = ChildWithId(IDCANCEL)) back->SetFocus();
}

// The index is negative when nothing is selected, and past the end of places_ when the list shows
// the reason of a failed review. Both give a default place, which the callers test with Empty().
vmReviewPlace vmReviewChangesDlg::PlaceOfSelectedLine() const {
  const int line = lines_->GetSelIndex();
  return line >= 0 && std::size_t(line) < places_.size() ? places_[std::size_t(line)] : vmReviewPlace{};
}

// The place is stored before the dialog closes. On a row without one the dialog stays open and
// chosen_ is left empty.
void vmReviewChangesDlg::CmShowLine() {
  chosen_ = PlaceOfSelectedLine();
  if (!chosen_.Empty()) CloseWindow(kShowLine);
}

// Enter in the list acts like a double click, but only on a row that has a place; otherwise the
// key goes on to the base's handling.
bool vmReviewChangesDlg::PreProcessDialogKey(TWindow* from, int vk, bool shift) {
  if (from == lines_ && vk == VK_RETURN && !PlaceOfSelectedLine().Empty()) {
    CmShowLine();
    return true;
  }
  return vmDialog::PreProcessDialogKey(from, vk, shift);
}

void vmReviewChangesDlg::ShowNote() {
  char text[vmInterpreter::kHostTextSize];
  interpreter.GetHostText(HostTextNumber(vmHostText::MergedIntoOutsideChanges), text,
                          "[?]Another program changed the file since it was loaded. Save merges: the lines below are "
                          "written into the file as it is now, and everything else that program wrote is kept.");
  note_->SetText(text);
  note_->ShowWindow(SW_SHOWNA);
  // The list starts below the note.
  const int down = ChildRect(*note_).bottom + (ChildRect(*note_).top - ChildRect(*heading_).bottom) -
                   ChildRect(*lines_).top;
  // The gap between heading and note is repeated under the note. With the heading ending at 30,
  // the note from 36 to 60 and the list starting at 36, down is 60 + 6 - 36 = 30: the list moves
  // down by 30 and loses 30 in height, so its lower edge stays where it was.
  ShiftControl(*this, ids::IDC_REVIEW_LINES, 0, down, 0, -down);
}

void vmReviewChangesDlg::FillLines() {
  // The rows go in unsorted and unfiltered, since PlaceOfSelectedLine uses a row's index to look
  // into places_.
  const std::vector<std::string> lines = review_.ok ? ReviewRows(review_) : LinesOf(review_.reason);
  lines_->AddStrings(lines);
  // Wide enough for the longest line: the font gives every character one width.
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  TMemoryDC measure;
  measure.SelectObject(lineFont_);
  // Measured in the font EvDrawItem draws with. If a character is 7 wide, a longest line of 80
  // gives 560, and with the indent on both sides the list scrolls over 568.
  const int width = measure.GetTextExtent(std::string(longest, 'M')).cx;
  measure.RestoreFont();
  lines_->SetHorizontalExtent(width + 2 * kTextIndent);
}

std::string vmReviewChangesDlg::Heading() const {
  char text[vmInterpreter::kHostTextSize];
  // Failure is tested first, so its heading wins whatever NoChanges would say. In each case the
  // file's name follows on a line of its own.
  if (!review_.ok) {
    interpreter.GetHostText(HostTextNumber(vmHostText::WouldFail), text, "[?]Saving would fail, and the file would stay as it is:");
  } else if (review_.NoChanges()) {
    interpreter.GetHostText(HostTextNumber(vmHostText::NoChanges), text, "[?]No changes: saving would leave the file exactly as it is.");
  } else {
    interpreter.GetHostText(HostTextNumber(vmHostText::ChangesHeading), text, "[?]Saving would change these lines of");
  }
  return std::string(text) + "\n" + fileName_;
}

// The colour follows from the first characters of the row: "@@" for a hunk's header, "+" for an
// added line, "-" for a removed one. Any other row keeps the window's colour.
TColorRef vmReviewChangesDlg::BackgroundOf(const std::string& line) {
  if (line.starts_with("@@")) return kHunkColor;
  if (line.starts_with('+')) return kAddedColor;
  if (line.starts_with('-')) return kRemovedColor;
  return GetSysColor(COLOR_WINDOW);
}

LRESULT vmReviewChangesDlg::EvSize(WPARAM w, LPARAM l) {
  // The heading and the note take the new width, the list the new width and
  // height; the buttons keep to the bottom right corner.
  const TSize d = reference_.Advance(*this);
  // The controls are shifted by the difference in size and not set to fixed places, so the room
  // that ShowNote took from the list survives resizing. Without a difference nothing is moved or
  // repainted.
  if (d.cx != 0 || d.cy != 0) {
    ShiftControl(*this, ids::IDC_REVIEW_HEADING, 0, 0, d.cx, 0);
    ShiftControl(*this, ids::IDC_REVIEW_NOTE, 0, 0, d.cx, 0);
    ShiftControl(*this, ids::IDC_REVIEW_LINES, 0, 0, d.cx, d.cy);
    ShiftControl(*this, IDOK, d.cx, d.cy);
    ShiftControl(*this, IDCANCEL, d.cx, d.cy);
    Invalidate(true);
  }
  return vmDialog::DefWindowProc(WM_SIZE, w, l);
}

LRESULT vmReviewChangesDlg::EvGetMinMaxInfo(WPARAM w, LPARAM l) {
  // The default handling runs first, so that it cannot overwrite the minimum set below.
  const LRESULT result = vmDialog::DefWindowProc(WM_GETMINMAXINFO, w, l);
  // Never smaller than it opens.
  if (l && smallest_.cx > 0) reinterpret_cast<TMinMaxInfo*>(l)->ptMinTrackSize = {smallest_.cx, smallest_.cy};
  return result;
}

LRESULT vmReviewChangesDlg::EvMeasureItem(WPARAM w, LPARAM l) {
  auto* item = reinterpret_cast<TMeasureItemStruct*>(l);
  if (!item || item->CtlID != unsigned(ids::IDC_REVIEW_LINES)) return vmDialog::DefWindowProc(WM_MEASUREITEM, w, l);
  TMemoryDC measure;
  measure.SelectObject(lineFont_);
  // The room above and below is added to the font's height: 14 becomes 18. EvDrawItem starts the
  // text kLineLeading below the top, so the two must change together.
  item->itemHeight = unsigned(measure.GetTextMetrics().tmHeight + 2 * kLineLeading);
  measure.RestoreFont();
  return 1;
}

LRESULT vmReviewChangesDlg::EvDrawItem(WPARAM w, LPARAM l) {
  const auto* item = reinterpret_cast<const TDrawItemStruct*>(l);
  if (!item || !item->hDC || item->CtlID != unsigned(ids::IDC_REVIEW_LINES))
    return vmDialog::DefWindowProc(WM_DRAWITEM, w, l);
  TDC& dc = *item->hDC;
  const std::string line = lines_->GetString(int(item->itemID));
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  // Selection decides the background before the kind of line does; for the text, the disabled
  // state comes before the selection.
  const TColorRef background = selected ? GetSysColor(COLOR_HIGHLIGHT) : BackgroundOf(line);
  const TColorRef text = disabled   ? GetSysColor(COLOR_GRAYTEXT)
                         : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                    : GetSysColor(COLOR_WINDOWTEXT);
  // The whole row is filled, not just the part behind the text, so a highlight left from an
  // earlier selection disappears.
  dc.FillSolidRect(item->rcItem, background);
  dc.SelectObject(lineFont_);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(text);
  dc.TextOut(item->rcItem.left + kTextIndent, item->rcItem.top + kLineLeading, line);
  // The context comes with the message and is not the dialog's own, so the line font is taken out
  // of it again.
  dc.RestoreFont();
  return 1;
}

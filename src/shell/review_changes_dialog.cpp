#include "shell/review_changes_dialog.h"

#include <string_view>

#include "platform/base/response_table.h"
#include "platform/controls/list_box.h"
#include "platform/controls/static.h"
#include "resources/ids.h"

namespace {

using Dlg = vmReviewChangesDlg;
using R = TResponseRow<Dlg>;
constexpr R kResponses[] = {
    R::Command(IDOK, &Dlg::CmSave),
    R::Command(IDCANCEL, &Dlg::CmBack),
};

// The program's own texts, beyond the host's ranges.
constexpr std::uint16_t kTextChangesHeading = 4015;
constexpr std::uint16_t kTextNoChanges = 4016;
constexpr std::uint16_t kTextWouldFail = 4017;

void AddLines(TListBox& list, std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    list.AddString(std::string(text.substr(0, end)).c_str());
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

}  // namespace

vmReviewChangesDlg::vmReviewChangesDlg(TWindow* parent, const vmSaveReview& review, std::string fileName,
                                       TModule* module)
    : vmDialog(parent, ids::IDD_REVIEW, module),
      review_(review),
      fileName_(std::move(fileName)),
      heading_(new TStatic(this, ids::IDC_REVIEW_HEADING)),
      lines_(new TListBox(this, ids::IDC_REVIEW_LINES)) {}

bool vmReviewChangesDlg::Find(TEventInfo& info) { return FindResponse(kResponses, info) || vmDialog::Find(info); }

void vmReviewChangesDlg::SetupWindow() {
  vmDialog::SetupWindow();
  heading_->SetText(Heading().c_str());
  if (!review_.ok) {
    AddLines(*lines_, review_.reason);
    return;
  }
  for (const std::string& row : ReviewRows(review_)) lines_->AddString(row.c_str());
  if (!review_.NoChanges()) return;
  // Nothing to read and nothing to save: the keys go to Back.
  lines_->EnableWindow(false);
  if (TWindow* save = ChildWithId(IDOK)) save->EnableWindow(false);
  if (TWindow* back = ChildWithId(IDCANCEL)) back->SetFocus();
}

std::string vmReviewChangesDlg::Heading() const {
  char text[vmInterpreter::kHostTextSize];
  if (!review_.ok) {
    interpreter.GetHostText(kTextWouldFail, text, "[?]Saving would fail, and the file would stay as it is:");
  } else if (review_.NoChanges()) {
    interpreter.GetHostText(kTextNoChanges, text, "[?]No changes: saving would leave the file exactly as it is.");
  } else {
    interpreter.GetHostText(kTextChangesHeading, text, "[?]Saving would change these lines of");
  }
  return std::string(text) + "\n" + fileName_;
}

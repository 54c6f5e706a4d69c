#include "pages/page_controls.h"

#include <vector>

#include "platform/controls/check_box.h"
#include "platform/modal/open_save_dialog.h"

bool IsTicked(const TWindow& page, int id) {
  const auto* box = dynamic_cast<const TCheckBox*>(page.ChildWithId(id));
  // A box in the grayed third state is not BF_CHECKED and reads as clear.
  return box && box->GetCheck() == BF_CHECKED;
}

void StoreTicked(const TWindow& page, int id, vmStringI& value, const char* on, const char* off) {
  const bool ticked = IsTicked(page, id);
  if (ticked != (value == on)) value.Assign(ticked ? on : off);
}

void SetTicked(TWindow& page, int id, bool ticked) {
  if (auto* box = dynamic_cast<TCheckBox*>(page.ChildWithId(id))) box->SetCheck(ticked ? BF_CHECKED : BF_UNCHECKED);
}

void ShowControl(TWindow& page, int id, bool show) {
  if (TWindow* control = page.ChildWithId(id)) control->Show(show ? SW_SHOW : SW_HIDE);
}

void EnableControl(TWindow& page, int id, bool enable) {
  if (TWindow* control = page.ChildWithId(id)) control->EnableWindow(enable);
}

vmString ControlText(const TWindow& page, int id, int maxLength) {
  const TWindow* control = page.ChildWithId(id);
  if (!control || maxLength <= 0) return {};
  // One byte more than maxLength for the terminating null, which GetWindowText counts in the size
  // it is given. The zero fill leaves an empty string if nothing is copied.
  std::vector<char> buffer(std::size_t(maxLength) + 1, '\0');
  control->GetWindowText(buffer.data(), maxLength + 1);
  return vmString(buffer.data());
}

bool BrowseInto(TWindow& page, TOpenSaveDialogData& data, int id) {
  if (!GetOpenFileName(&page, data)) return false;
  if (TWindow* control = page.ChildWithId(id)) control->SetWindowText(data.FileName());
  // True means that the user confirmed a file, even if the page has no control id.
  return true;
}

std::string SpokenLabel(std::string text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') continue;
    text.erase(i, 1);  // "&&" keeps one
    if (i < text.size() && text[i] != '&') break;
  }
  if (const std::size_t tab = text.find('\t'); tab != std::string::npos) text.erase(tab);
  if (text.ends_with("...")) text.erase(text.size() - 3);
  while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
  return text;
}

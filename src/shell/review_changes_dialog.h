#pragma once
// Review Changes (dialog resource 28): before a save, the lines of the
// settings file that the save would add, change or remove, as a unified view
// with the section of each line, from a review the engine made of the save
// (settings/save_review.h). It says "No changes" when the save would leave
// the file as it is, with Save disabled then, and why when the save would
// fail. Save ends the dialog with IDOK, for the caller to save; Back (or
// Escape) with IDCANCEL.
#include <string>

#include "pages/vm_dialog.h"
#include "settings/save_review.h"

class TListBox;
class TStatic;

class vmReviewChangesDlg : public vmDialog {
 public:
  // review must outlive the dialog; fileName is the file's name as shown.
  vmReviewChangesDlg(TWindow* parent, const vmSaveReview& review, std::string fileName,
                     TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  void SetupWindow() override;

  void CmSave() { CloseWindow(IDOK); }
  void CmBack() { CloseWindow(IDCANCEL); }

  // The heading the dialog shows above the lines.
  std::string Heading() const;

 private:
  const vmSaveReview& review_;
  std::string fileName_;
  TStatic* heading_;
  TListBox* lines_;
};

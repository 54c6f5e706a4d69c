#pragma once
// Review Changes (dialog resource 28): before a save, the lines of the
// settings file that the save would add, change or remove, as a unified view
// with the section of each line, from a review the engine made of the save
// (settings/save_review.h). The lines are drawn in a fixed-width font, the
// added ones on green, the removed ones on red and each hunk's place on
// blue, each keeping its sign ("+", "-"), which is also what a screen reader
// reads. The window may be made larger, and the list grows with it. It says
// "No changes" when the save would leave the file as it is, Save disabled
// and Back the default then, and why when the save would fail. When another
// program changed the file since it was loaded, a note says so and that the
// save merges the lines into the file as it is now. Save ends the dialog
// with IDOK, for the caller to save; Back (or Escape) with IDCANCEL. Return
// or a double click on a line of a key ends it with kShowLine, for the
// caller to show that key's setting (ChosenPlace); Return on any other line,
// or with none chosen, is Save's, as everywhere else in the dialog.
#include <string>
#include <vector>

#include "pages/control_layout.h"
#include "pages/vm_dialog.h"
#include "platform/gdi/font.h"
#include "settings/save_review.h"

class TListBox;
class TStatic;

class vmReviewChangesDlg : public vmDialog {
 public:
  // The colours of the lines' backgrounds by what the save does to them.
  static constexpr TColorRef kAddedColor = RGB(214, 242, 214);
  static constexpr TColorRef kRemovedColor = RGB(250, 218, 218);
  static constexpr TColorRef kHunkColor = RGB(222, 230, 246);
  // What Execute answers for a line chosen to be shown.
  static constexpr int kShowLine = 3;

  // review must outlive the dialog; fileName is the file's name as shown;
  // changedOutside: another program changed the file since it was loaded or
  // saved.
  vmReviewChangesDlg(TWindow* parent, const vmSaveReview& review, std::string fileName, bool changedOutside = false,
                     TModule* module = nullptr);

  bool Find(TEventInfo& info) override;
  void SetupWindow() override;

  void CmSave() { CloseWindow(IDOK); }
  void CmBack() { CloseWindow(IDCANCEL); }
  // The chosen line's key, when it stands for one.
  void CmShowLine();
  bool PreProcessDialogKey(TWindow* from, int vk, bool shift) override;
  // The key of the line chosen with kShowLine.
  const vmReviewPlace& ChosenPlace() const { return chosen_; }
  LRESULT EvSize(WPARAM w, LPARAM l);
  LRESULT EvGetMinMaxInfo(WPARAM w, LPARAM l);
  LRESULT EvMeasureItem(WPARAM w, LPARAM l);
  LRESULT EvDrawItem(WPARAM w, LPARAM l);

  // The heading the dialog shows above the lines.
  std::string Heading() const;
  // The font the lines are drawn in: fixed-width.
  const TFont& LineFont() const { return lineFont_; }
  // The background of a line as its text begins.
  static TColorRef BackgroundOf(const std::string& line);

 private:
  void ShowNote();
  void FillLines();

  // The key of the line chosen now; an empty place when it stands for none.
  vmReviewPlace PlaceOfSelectedLine() const;

  const vmSaveReview& review_;
  std::vector<vmReviewPlace> places_;
  vmReviewPlace chosen_;
  std::string fileName_;
  bool changedOutside_;
  TStatic* heading_;
  TStatic* note_;
  TListBox* lines_;
  TFont lineFont_;
  vmLayoutReference reference_;
  TSize smallest_;
};

#pragma once
// The About box: the program's picture (bitmap 26000), a description and a
// second text from the host, the program's name and version (its template
// holds them), and OK. The picture is loaded when the dialog
// is initialised and released when its window goes, once per opening.
#include <memory>

#include "pages/vm_dialog.h"

class TBitmap;
class TDC;

class vmIntCfgAboutDlg : public vmDialog {
 public:
  explicit vmIntCfgAboutDlg(TWindow* parent, TModule* module = nullptr);
  ~vmIntCfgAboutDlg() override;

  LRESULT DefWindowProc(UINT msg, WPARAM w, LPARAM l) override;

  // Where the picture is painted in the client area.
  static constexpr int kPictureX = 10;
  static constexpr int kPictureY = 10;

 private:
  void LoadPicture();
  void PaintPicture(TDC& dc);

  std::unique_ptr<TBitmap> picture_;
};

#include "about/about_dialog.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/memory_dc.h"
#include "resources/ids.h"

vmIntCfgAboutDlg::vmIntCfgAboutDlg(TWindow* parent, TModule* module)
    : vmDialog(parent, ids::IDD_ABOUT, module) {}

vmIntCfgAboutDlg::~vmIntCfgAboutDlg() = default;

LRESULT vmIntCfgAboutDlg::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_INITDIALOG: {
      const LRESULT result = vmDialog::DefWindowProc(msg, w, l);
      LoadPicture();
      return result;
    }
    case WM_PAINT:
      // The dialog paints its client area itself; the controls paint themselves.
      PaintPicture(*reinterpret_cast<TDC*>(w));
      return 0;
    case WM_DESTROY:
      picture_.reset();
      break;
  }
  return vmDialog::DefWindowProc(msg, w, l);
}

void vmIntCfgAboutDlg::LoadPicture() {
  if (TModule* module = GetModule())
    picture_ = std::make_unique<TBitmap>(*module, ids::IDB_ABOUT);
}

void vmIntCfgAboutDlg::PaintPicture(TDC& dc) {
  if (!picture_ || !picture_->IsValid()) return;
  TMemoryDC memory(dc);
  memory.SelectObject(*picture_);
  // One logical unit is one pixel here, so the bitmap's device size is its
  // logical size.
  dc.BitBlt(kPictureX, kPictureY, picture_->Width(), picture_->Height(), memory, 0, 0, SRCCOPY);
  memory.RestoreBitmap();
}

#include "pages/path_warning.h"

#include <memory>

#include "platform/base/module.h"
#include "platform/frame/decorated_frame.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/memory_dc.h"
#include "resources/ids.h"

namespace {

constexpr int kGap = 2;

// The sign itself: the picture, loaded once per gadget.
class TWarningGadget : public TGadget {
 public:
  explicit TWarningGadget(const TModule* module) : TGadget(ids::IDS_PATH_MISSING) {
    if (module) picture_ = std::make_unique<TBitmap>(*module, ids::IDB_PATH_WARNING);
    SetShrinkWrap(false, false);
    SetSize({vmPathWarning::kSize, vmPathWarning::kSize});
  }

  void Paint(TDC& dc) override {
    if (!picture_ || !picture_->IsValid()) return;
    TMemoryDC memory(dc);
    memory.SelectObject(*picture_);
    dc.BitBlt(0, 0, picture_->Width(), picture_->Height(), memory, 0, 0, SRCCOPY);
    memory.RestoreBitmap();
  }

 private:
  std::unique_ptr<TBitmap> picture_;
};

TDecoratedFrame* FrameOf(TWindow* window) {
  for (; window; window = window->GetParent())
    if (auto* frame = dynamic_cast<TDecoratedFrame*>(window)) return frame;
  return nullptr;
}

}  // namespace

vmPathWarning::vmPathWarning(TWindow* page, TModule* module) : TGadgetWindow(page, TDirection::Horizontal, nullptr, module) {
  Attr.Style = WS_CHILD;
  Attr.W = Attr.H = kSize;
  SetHintMode(THintMode::EnterHints);
  Insert(*new TWarningGadget(GetModule()));
}

void vmPathWarning::SetupWindow() {
  TGadgetWindow::SetupWindow();
  if (IsShown()) ShowWindow(SW_SHOWNA);
}

void vmPathWarning::Check(std::string_view path) {
  state_ = CheckPathHere(path);
  if (!IsCreated()) return;
  if (!IsShown() && GetHintTarget()) SetHintCommand(0);
  ShowWindow(IsShown() ? SW_SHOWNA : SW_HIDE);
}

void vmPathWarning::PlaceBeside(const TWindow& control) {
  const TRect r = control.GetWindowRect();
  TPoint topLeft{r.right + kGap, r.top + (r.Height() - kSize) / 2};
  if (TWindow* parent = GetParent()) parent->ScreenToClient(topLeft);
  Attr.X = topLeft.x;
  Attr.Y = topLeft.y;
  if (IsCreated()) SetWindowPos(nullptr, topLeft.x, topLeft.y, kSize, kSize, SWP_NOZORDER | SWP_NOACTIVATE);
}

void vmPathWarning::SetHintCommand(int id) {
  // The page is made before the status bar; the frame's hint target is
  // looked for when there is a hint to show.
  if (!GetHintTarget())
    if (TDecoratedFrame* frame = FrameOf(this)) SetHintTarget(frame->GetHintTarget());
  TGadgetWindow::SetHintCommand(id);
}

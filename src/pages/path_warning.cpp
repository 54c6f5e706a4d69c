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
    // Without a module there is no picture, and Paint draws nothing.
    if (module) picture_ = std::make_unique<TBitmap>(*module, ids::IDB_PATH_WARNING);
    SetShrinkWrap(false, false);
    SetSize({vmPathWarning::kSize, vmPathWarning::kSize});
  }

  void Paint(TDC& dc) override {
    if (!picture_ || !picture_->IsValid()) return;
    TMemoryDC memory(dc);
    memory.SelectObject(*picture_);
    dc.BitBlt(0, 0, picture_->Width(), picture_->Height(), memory, 0, 0, SRCCOPY);
    // A bitmap has to leave the memory context before it can be deleted or selected into another
    // one.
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

vmPathWarning::vmPathWarning(TWindow* page, int editId, TModule* module)
    : TGadgetWindow(page, TDirection::Horizontal, nullptr, module), editId_(editId) {
  Attr.Style = WS_CHILD;
  Attr.W = Attr.H = kSize;
  SetHintMode(THintMode::EnterHints);
  EnableTooltip(true);
  Insert(*new TWarningGadget(GetModule()));
}

void vmPathWarning::SetupWindow() {
  TGadgetWindow::SetupWindow();
  Follow();
}

void vmPathWarning::Follow() {
  TWindow* page = GetParent();
  const TWindow* edit = page ? page->ChildWithId(editId_) : nullptr;
  // Calls that come before both windows exist do nothing, since there is no window rectangle to
  // place the sign by.
  if (!edit || !IsCreated() || !edit->IsCreated()) return;
  PlaceBeside(*edit);
  // Kept even while the edit is disabled, so State can say Missing while IsShown is false.
  state_ = CheckPathHere(edit->GetText());
  const bool show = state_ == vmPathState::Missing && edit->IsWindowEnabled();
  if (show == shown_) return;
  shown_ = show;
  // Clears the hint before the sign goes, so that its text does not stay in the status bar.
  // Without a target no hint was passed on, and there is nothing to clear.
  if (!shown_ && GetHintTarget()) SetHintCommand(0);
  ShowWindow(shown_ ? SW_SHOWNA : SW_HIDE);
}

void vmPathWarning::PlaceBeside(const TWindow& edit) {
  const TRect r = edit.GetWindowRect();
  // Centred on the edit's height: an edit with its top at 100 and 22 high puts the sign at 103, as
  // (22 - 16) / 2 is 3.
  TPoint topLeft{r.right + kGap, r.top + (r.Height() - kSize) / 2};
  if (TWindow* parent = GetParent()) parent->ScreenToClient(topLeft);
  SetWindowPos(nullptr, topLeft.x, topLeft.y, kSize, kSize, SWP_NOZORDER | SWP_NOACTIVATE);
}

void vmPathWarning::FindHintTarget() {
  // The page is made before the status bar; the frame's hint target is
  // looked for when there is a hint to show.
  if (!GetHintTarget())
    if (TDecoratedFrame* frame = FrameOf(this)) SetHintTarget(frame->GetHintTarget());
}

void vmPathWarning::SetHintCommand(int id) {
  FindHintTarget();
  TGadgetWindow::SetHintCommand(id);
}

std::string vmPathWarning::GetTooltipText(int id) {
  FindHintTarget();
  return TGadgetWindow::GetTooltipText(id);
}

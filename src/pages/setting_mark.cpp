/*
 * Places, shows and paints a narrow bar that reflects two flags about a control's setting.
 * SetState stores the flags and calls Follow, which places the bar from the control's current
 * rectangle and shows or hides it; Paint then draws from the same flags. Nothing here watches the
 * control, so Follow has to be called again when it moves, resizes, appears or disappears.
 */
#include "pages/setting_mark.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/system_metrics.h"

vmSettingMark::vmSettingMark(TWindow* page, int control) : TWindow(page), control_(control) {
  Attr.Style = WS_CHILD;
  Attr.W = kWidth;
  Attr.H = kHeight;
}

void vmSettingMark::SetupWindow() {
  TWindow::SetupWindow();
  // Follow does nothing before the window exists, so flags set earlier take effect here.
  Follow();
}

void vmSettingMark::SetState(bool changed, bool notDefault) {
  if (changed == changed_ && notDefault == notDefault_) return;
  changed_ = changed;
  notDefault_ = notDefault;
  // A bar that is already showing needs this repaint, because Follow leaves its visibility alone
  // when only the colours change.
  if (IsCreated()) Invalidate();
  Follow();
}

void vmSettingMark::Follow() {
  TWindow* page = GetParent();
  const TWindow* control = page ? page->ChildWithId(control_) : nullptr;
  if (!control || !IsCreated() || !control->IsCreated()) return;
  const TRect r = control->GetWindowRect();
  // Beside a list, a bar of one line's height would tell of the line it
  // stands by; the list's setting (or its table) is the whole list.
  const int height = r.Height() > 2 * kHeight ? r.Height() : std::min(kHeight, r.Height());
  // A control at left 100, top 50 and 20 high gets a 14 high bar at x 92, y 53; one 100 high gets
  // a bar of its full height.
  TPoint topLeft{r.left - kGap - kWidth, r.top + (r.Height() - height) / 2};
  page->ScreenToClient(topLeft);
  SetWindowPos(nullptr, topLeft.x, topLeft.y, kWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
  const bool show = (changed_ || notDefault_) && control->IsWindowVisible();
  if (show == shown_) return;
  shown_ = show;
  ShowWindow(shown_ ? SW_SHOWNA : SW_HIDE);
}

std::string vmSettingMark::Spoken() const {
  if (changed_ && notDefault_) return "changed, not the default";
  if (changed_) return "changed";
  if (notDefault_) return "not the default";
  return {};
}

void vmSettingMark::Paint(TDC& dc, bool, TRect&) {
  TRect bar = GetClientRect();
  const TWindow* page = GetParent();
  dc.FillSolidRect(bar, page ? page->GetBkgndColor() : GetSysColor(COLOR_BTNFACE));
  if (notDefault_) {
    dc.FillSolidRect(bar, kNotDefaultColor);
    // The one-pixel amber frame stays visible only if the highlight is painted inside it; without
    // a change, amber fills the whole bar.
    bar.Inflate(-1, -1);
  }
  if (changed_) dc.FillSolidRect(bar, GetSysColor(COLOR_HIGHLIGHT));
}

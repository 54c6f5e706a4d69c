/*
 * Keeps the frame's position, size and maximized state in the user's preferences and reads them
 * back. A stored placement is returned only when it is complete and enough of its top still lies
 * on the desktop; otherwise the result is empty and the caller has to place the frame without it.
 */
#include "shell/frame_placement.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "platform/gdi/system_metrics.h"
#include "shell/user_preferences.h"

namespace {

// Marks a missing X or Y. Zero would not do, since it is an ordinary position, and neither would a
// small negative number, which occurs on a monitor left of the main one.
constexpr int kNone = -32768;
// How much of the window's top must lie on the desktop for a user to reach
// it: a piece of the title bar above it.
constexpr int kReachableWidth = 100;
constexpr int kReachableHeight = 30;

bool ReachableOnTheDesktop(const TRect& r) {
  const TRect desktop = TRect::FromSize(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                                        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
  if (desktop.IsEmpty()) return false;
  const int left = std::max(r.left, desktop.left), right = std::min(r.right, desktop.right);
  // On a desktop 1920 wide, a window 532 wide at x 1850 shows 70 pixels and is refused; at x 1800
  // it shows 120 and passes.
  return right - left >= kReachableWidth && r.top >= desktop.top && r.top + kReachableHeight <= desktop.bottom;
}

}  // namespace

std::optional<TWindowPlacement> RememberedFramePlacement(const vmUserPreferences& store) {
  const char* section = kFramePlacementSection;
  const int x = store.Number(section, "X", kNone), y = store.Number(section, "Y", kNone);
  const int w = store.Number(section, "Width", 0), h = store.Number(section, "Height", 0);
  if (x == kNone || y == kNone || w <= 0 || h <= 0) return std::nullopt;
  TWindowPlacement placement;
  placement.rcNormalPosition = TRect::FromSize(x, y, w, h);
  if (!ReachableOnTheDesktop(placement.rcNormalPosition)) return std::nullopt;
  placement.showCmd = store.Flag(section, "Maximized", false) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  return placement;
}

void RememberFramePlacement(const TWindow& frame, vmUserPreferences& store) {
  TWindowPlacement placement;
  if (!frame.GetWindowPlacement(placement)) return;
  const TRect& r = placement.rcNormalPosition;
  const char* section = kFramePlacementSection;
  store.SetNumber(section, "X", r.left);
  store.SetNumber(section, "Y", r.top);
  store.SetNumber(section, "Width", r.Width());
  store.SetNumber(section, "Height", r.Height());
  // A minimized frame counts as not maximized, so it is remembered with its normal rectangle.
  store.SetFlag(section, "Maximized", placement.showCmd == SW_SHOWMAXIMIZED);
  std::string why;
  if (!store.Save(why)) std::cerr << "quorvane: the window's place could not be remembered: " << why << '\n';
}

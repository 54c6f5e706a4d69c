/*
 * Drags a painted picture across the screen and restores what it covered. Take must come first,
 * since it sets the position, size and picture that Start relies on; Start opens the screen
 * context and fills the save-under; each MoveTo shifts both by the mouse's travel; End restores
 * the screen and drops the context. The held screen context doubles as the sign that a drag is
 * running, so MoveTo and End do nothing without it.
 */
#include "title/drag_image.h"

#include <algorithm>

#include "platform/gdi/memory_dc.h"
#include "platform/window/screen_dc.h"
#include "title/editor_code.h"

namespace {

// The smallest rectangle around both, including any gap between them; MoveTo copies that gap from
// the screen and writes it back unchanged.
TRect Union(const TRect& a, const TRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

vmDragImage::vmDragImage() = default;
vmDragImage::~vmDragImage() = default;

void vmDragImage::Take(vmEditorCode& item, TPoint screenTopLeft) {
  position_ = screenTopLeft;
  size_ = {item.GetBounds().Width(), item.GetBounds().Height()};
  picture_ = TBitmap(size_.cx, size_.cy);
  TMemoryDC dc;
  dc.SelectObject(picture_);
  item.Paint(dc);
}

void vmDragImage::Start(TPoint point) {
  screen_ = std::make_unique<TScreenDC>();
  lastPoint_ = point;
  saveUnder_ = TBitmap(size_.cx, size_.cy);
  TMemoryDC save;
  save.SelectObject(saveUnder_);
  save.BitBlt(0, 0, size_.cx, size_.cy, *screen_, position_.x, position_.y);
}

// The old place is put back from the save-under, the new place saved and the
// picture drawn there, all in memory first, so the screen changes at once.
void vmDragImage::MoveTo(TPoint point) {
  if (!screen_) return;
  const TRect before = TRect::FromSize(position_.x, position_.y, size_.cx, size_.cy);
  position_ = position_ + TPoint{point.x - lastPoint_.x, point.y - lastPoint_.y};
  lastPoint_ = point;
  const TRect after = TRect::FromSize(position_.x, position_.y, size_.cx, size_.cy);
  const TRect area = Union(before, after);

  TBitmap work(area.Width(), area.Height());
  TMemoryDC workDC;
  workDC.SelectObject(work);
  workDC.BitBlt(0, 0, area.Width(), area.Height(), *screen_, area.left, area.top);
  TMemoryDC saveDC;
  saveDC.SelectObject(saveUnder_);
  // The old place is cleaned before the new one is saved. Where the two overlap, the save-under
  // would otherwise pick up the picture itself. With a picture 100 wide moved from x 10 to 15,
  // area runs from 10 to 115 and the offsets are 0 and 5.
  workDC.BitBlt(before.left - area.left, before.top - area.top, size_.cx, size_.cy, saveDC, 0, 0);
  saveDC.BitBlt(0, 0, size_.cx, size_.cy, workDC, after.left - area.left, after.top - area.top);
  TMemoryDC pictureDC;
  pictureDC.SelectObject(picture_);
  workDC.BitBlt(after.left - area.left, after.top - area.top, size_.cx, size_.cy, pictureDC, 0, 0);
  screen_->BitBlt(area.left, area.top, area.Width(), area.Height(), workDC, 0, 0);
}

void vmDragImage::End() {
  if (!screen_) return;
  TMemoryDC saveDC;
  saveDC.SelectObject(saveUnder_);
  screen_->BitBlt(position_.x, position_.y, size_.cx, size_.cy, saveDC, 0, 0);
  screen_.reset();
}

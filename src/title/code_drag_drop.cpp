#include "title/code_drag_drop.h"

#include <algorithm>

#include "platform/base/module.h"
#include "platform/gdi/global_cursor.h"
#include "resources/ids.h"
#include "title/code_edit_box.h"
#include "title/editor_code.h"
#include "title/editor_string.h"

namespace {

TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace

vmCodeDragDrop::vmCodeDragDrop(TWindow& page, const TModule* module, vmCodeEditBox& profiled,
                               vmCodeEditBox& nonProfiled, std::function<void()> changed)
    : page_(page), boxes_{&profiled, &nonProfiled}, changed_(std::move(changed)) {
  if (module) handCursor_ = TCursor(*module, ids::IDCUR_HAND_NAME);
}

vmCodeDragDrop::~vmCodeDragDrop() {
  // Only while dragging is the dragged item the engine's own copy.
  if (state_ == State::Dragging) delete dragged_;
  if (dragImage_.IsActive()) ::SetCursor(cursorBeforeDrag_);
}

// Hovering.

vmCodeEditBox* vmCodeDragDrop::BoxAt(TPoint screen) const {
  for (vmCodeEditBox* box : boxes_) {
    // Only the part of the box that its frame shows.
    const TRect shown = Intersection(box->GetWindowRect(), box->GetParent()->GetWindowRect());
    if (shown.Contains(screen)) return box;
  }
  return nullptr;
}

void vmCodeDragDrop::ShowCursorOver(vmCodeEditBox* box, const TCursor* cursor) {
  for (vmCodeEditBox* b : boxes_) b->SetCursor(b == box ? cursor : nullptr);
}

void vmCodeDragDrop::Hover(TPoint point) {
  TPoint screen = point;
  page_.ClientToScreen(screen);
  hoverBox_ = BoxAt(screen);
  dragged_ = nullptr;
  state_ = State::Idle;
  if (!hoverBox_) {
    ShowCursorOver(nullptr, nullptr);
    return;
  }
  hoverBox_->ScreenToClient(screen);
  TGadget* item = hoverBox_->ItemAtX(screen.x);
  if (vmEditorCode* code = AsCode(item)) {
    dragged_ = code;
    state_ = State::OverCode;
    ShowCursorOver(hoverBox_, &handCursor_);
  } else if (AsPiece(item)) {
    static const TCursor textBeam(TCursor::Stock::TextBeam);
    ShowCursorOver(hoverBox_, &textBeam);
  } else {
    ShowCursorOver(nullptr, nullptr);
  }
}

void vmCodeDragDrop::ForgetHover() {
  if (state_ == State::Dragging) return;
  state_ = State::Idle;
  dragged_ = nullptr;
  hoverBox_ = nullptr;
}

bool vmCodeDragDrop::InBoxRow(const vmEditorCode* item) const {
  for (const vmCodeEditBox* box : boxes_)
    for (TGadget* g = box->FirstGadget(); g; g = g->NextGadget())
      if (g == item) return true;
  return false;
}

// The mouse.

bool vmCodeDragDrop::TrackMouseMove(unsigned keys, TPoint point) {
  switch (state_) {
    case State::Idle:
    case State::OverCode: Hover(point); break;
    case State::Pressed:
      if (keys & MK_LBUTTON)
        StartDrag(point);
      else
        state_ = State::OverCode;
      break;
    case State::Dragging:
      // A release the page never heard of (the mouse was taken from it)
      // ends the drag where the mouse is; the screen must not stay still.
      if (!(keys & MK_LBUTTON)) return TrackButtonUp(keys, point);
      dragImage_.MoveTo(point);
      break;
  }
  return state_ != State::Idle;
}

bool vmCodeDragDrop::TrackButtonDown(unsigned, TPoint point) {
  // The button goes down where the mouse is now, whether or not a move
  // over the code came first (the window that held the mouse before may
  // have taken that move).
  if (state_ == State::Idle || state_ == State::OverCode) Hover(point);
  if (state_ != State::OverCode) {
    dragged_ = nullptr;
    return false;
  }
  state_ = State::Pressed;
  vmCodeEditBox::activeBox = hoverBox_;
  return true;
}

bool vmCodeDragDrop::TrackButtonUp(unsigned, TPoint point) {
  switch (state_) {
    case State::Pressed: state_ = State::OverCode; return true;
    case State::Dragging:
      if (dragged_) Drop(point);
      state_ = State::Idle;
      return true;
    default: return false;
  }
}

// Drag and drop.

void vmCodeDragDrop::StartDrag(TPoint point) {
  changed_();
  vmCodeEditBox* target = vmCodeEditBox::activeBox;
  // The code may have left its row since the button went down.
  if (!target || !InBoxRow(dragged_)) {
    state_ = State::Idle;
    dragged_ = nullptr;
    return;
  }
  vmCodeEditBox& source = *dragged_->box;
  page_.SetCapture();
  TPoint topLeft = dragged_->GetBounds().TopLeft();
  source.ClientToScreen(topLeft);
  TPoint inPage = topLeft;
  page_.ScreenToClient(inPage);
  grabOffset_ = {point.x - inPage.x, point.y - inPage.y};
  draggedHeight_ = dragged_->GetBounds().Height();
  auto* copy = new vmEditorCode(*target, dragged_->Code(), dragged_->Name());
  dragImage_.Take(*dragged_, topLeft);
  dragSource_ = &source;
  sourceRow_ = source.Row();
  source.RemoveItem(dragged_);
  source.LayoutSession();
  source.Invalidate();
  source.UpdateWindow();
  dragged_ = copy;
  dragImage_.Start(point);
  state_ = State::Dragging;
  cursorBeforeDrag_ = ::SetCursor(&handCursor_);
}

void vmCodeDragDrop::Drop(TPoint point) {
  TPoint drop{point.x - grabOffset_.x, point.y - grabOffset_.y + draggedHeight_ / 2};
  page_.ClientToScreen(drop);
  vmCodeEditBox* into = nullptr;
  for (vmCodeEditBox* box : boxes_)
    if (!into && box->GetParent()->GetWindowRect().Contains(drop)) into = box;
  if (into) vmCodeEditBox::activeBox = into;
  dragImage_.End();
  page_.ReleaseCapture();
  ::SetCursor(cursorBeforeDrag_);
  vmCodeEditBox* target = vmCodeEditBox::activeBox;
  // Dropped outside both frames, the code is gone.
  if (target && into) {
    if (target->CanTakeCode(dragged_->Code()))
      DropInto(*target, drop);
    else
      PutBackSource();
  }
  delete dragged_;
  dragged_ = nullptr;
  dragSource_ = nullptr;
  sourceRow_.clear();
  changed_();
}

void vmCodeDragDrop::PutBackSource() {
  // No room where it was dropped: the code's own box is put back as it was.
  if (!dragSource_) return;
  dragSource_->ClearItems();
  dragSource_->AppendRow(sourceRow_);
  dragSource_->LayoutSession();
  dragSource_->edited = true;
}

void vmCodeDragDrop::DropInto(vmCodeEditBox& box, TPoint screen) {
  auto* item = new vmEditorCode(box, dragged_->Code(), dragged_->Name());
  TPoint p = screen;
  box.ScreenToClient(p);
  TGadget* under = box.ItemAtX(p.x);
  if (!under && p.x < 0 && box.FirstGadget()) {
    // Left of the row inside the frame: at its front.
    TGadget* first = box.FirstGadget();
    box.InsertItem(item, vmCodeEditBox::kBefore, first);
    if (AsCode(first)) box.InsertItem(new vmEditorString(box, ""), vmCodeEditBox::kAfter, item);
  } else {
    // Right of the row inside the frame: at its end.
    if (!under) under = box.LastGadget();
    if (vmEditorString* piece = AsPiece(under)) {
      box.InsertCodeAtPoint(item, piece, p.x - piece->GetBounds().left);
      if (AsCode(item->NextGadget())) box.InsertItem(new vmEditorString(box, ""), vmCodeEditBox::kAfter, item);
    } else if (vmEditorCode* code = AsCode(under)) {
      DropOnCode(box, *code, item);
    } else {
      box.InsertItem(item, vmCodeEditBox::kAfter);
    }
  }
  box.LayoutSession();
  box.edited = true;
}

void vmCodeDragDrop::DropOnCode(vmCodeEditBox& box, vmEditorCode& code, vmEditorCode* item) {
  TGadget* next = code.NextGadget();
  if (!next || AsCode(next)) box.InsertItem(new vmEditorString(box, ""), vmCodeEditBox::kAfter, &code);
  box.InsertItem(item, vmCodeEditBox::kAfter, &code);
  box.InsertItem(new vmEditorString(box, ""), vmCodeEditBox::kAfter, &code);
}

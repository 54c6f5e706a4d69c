#pragma once
// Dragging field codes with the mouse on the Title Bars page: a code can be
// dragged within its template box, into the other box, or out of both
// frames, which deletes it. Over a code the mouse shows the hand, over text
// the text beam. Points are in the page's client coordinates; the page takes
// the mouse while a code is dragged.
//
// Idle -> OverCode (the mouse is over a code) -> Pressed (the button went
// down on it) -> Dragging (it moved with the button down) -> Idle (the
// button came up: the code is dropped where the mouse is).
#include <functional>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/gdi/cursor.h"
#include "settings/title_template.h"
#include "title/drag_image.h"

class TGadget;
class TModule;
class TWindow;
class vmCodeEditBox;
class vmEditorCode;

class vmCodeDragDrop {
 public:
  enum class State { Idle, OverCode, Pressed, Dragging };

  // changed runs whenever a drag begins or ends: the page is then modified.
  vmCodeDragDrop(TWindow& page, const TModule* module, vmCodeEditBox& profiled, vmCodeEditBox& nonProfiled,
                 std::function<void()> changed);
  ~vmCodeDragDrop();
  vmCodeDragDrop(const vmCodeDragDrop&) = delete;
  vmCodeDragDrop& operator=(const vmCodeDragDrop&) = delete;

  // The mouse; each answers whether the drag took the message.
  bool TrackMouseMove(unsigned keys, TPoint point);
  bool TrackButtonDown(unsigned keys, TPoint point);
  bool TrackButtonUp(unsigned keys, TPoint point);
  // No code is under the mouse any more (the rows are read again); a drag
  // under way goes on.
  void ForgetHover();

  State GetState() const { return state_; }
  // The code under the mouse, pressed, or (while dragging) its copy.
  const vmEditorCode* DraggedItem() const { return dragged_; }

 private:
  // Hovering: which box and item lie under the point.
  void Hover(TPoint point);
  bool InBoxRow(const vmEditorCode* item) const;
  vmCodeEditBox* BoxAt(TPoint screen) const;
  void ShowCursorOver(vmCodeEditBox* box, const TCursor* cursor);
  void StartDrag(TPoint point);
  void Drop(TPoint point);
  void PutBackSource();
  void DropInto(vmCodeEditBox& box, TPoint screen);
  void DropOnCode(vmCodeEditBox& box, vmEditorCode& code, vmEditorCode* item);

  TWindow& page_;
  vmCodeEditBox* boxes_[2];
  std::function<void()> changed_;
  TCursor handCursor_;
  State state_ = State::Idle;
  vmEditorCode* dragged_ = nullptr;
  vmCodeEditBox* hoverBox_ = nullptr;
  TPoint grabOffset_;
  int draggedHeight_ = 0;
  vmDragImage dragImage_;
  // The dragged code's box before the drag, put back when the box it is
  // dropped in has no room for it.
  vmCodeEditBox* dragSource_ = nullptr;
  vmTemplateRow sourceRow_;
  const TCursor* cursorBeforeDrag_ = nullptr;
};

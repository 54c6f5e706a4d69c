#pragma once
// The picture of a field code that follows the mouse while it is dragged,
// drawn straight onto the screen over whatever lies there, with a save-under
// of the screen it covers. Between Start and End the screen stands still
// (a screen context is held), so the picture and the save-under agree with
// what the screen shows.
#include <memory>

#include "platform/base/geometry.h"
#include "platform/gdi/bitmap.h"

class TScreenDC;
class vmEditorCode;

class vmDragImage {
 public:
  vmDragImage();
  ~vmDragImage();

  // Paints item into the picture; screenTopLeft is where it stands.
  void Take(vmEditorCode& item, TPoint screenTopLeft);
  // Saves the screen under the picture's place; point (any coordinates)
  // is where the mouse is. The picture shows from the first move on.
  void Start(TPoint point);
  // The picture moves as far as the mouse did since the last point.
  void MoveTo(TPoint point);
  // The screen under the picture comes back.
  void End();

  bool IsActive() const { return screen_ != nullptr; }
  TSize Size() const { return size_; }

 private:
  std::unique_ptr<TScreenDC> screen_;
  TBitmap picture_{0, 0};
  TBitmap saveUnder_{0, 0};
  TPoint position_;
  TSize size_;
  TPoint lastPoint_;
};

#pragma once
// Following a page's size with its controls. A page records the client size
// for which its controls are placed (the reference); on a size change it
// takes the difference to the new size and moves or stretches controls by
// it, without repainting each one, and then repaints the whole page once.
#include <cstdint>

#include "platform/base/geometry.h"

class TDialog;
class TWindow;

struct vmLayoutReference {
  std::int16_t width = 0;
  std::int16_t height = 0;

  // Makes the client size of page's template the reference: where its
  // controls stand until the page is first laid out, even for a size change
  // that comes before its set-up.
  void RecordTemplate(const TDialog& page);
  // Makes the client size of page the reference.
  void Record(const TWindow& page);
  // The change from the reference to the page's client size now, which then
  // becomes the reference.
  TSize Advance(const TWindow& page);
};

// The control's rectangle in its parent's client coordinates.
TRect ChildRect(const TWindow& control);

// Moves the control of id by dx, dy and grows it by dw, dh (a size never
// drops below zero), without repainting it.
void ShiftControl(TWindow& page, int id, int dx, int dy, int dw = 0, int dh = 0);

// Stretches the control of id by dw and makes it as high as the page's
// client height minus bottomGap minus its top.
void StretchToBottom(TWindow& page, int id, int dw, int bottomGap);

// The page's client height below the control of id.
std::int16_t GapBelow(const TWindow& page, int id);

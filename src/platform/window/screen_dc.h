#pragma once
// A device context on the whole screen, in screen coordinates: drawing lands
// over every window, as the classic screen context draws straight onto the
// display, and BitBlt from it reads what the screen shows there. While any
// screen context exists the screen stands still: what the windows show when
// the first one is made stays on the screen, with whatever the contexts
// draw over it, and the mouse and keys still reach the windows below. When
// the last screen context is destroyed the windows show again. Hold one
// context for as long as a drawing on the screen must stay (a drag image
// from the start of the drag to its end).
#include "platform/gdi/dc.h"

class TScreenDC : public TDC {
 public:
  TScreenDC();
  ~TScreenDC() override;
  TScreenDC(const TScreenDC&) = delete;
  TScreenDC& operator=(const TScreenDC&) = delete;
};

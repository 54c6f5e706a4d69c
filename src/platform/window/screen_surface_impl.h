#pragma once
// Private to the window part: the surface that screen contexts draw on. The
// classic screen context draws straight onto the display; here the first
// screen context takes a picture of the screen (every visible window of the
// program, drawn in place; black where there is none) and shows it in a
// window above all others, through which input passes to the windows below.
// Screen contexts draw on that picture and read from it, so what one draws
// the next one reads. When the last screen context goes, the picture goes and
// the windows show again.
#include <memory>

#include "platform/gdi/gdi_bridge.h"

class QWidget;

class TScreenSurface {
 public:
  // The pixels of the surface (screen coordinates, one pixel per pixel),
  // shared by the screen contexts; made and shown by the first caller.
  static std::shared_ptr<TBitmap::Impl> Acquire();
  // The caller's context is gone; the last one takes the surface away.
  static void Release();
  // Shows what was drawn on the pixels.
  static void Refresh();
  // The window that shows the surface, or null when there is none.
  static QWidget* Window();
};

#pragma once
// System colours and metrics, with the classic light-grey defaults.
#include "platform/base/window_constants.h"

// The colour of a COLOR_... element (0x00BBGGRR); black for an unknown index.
TColorRef GetSysColor(int index);

// The colours are changed through SetSysColors (platform/window/system_colors.h),
// which tells every window.

// SM_CXSCREEN/SM_CYSCREEN: the screen (or the override below);
// SM_XVIRTUALSCREEN, SM_YVIRTUALSCREEN, SM_CXVIRTUALSCREEN,
// SM_CYVIRTUALSCREEN: the rectangle around every screen of the desktop (the
// override's screen while one is set);
// SM_CXBORDER/SM_CYBORDER: 1; SM_CYCAPTION: 20; SM_CYMENU: 18, a menu bar of
// one line in the layer's own font. 0 for an unknown index.
int GetSystemMetrics(int index);

// Makes SM_CXSCREEN/SM_CYSCREEN answer width x height; 0 x 0 returns to the
// real screen. Tests use it for the 640 x 480 and 1024 x 768 screens.
void SetScreenSizeOverride(int width, int height);

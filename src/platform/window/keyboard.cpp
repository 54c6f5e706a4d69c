#include "platform/window/keyboard.h"

#include "platform/window/input_filter_impl.h"

short GetKeyState(int virtualKey) { return IsKeyDown(virtualKey) ? short(0x8000) : 0; }

bool IsKeyDown(int virtualKey) { return TInputFilter::Instance().IsDown(virtualKey); }

#pragma once
// Key state as the layer saw it in the input that reached the program: a key
// is down from its press until its release. Shift, Ctrl and Alt also follow
// the modifiers of the latest input event.

// The classic answer: bit 0x8000 set while the key is down.
short GetKeyState(int virtualKey);
bool IsKeyDown(int virtualKey);

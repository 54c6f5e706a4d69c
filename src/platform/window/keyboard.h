#pragma once
// Key state as the layer saw it in the input that reached the program: a key
// is down from its press until its release. Shift, Ctrl and Alt also follow
// the modifiers of the latest input event.
#include <optional>

// The classic answer: bit 0x8000 set while the key is down, bit 1 while a
// toggle is on (see GetKeyToggle).
short GetKeyState(int virtualKey);
bool IsKeyDown(int virtualKey);
// The toggles: Caps Lock (VK_CAPITAL), Num Lock (VK_NUMLOCK) and Scroll Lock
// (VK_SCROLL) as the keyboard shows them, and overtype (VK_INSERT), which
// the Insert key turns in the edits. nullopt where the display cannot tell
// (no keyboard extension, no display) and for every other key.
std::optional<bool> GetKeyToggle(int virtualKey);

/*
 * Combines the input filter's record of held keys with the toggle state from the key locks.
 */
#include "platform/window/keyboard.h"

#include "platform/window/input_filter_impl.h"
#include "platform/window/key_locks_impl.h"

short GetKeyState(int virtualKey) {
  const std::optional<bool> toggle = GetKeyToggle(virtualKey);
  // A held key makes the short negative; an unknown toggle counts as off.
  return short((IsKeyDown(virtualKey) ? 0x8000 : 0) | (toggle.value_or(false) ? 1 : 0));
}

bool IsKeyDown(int virtualKey) { return TInputFilter::Instance().IsDown(virtualKey); }

std::optional<bool> GetKeyToggle(int virtualKey) { return TKeyLocks::Instance().State(virtualKey); }

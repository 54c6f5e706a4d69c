#pragma once
// Private to the window part: every live window object with the serial
// number it was given when it was made. Queued messages and broadcasts name
// a window by its serial, so one deleted meanwhile is simply not found.
#include <cstdint>

#include "platform/base/window_constants.h"

class TWindow;

class TLiveWindows {
 public:
  // A window object is made and destroyed.
  static void Add(const TWindow* window);
  static void Remove(const TWindow* window);
};

// A number that names a live window object; 0 for none.
std::uint64_t SerialOf(const TWindow* window);
TWindow* WindowWithSerial(std::uint64_t serial);

// Sends msg to every created window, parents before children, the trees in
// the order their roots were made. A window that a handler deletes is
// skipped with its children.
void BroadcastToAllWindows(UINT msg, WPARAM w, LPARAM l);

/*
 * Maps the address of each registered window to a serial number and broadcasts messages over the
 * window trees. Serials count up from 1 and are not reused, so an old one finds nothing even if a
 * new window occupies the same address.
 */
#include "platform/window/live_windows_impl.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/window/window.h"

namespace {

struct TRegistry {
  std::unordered_map<const TWindow*, std::uint64_t> serials;
  std::uint64_t next = 1;
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

void BroadcastTree(TWindow* w, UINT msg, WPARAM wp, LPARAM lp) {
  const std::uint64_t serial = SerialOf(w);
  if (w->IsCreated()) w->SendMessage(msg, wp, lp);
  // The handler may have deleted w, so the serial is checked before w is touched again.
  if (WindowWithSerial(serial) != w) return;
  for (TWindow* c = w->GetFirstChild(); c; c = c->Next()) BroadcastTree(c, msg, wp, lp);
}

}  // namespace

void TLiveWindows::Add(const TWindow* window) { Registry().serials[window] = Registry().next++; }

void TLiveWindows::Remove(const TWindow* window) { Registry().serials.erase(window); }

std::uint64_t SerialOf(const TWindow* window) {
  const auto it = Registry().serials.find(window);
  return it == Registry().serials.end() ? 0 : it->second;
}

TWindow* WindowWithSerial(std::uint64_t serial) {
  if (serial == 0) return nullptr;
  for (const auto& [w, s] : Registry().serials)
    if (s == serial) return const_cast<TWindow*>(w);
  return nullptr;
}

void BroadcastToAllWindows(UINT msg, WPARAM w, LPARAM l) {
  // Serials are collected first because a handler that makes or deletes windows would disturb
  // iteration over the map; sorting them gives creation order.
  std::vector<std::uint64_t> roots;
  for (const auto& [window, serial] : Registry().serials)
    if (!window->GetParent()) roots.push_back(serial);
  std::sort(roots.begin(), roots.end());
  for (std::uint64_t serial : roots)
    if (TWindow* root = WindowWithSerial(serial)) BroadcastTree(root, msg, w, l);
}

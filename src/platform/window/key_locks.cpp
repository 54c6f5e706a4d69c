/*
 * Answers whether a toggle is on: overtype from a stored flag, the three locks from the installed
 * reader or, without one, from the X11 display. When there is no GUI application or the platform
 * is not X11, the display path gives nullopt, which callers must keep apart from "off".
 */
#include "platform/window/key_locks_impl.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include "platform/base/window_constants.h"
#include "platform/window/x11_indicator_impl.h"

namespace {

const char* IndicatorName(int virtualKey) {
  switch (virtualKey) {
    case VK_CAPITAL: return "Caps Lock";
    case VK_NUMLOCK: return "Num Lock";
    case VK_SCROLL: return "Scroll Lock";
    default: return nullptr;
  }
}

}  // namespace

TKeyLocks& TKeyLocks::Instance() {
  static TKeyLocks locks;
  return locks;
}

std::optional<bool> TKeyLocks::State(int virtualKey) const {
  if (virtualKey == VK_INSERT) return overtype_;
  // The name lookup doubles as the test for a lock key, so neither the reader nor the display is
  // asked about another key.
  if (!IndicatorName(virtualKey)) return std::nullopt;
  return reader_ ? reader_(virtualKey) : FromDisplay(virtualKey);
}

std::optional<bool> TKeyLocks::FromDisplay(int virtualKey) const {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return std::nullopt;
  // Only the X11 platform has a keyboard whose locks can be read.
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? ReadX11Indicator(x11->display(), IndicatorName(virtualKey)) : std::nullopt;
}

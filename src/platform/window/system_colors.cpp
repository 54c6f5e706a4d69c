/*
 * Changes the stored system colours and carries them to the toolkit and the windows. SetSysColors
 * stores first, then rebuilds the palette, then broadcasts, so a window handling the message
 * already reads the new colours; a refused store ends the call before the other steps.
 */
#include "platform/window/system_colors.h"

#include <QApplication>
#include <QPalette>

#include "platform/gdi/gdi_bridge.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/system_colors_impl.h"
#include "platform/window/window_impl.h"

bool SetSysColors(int count, const int* indices, const TColorRef* values) {
  if (!StoreSysColors(count, indices, values)) return false;
  ApplySystemPalette();
  BroadcastToAllWindows(WM_SYSCOLORCHANGE, 0, 0);
  return true;
}

void ResetSysColors() {
  StoreDefaultSysColors();
  ApplySystemPalette();
}

void ApplySystemPalette() {
  // A palette needs a QApplication. Without one the stored colours simply wait until
  // EnsureLayerReady calls here again.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  auto color = [](int index) { return QtColorOf(GetSysColor(index)); };
  QPalette p;
  p.setColor(QPalette::Window, color(COLOR_BTNFACE));
  p.setColor(QPalette::WindowText, color(COLOR_BTNTEXT));
  p.setColor(QPalette::Base, color(COLOR_WINDOW));
  p.setColor(QPalette::AlternateBase, color(COLOR_WINDOW));
  p.setColor(QPalette::Text, color(COLOR_WINDOWTEXT));
  p.setColor(QPalette::Button, color(COLOR_BTNFACE));
  p.setColor(QPalette::ButtonText, color(COLOR_BTNTEXT));
  p.setColor(QPalette::Light, color(COLOR_BTNHIGHLIGHT));
  p.setColor(QPalette::Midlight, color(22));
  p.setColor(QPalette::Mid, color(COLOR_BTNSHADOW));
  p.setColor(QPalette::Dark, color(COLOR_BTNSHADOW));
  p.setColor(QPalette::Shadow, color(21));
  p.setColor(QPalette::Highlight, color(COLOR_HIGHLIGHT));
  p.setColor(QPalette::HighlightedText, color(COLOR_HIGHLIGHTTEXT));
  p.setColor(QPalette::ToolTipBase, color(24));
  p.setColor(QPalette::ToolTipText, color(23));
  // This must follow the lines above: setColor without a group writes the disabled group too and
  // would overwrite the grey.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, color(COLOR_GRAYTEXT));
  QApplication::setPalette(p);
}

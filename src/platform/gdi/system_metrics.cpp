/*
 * Answers colour and metric queries from process-wide state: a colour table that starts with the
 * defaults, and an override size that stands in for the real screen. Colour reads and writes share
 * one index check. Screen sizes are not cached: without an override each query asks Qt again, so a
 * changed desktop shows at the next call.
 */
#include "platform/gdi/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <array>

#include "platform/gdi/system_metrics_impl.h"

namespace {

constexpr int kColorCount = 25;

constexpr std::array<TColorRef, kColorCount> DefaultColors() {
  std::array<TColorRef, kColorCount> c{};
  c[0] = RGB(192, 192, 192);                // scroll bar
  c[1] = RGB(0, 128, 128);                  // desktop
  c[COLOR_ACTIVECAPTION] = RGB(0, 0, 128);
  c[3] = RGB(255, 255, 255);                // inactive caption
  c[4] = RGB(192, 192, 192);                // menu
  c[COLOR_WINDOW] = RGB(255, 255, 255);
  c[COLOR_WINDOWFRAME] = RGB(0, 0, 0);
  c[7] = RGB(0, 0, 0);                      // menu text
  c[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
  c[COLOR_CAPTIONTEXT] = RGB(255, 255, 255);
  c[10] = RGB(192, 192, 192);               // active border
  c[11] = RGB(192, 192, 192);               // inactive border
  c[12] = RGB(128, 128, 128);               // MDI background
  c[COLOR_HIGHLIGHT] = RGB(0, 0, 128);
  c[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
  c[COLOR_BTNFACE] = RGB(192, 192, 192);
  c[COLOR_BTNSHADOW] = RGB(128, 128, 128);
  c[COLOR_GRAYTEXT] = RGB(128, 128, 128);
  c[COLOR_BTNTEXT] = RGB(0, 0, 0);
  c[19] = RGB(0, 0, 0);                     // inactive caption text
  c[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
  c[21] = RGB(0, 0, 0);                     // 3-D dark shadow
  c[22] = RGB(223, 223, 223);               // 3-D light
  c[23] = RGB(0, 0, 0);                     // tooltip text
  // Red is the low byte, so this one is stored as 0x00E1FFFF.
  c[24] = RGB(255, 255, 225);               // tooltip background
  return c;
}

// The table is a local static, so a caller running during another file's static initialisation
// still finds the defaults in place.
std::array<TColorRef, kColorCount>& Colors() {
  static std::array<TColorRef, kColorCount> colors = DefaultColors();
  return colors;
}

int screenWidthOverride = 0;
int screenHeightOverride = 0;

bool ValidIndex(int index) { return index >= 0 && index < kColorCount; }

}  // namespace

TColorRef GetSysColor(int index) { return ValidIndex(index) ? Colors()[index] : 0; }

bool StoreSysColors(int count, const int* indices, const TColorRef* values) {
  // A count of 0 succeeds even with null arrays, as neither loop then runs.
  if (count < 0 || (count > 0 && (!indices || !values))) return false;
  // This pass ends before anything is written: indices 3 and 25 return false with colour 3
  // unchanged.
  for (int i = 0; i < count; ++i)
    if (!ValidIndex(indices[i])) return false;
  for (int i = 0; i < count; ++i) Colors()[indices[i]] = values[i];
  return true;
}

void StoreDefaultSysColors() { Colors() = DefaultColors(); }

namespace {

QRect VirtualDesktop() {
  QRect all;
  // Uniting with the null start rectangle gives the other one unchanged. Two 1920-wide screens at
  // x -1920 and 0 give x -1920 and width 3840; no screens give zeros.
  for (const QScreen* screen : QGuiApplication::screens()) all |= screen->geometry();
  return all;
}

}  // namespace

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      if (screenWidthOverride > 0) return screenWidthOverride;
      if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().width();
      return 0;
    case SM_CYSCREEN:
      if (screenHeightOverride > 0) return screenHeightOverride;
      if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().height();
      return 0;
    case SM_XVIRTUALSCREEN: return screenWidthOverride > 0 ? 0 : VirtualDesktop().x();
    case SM_YVIRTUALSCREEN: return screenWidthOverride > 0 ? 0 : VirtualDesktop().y();
    case SM_CXVIRTUALSCREEN: return screenWidthOverride > 0 ? screenWidthOverride : VirtualDesktop().width();
    case SM_CYVIRTUALSCREEN: return screenWidthOverride > 0 ? screenHeightOverride : VirtualDesktop().height();
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CYCAPTION: return 20;
    case SM_CYMENU: return 18;
    default: return 0;
  }
}

// Zero or less is stored as 0, which the queries read as no override, so a negative size is never
// returned.
void SetScreenSizeOverride(int width, int height) {
  screenWidthOverride = width > 0 ? width : 0;
  screenHeightOverride = height > 0 ? height : 0;
}

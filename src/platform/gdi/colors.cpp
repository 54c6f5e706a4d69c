/*
 * Converts colours channel by channel; ColorRefOf drops the alpha.
 */
#include "platform/gdi/colors_impl.h"

QColor QtColorOf(TColorRef color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

TColorRef ColorRefOf(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

#pragma once
// Classic colour references and the toolkit's colours.
#include <QColor>

#include "platform/base/window_constants.h"

QColor QtColorOf(TColorRef color);
TColorRef ColorRefOf(QRgb rgb);

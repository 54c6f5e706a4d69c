#pragma once
// The toolkit font behind a TFont, for the layer's own drawing and widgets.
#include <QFont>

#include "platform/gdi/font.h"

QFont QtFontOf(const TFont& font);

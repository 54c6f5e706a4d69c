/*
 * Turns a point size into the pixel height TFont expects, at a fixed 96 pixels per inch.
 */
#include "platform/gadgets/gadget_window_font.h"

#include "platform/gdi/gdi_constants.h"
#include "platform/base/geometry.h"

namespace {
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;
}  // namespace

// 10 points give 960 / 72 = 13.33, which MulDiv rounds to 13, so the height is -13.
TGadgetWindowFont::TGadgetWindowFont(int pointSize, bool bold, bool italic)
    : TFont(-MulDiv(pointSize, kPixelsPerInch, kPointsPerInch), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic,
            false, false, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
            VARIABLE_PITCH | FF_SWISS, {}) {}

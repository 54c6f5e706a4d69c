#pragma once
// Drawing numbers beyond those of window_constants.h: font description
// values, the rest of the text drawing flags, raster operations. Their values
// are the classic system's.
#include <cstdint>

#include "platform/base/window_constants.h"

// A colour that does not exist: GetPixel outside the surface.
constexpr TColorRef CLR_INVALID = 0xFFFFFFFF;

// Font weights.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// Character sets. Every text of the program is Windows-1252, so the set is
// recorded but does not change the drawing.
constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;

// Precisions (recorded, no effect here).
constexpr int OUT_DEFAULT_PRECIS = 0;
constexpr int CLIP_DEFAULT_PRECIS = 0;

// Qualities: only the antialiased ones smooth the glyphs; the others draw
// them in whole pixels of the text colour, as the classic screen did.
constexpr int DEFAULT_QUALITY = 0;
constexpr int DRAFT_QUALITY = 1;
constexpr int PROOF_QUALITY = 2;
constexpr int NONANTIALIASED_QUALITY = 3;
constexpr int ANTIALIASED_QUALITY = 4;

// Pitch (low two bits) and family (bits 4 to 7).
constexpr int DEFAULT_PITCH = 0x00;
constexpr int FIXED_PITCH = 0x01;
constexpr int VARIABLE_PITCH = 0x02;
constexpr int FF_DONTCARE = 0x00;
constexpr int FF_ROMAN = 0x10;
constexpr int FF_SWISS = 0x20;
constexpr int FF_MODERN = 0x30;
constexpr int FF_SCRIPT = 0x40;
constexpr int FF_DECORATIVE = 0x50;

// Text drawing flags that window_constants.h does not list.
constexpr unsigned DT_TOP = 0x0000;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_NOCLIP = 0x0100;

// ExtTextOut options.
constexpr unsigned ETO_OPAQUE = 0x0002;
constexpr unsigned ETO_CLIPPED = 0x0004;

// Raster operations besides SRCCOPY.
constexpr std::uint32_t PATCOPY = 0x00F00021;

#pragma once
// What the other parts of the layer may use of the drawing part: the toolkit
// objects behind the classic drawing objects, painter contexts, and the one
// crossing between Windows-1252 texts and the toolkit's strings. Only the
// layer's own sources include it.
#include "platform/gdi/bitmap_impl.h"
#include "platform/gdi/colors_impl.h"
#include "platform/gdi/cp1252_impl.h"
#include "platform/gdi/cursor_impl.h"
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/font_impl.h"
#include "platform/gdi/system_metrics_impl.h"

#pragma once
// The light grey the template editor's windows paint on, whatever the
// system colours are.
#include "platform/base/window_constants.h"

inline constexpr TColorRef kEditorGrey = RGB(192, 192, 192);

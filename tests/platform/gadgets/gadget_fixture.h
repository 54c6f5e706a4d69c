#pragma once
// Resources for the gadget tests: glyph bitmaps drawn on the classic light
// grey face, hint strings and the status bar's mode labels.
#include <string>

#include "platform/base/module.h"

namespace gadget_fixture {

constexpr int kOpen = 24332;      // 20 x 20 glyph, hint "##DH_OPEN"
constexpr int kSave = 24333;      // 20 x 20 glyph, hint "##DH_SAVE"
constexpr int kCopy = 24323;      // 20 x 20 glyph, no hint string
constexpr int kLongHint = 24999;  // 20 x 20 glyph, a 200-character hint
constexpr int kPage1 = 24012;     // 32 x 32 glyphs of the tool box
constexpr int kPageCount = 9;     // kPage1 .. kPage1 + 8

// The glyphs: a black square frame of the glyph's size less 4 pixels on
// every side, filled white, with a coloured square (different per glyph) in
// the middle.
constexpr int kFrameInset = 4;

TModule& Module();
// The modes string of the fixture: "E|KAPS|NUMM|SCR|OVT|R".
inline constexpr const char* kModeLabels = "E|KAPS|NUMM|SCR|OVT|R";
std::string LongHint();
// Where screenshots go.
std::string ScreenshotPath(const std::string& name);

}  // namespace gadget_fixture

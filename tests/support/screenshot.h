#pragma once
// Renders a created window and saves it as ${QV_SCREENSHOT_DIR}/<name>.png.
// Returns the path, or an empty string when the window has no widget.
#include <string>

class QImage;
class TWindow;

std::string SaveScreenshot(const TWindow& window, const std::string& name);
// The window rendered at device pixel ratio 1, whole (non-client included).
QImage RenderWindow(const TWindow& window);

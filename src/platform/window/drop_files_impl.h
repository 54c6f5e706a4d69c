#pragma once
// Private to the platform layer: the handle of a drop, made by the window
// that takes it.
#include <string>
#include <vector>

#include "platform/window/drop_files.h"

HDROP MakeDrop(std::vector<std::string> files);

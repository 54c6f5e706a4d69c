#pragma once
// Writes an RGB picture as a PNG file, so that tests can save what they
// check for a person to look at.
#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

bool WritePng(const std::string& path, const RgbImage& image);

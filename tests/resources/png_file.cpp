/*
 * Builds a complete PNG in memory and writes it to disk in one call. WritePng puts a filter byte
 * before each pixel row, compresses the result with zlib and wraps it in three chunks through
 * PutChunk, which uses PutBigEndian for PNG's byte order. The file is opened after compression has
 * succeeded, so a failure there leaves an existing file alone.
 */
#include "png_file.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* tag, const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, std::uint32_t(data.size()));
  // The checksum covers the tag and the data but not the length, so start is taken after the
  // length is written.
  const std::size_t start = out.size();
  out.insert(out.end(), tag, tag + 4);
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0, out.data() + start, uInt(out.size() - start));
  PutBigEndian(out, std::uint32_t(crc));
}

}  // namespace

bool WritePng(const std::string& path, const RgbImage& image) {
  // Each row starts with filter type 0 (none).
  std::vector<std::uint8_t> raw;
  const std::size_t stride = std::size_t(image.width) * 3;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    // rgb must hold at least height times stride bytes, since rows are read through a raw pointer.
    const auto* row = image.rgb.data() + stride * std::size_t(y);
    raw.insert(raw.end(), row, row + stride);
  }
  // compress takes the buffer's size in packedSize and overwrites it with the size used, so the
  // resize has to follow it.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress(packed.data(), &packedSize, raw.data(), uLong(raw.size())) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<std::uint8_t> header;
  PutBigEndian(header, std::uint32_t(image.width));
  PutBigEndian(header, std::uint32_t(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace

  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!out) return false;
  return std::fwrite(file.data(), 1, file.size(), out.get()) == file.size();
}

/*
 * Builds one set of bitmap and string resources in memory and serves it as a module that lives
 * until the program ends. The glyph rows are drawn first, the bitmap resources are then made from
 * pointers to those rows, and the module is made from the finished set, so the constructor's steps
 * have to keep their order. It also forms screenshot paths from an environment variable, or from a
 * compiled-in directory when that is unset or empty.
 */
#include "gadget_fixture.h"

#include <cstdlib>
#include <vector>

#include "platform/base/resource_types.h"

namespace gadget_fixture {
namespace {

// 0 face, 1 black, 2 white, 3 shadow, then colours for the glyphs' middles.
const std::vector<std::uint32_t> kPalette{0xC0C0C0, 0x000000, 0xFFFFFF, 0x808080, 0x0000FF,
                                          0xFF0000, 0x00A000, 0x00FFFF, 0xFF00FF, 0x008080};

struct Glyph {
  std::vector<std::string> rows;
  std::vector<const char*> pointers;
};

Glyph MakeGlyph(int size, int colour) {
  Glyph glyph;
  const int last = size - 1 - kFrameInset;
  for (int y = 0; y < size; ++y) {
    std::string row;
    for (int x = 0; x < size; ++x) {
      const bool inFrame = x >= kFrameInset && x <= last && y >= kFrameInset && y <= last;
      const bool edge = x == kFrameInset || x == last || y == kFrameInset || y == last;
      // Doubled coordinates measure the distance from the centre without fractions. For size 20
      // the test is |2x - 19| < 6, which holds for x from 7 to 12.
      const bool middle = std::abs(2 * x - (size - 1)) < size / 3 && std::abs(2 * y - (size - 1)) < size / 3;
      row += !inFrame ? '0' : edge ? '1' : middle ? char('0' + colour) : '2';
    }
    glyph.rows.push_back(row);
  }
  // The pointers are taken once all rows are in, because growing the vector could move the
  // strings. They stay valid when the glyph is returned or moved, as a moved vector hands over its
  // buffer.
  for (const auto& row : glyph.rows) glyph.pointers.push_back(row.c_str());
  return glyph;
}

struct Resources {
  std::vector<Glyph> glyphs;
  std::vector<TBitmapResource> bitmaps;
  std::string longHint = std::string(200, 'h');
  std::vector<TStringResource> strings;
  TResourceSet set;
  TModule module{"gadget tests", TResourceSet{}};

  Resources() {
    const int small[] = {kOpen, kSave, kCopy, kLongHint};
    glyphs.reserve(4 + kPageCount);
    for (int i = 0; i < 4; ++i) glyphs.push_back(MakeGlyph(20, 4 + i));
    // The remainder keeps the colour between 4 and 9, the last palette index and the last single
    // digit; page 6 starts again at 4.
    for (int i = 0; i < kPageCount; ++i) glyphs.push_back(MakeGlyph(32, 4 + i % 6));
    for (int i = 0; i < 4; ++i) bitmaps.push_back(TBitmapResource{small[i], 20, 20, kPalette, glyphs[i].pointers});
    for (int i = 0; i < kPageCount; ++i)
      bitmaps.push_back(TBitmapResource{kPage1 + i, 32, 32, kPalette, glyphs[4 + i].pointers});
    strings = {{kOpen, "##DH_OPEN"}, {kSave, "##DH_SAVE"}, {kLongHint, longHint.c_str()}, {32530, kModeLabels}};
    set.bitmaps = bitmaps;
    set.strings = strings;
    module = TModule("gadget tests", set);
  }
};

}  // namespace

TModule& Module() {
  static Resources resources;
  return resources.module;
}

std::string LongHint() { return std::string(200, 'h'); }

std::string ScreenshotPath(const std::string& name) {
  const char* dir = std::getenv("QV_SCREENSHOT_DIR");
  return std::string(dir && *dir ? dir : QV_SCREENSHOT_DIR) + "/" + name + ".png";
}

}  // namespace gadget_fixture

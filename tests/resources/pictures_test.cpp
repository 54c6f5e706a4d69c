/*
 * Checks bitmaps, icons and cursors that are stored as rows of text, one character per pixel. In
 * bitmaps a character is a hex digit that indexes a palette of sixteen colours; in cursors it is
 * one of three marks. The last test turns the bitmaps and cursors into enlarged PNG files and
 * indexes rows and palettes directly, so it depends on the shapes that the tests before it check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/module.h"
#include "platform/base/window_constants.h"
#include "png_file.h"
#include "resources/ids.h"
#include "resources/program_resources.h"

namespace {

const TModule& Program() {
  static const TModule module("quorvane", ProgramResources());
  return module;
}

// Index of RGB(192, 192, 192) in the sixteen-colour palette that the bitmaps must use.
constexpr int kSilver = 8;

// Accepts upper case only: 'B' gives 11, while 'b' gives -1 and makes the row test fail.
int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One size serves for width and height, as the bitmaps listed here are all square.
TEST(Bitmaps, EveryNamedBitmapHasItsSize) {
  const struct {
    int id, size;
  } want[] = {
      {24012, 32}, {24011, 32}, {24008, 32}, {24601, 32}, {24009, 32}, {24010, 32}, {24007, 32},
      {24332, 20}, {24333, 20}, {24323, 20}, {24322, 20}, {24324, 20}, {24310, 20}, {24381, 20},
      {26000, 66},
  };
  for (const auto& w : want) {
    const TBitmapResource* bitmap = Program().FindBitmap(w.id);
    ASSERT_NE(bitmap, nullptr) << w.id;
    EXPECT_EQ(bitmap->width, w.size) << w.id;
    EXPECT_EQ(bitmap->height, w.size) << w.id;
  }
}

TEST(Bitmaps, RowsAreFullAndUseTheClassicSixteenColours) {
  // The order matters as much as the colours, because a row's digit is the index: '9' means pure
  // red.
  const TColorRef classic[16] = {
      RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
      RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128),
      RGB(192, 192, 192), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
      RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
  };
  for (const TBitmapResource& bitmap : Program().Resources().bitmaps) {
    SCOPED_TRACE(bitmap.id);
    ASSERT_EQ(bitmap.palette.size(), 16u);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(bitmap.palette[i], classic[i]) << i;
    }
    // Row count and row length are asserted before use, because later code reads rows[y][x] by
    // width and height.
    ASSERT_EQ(int(bitmap.rows.size()), bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
      const std::string_view row = bitmap.rows[y];
      ASSERT_EQ(int(row.size()), bitmap.width) << "row " << y;
      for (char c : row) {
        ASSERT_GE(Digit(c), 0) << "row " << y << " holds '" << c << "'";
      }
    }
  }
}

TEST(Bitmaps, GlyphCornersAreButtonFace) {
  for (const TBitmapResource& bitmap : Program().Resources().bitmaps) {
    // Last column and row: a bitmap 32 wide is sampled at 0 and 31.
    const int w = bitmap.width - 1, h = bitmap.height - 1;
    for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
      EXPECT_EQ(Digit(bitmap.rows[y][x]), kSilver) << bitmap.id << " at " << x << "," << y;
  }
}

TEST(Icons, ProgramIconShowsAnExistingPicture) {
  const TIconResource* icon = Program().FindIcon(ids::IDI_PROGRAM);
  ASSERT_NE(icon, nullptr);
  // An icon has no pixels of its own; it names a bitmap by id, so a wrong id would leave it
  // without a picture.
  const TBitmapResource* picture = Program().FindBitmap(icon->bitmapId);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 32);
  EXPECT_EQ(picture->height, 32);
  // The same index that the corner test demands, so the corners of the icon's picture are
  // transparent.
  EXPECT_EQ(icon->transparentIndex, kSilver);
}

TEST(Cursors, HelpAndHandCursorsHaveValidHotSpots) {
  const TCursorResource* help = Program().FindCursor(ids::IDCUR_HELP);
  const TCursorResource* hand = Program().FindCursor("VMHandCursor");
  ASSERT_NE(help, nullptr);
  ASSERT_NE(hand, nullptr);
  for (const TCursorResource* cursor : {help, hand}) {
    // A cursor may be known by number only and then has a null name, which must not reach the
    // trace.
    SCOPED_TRACE(cursor->name ? cursor->name : "24000");
    ASSERT_EQ(int(cursor->rows.size()), cursor->height);
    for (std::string_view row : cursor->rows) {
      ASSERT_EQ(int(row.size()), cursor->width);
      EXPECT_EQ(row.find_first_not_of("#. "), std::string_view::npos) << row;
    }
    // The hot spot must lie inside the picture before it is used as an index below; a cursor 32
    // wide allows 0 to 31.
    ASSERT_GE(cursor->hotX, 0);
    ASSERT_GE(cursor->hotY, 0);
    ASSERT_LT(cursor->hotX, cursor->width);
    ASSERT_LT(cursor->hotY, cursor->height);
    // The hot spot is a drawn pixel: the arrow's tip, the fingertip.
    EXPECT_EQ(cursor->rows[cursor->hotY][cursor->hotX], '#');
  }
}

// Repeats each source pixel as a block of scale by scale. Integer division finds the source: at
// scale 4, output columns 4 to 7 all read source column 1. The bytes are appended row by row as
// red, green, blue.
RgbImage Enlarged(int width, int height, int scale, auto colourAt) {
  RgbImage image{width * scale, height * scale, {}};
  // The casts make the product size_t instead of int. A 32 by 32 picture at scale 4 needs 128 *
  // 128 * 3 = 49152 bytes.
  image.rgb.reserve(std::size_t(image.width) * std::size_t(image.height) * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const TColorRef c = colourAt(x / scale, y / scale);
      image.rgb.insert(image.rgb.end(), {std::uint8_t(GetRValue(c)), std::uint8_t(GetGValue(c)),
                                         std::uint8_t(GetBValue(c))});
    }
  }
  return image;
}

// Saves every picture four times enlarged, for a person to look at.
TEST(Pictures, SavedForReview) {
  // The environment variable, if set, wins over the directory compiled in under the same name.
  const char* env = std::getenv("QV_SCREENSHOT_DIR");
  const std::filesystem::path dir = std::filesystem::path(env ? env : QV_SCREENSHOT_DIR) / "resources";
  std::filesystem::create_directories(dir);
  for (const TBitmapResource& bitmap : Program().Resources().bitmaps) {
    const auto image = Enlarged(bitmap.width, bitmap.height, 4, [&](int x, int y) {
      // The digit is used directly as a palette index, so each character must be a valid digit, as
      // the row test demands.
      return bitmap.palette[Digit(bitmap.rows[y][x])];
    });
    EXPECT_TRUE(WritePng((dir / ("bitmap_" + std::to_string(bitmap.id) + ".png")).string(), image));
  }
  for (const TCursorResource& cursor : Program().Resources().cursors) {
    const auto image = Enlarged(cursor.width, cursor.height, 4, [&](int x, int y) {
      const char c = cursor.rows[y][x];
      // Spaces come out teal, which keeps them apart from the black and white pixels of the cursor
      // itself.
      return c == '#' ? RGB(0, 0, 0) : c == '.' ? RGB(255, 255, 255) : RGB(0, 128, 128);
    });
    // Falls back to the number for cursors without a name, so each file name still tells which
    // cursor it shows.
    const std::string name = cursor.name ? cursor.name : std::to_string(cursor.id);
    EXPECT_TRUE(WritePng((dir / ("cursor_" + name + ".png")).string(), image));
  }
}

}  // namespace

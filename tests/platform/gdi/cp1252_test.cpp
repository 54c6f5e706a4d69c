/*
 * Checks the conversion between Windows-1252 bytes and Qt strings in both directions. Bytes
 * without a character come in as U+FFFD, and text holding a character without a byte is refused on
 * the way out. The refusal tests fill the output beforehand to show that a failed conversion
 * leaves it untouched.
 */
#include "platform/gdi/cp1252_impl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1252, EveryDefinedByteSurvivesTheRoundTrip) {
  std::string all;
  // Leaves out NUL, which has a test of its own, and the five undefined bytes, so 250 bytes make
  // the trip.
  for (int b = 1; b < 256; ++b)
    if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) all.push_back(char(b));
  std::string back;
  ASSERT_TRUE(Cp1252FromQString(QStringFromCp1252(all), back));
  EXPECT_EQ(back, all);
}

TEST(Cp1252, HighControlRangeMapsToWindowsCharacters) {
  // Bytes 0x80 to 0x9F need a table, as 0x80 becomes U+20AC; from 0xA0 on, the byte equals the
  // code point.
  const struct { unsigned char byte; char16_t character; } rows[] = {
      {0x80, 0x20AC}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x92, 0x2019},
      {0x96, 0x2013}, {0x99, 0x2122}, {0x9F, 0x0178}, {0xA0, 0x00A0},
      {0xE9, 0x00E9}, {0xFF, 0x00FF}, {'A', u'A'}};
  for (const auto& row : rows) {
    const QString text = QStringFromCp1252(std::string(1, char(row.byte)));
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text[0].unicode(), row.character) << int(row.byte);
  }
}

TEST(Cp1252, UndefinedBytesComeInAsReplacementAndAreRefusedOut) {
  for (const unsigned char byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    const QString text = QStringFromCp1252(std::string(1, char(byte)));
    EXPECT_EQ(text, QString(QChar(0xFFFD))) << int(byte);
    std::string out = "kept";
    EXPECT_FALSE(Cp1252FromQString(text, out));
    EXPECT_EQ(out, "kept");
  }
}

TEST(Cp1252, CharactersWithoutAByteAreRefused) {
  // The second text begins with two convertible letters, so it would expose partial output. The
  // third is a surrogate pair, and U+0081 is refused although its number would fit a byte.
  for (const QString& text : {QString(QChar(0x0100)), QStringLiteral("ok\u4E2D"), QString::fromUcs4(U"\U0001F600"),
                              QString(QChar(0x0081))}) {
    std::string out = "kept";
    EXPECT_FALSE(Cp1252FromQString(text, out)) << text.toStdString();
    EXPECT_EQ(out, "kept");
  }
}

TEST(Cp1252, NulBytesAndEmptyTextsPass) {
  // The length is given because construction from the bare literal would stop at the NUL.
  const std::string withNul("a\0b", 3);
  std::string out = "x";
  ASSERT_TRUE(Cp1252FromQString(QStringFromCp1252(withNul), out));
  EXPECT_EQ(out, withNul);
  ASSERT_TRUE(Cp1252FromQString(QString(), out));
  EXPECT_EQ(out, "");
}

}  // namespace

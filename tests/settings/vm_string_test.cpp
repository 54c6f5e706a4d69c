/*
 * Pins down the behaviour of vmString and its case-folding sibling vmStringI, from buffer sizes to
 * comparison. The two share one buffer and editing interface and differ in a case flag that
 * searches consult and in operators chosen by class. Out-of-range arguments are tested throughout,
 * because the methods answer them with a fixed result or leave the text alone. Many tests are
 * tables whose rows are run against freshly built strings, so one row cannot affect the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "settings/vm_string.h"
#include "settings/vm_string_i.h"

namespace {

// A string built from text gets its length plus 10 bytes, so "abc" has 13 and a null array 10.
// Numbers get 25 whatever their digits. Insert and Prepend enlarge the old buffer by the added
// length, 14 to 16 and 12 to 15, and Append does so even where the text would have fitted, 64 to
// 67.
TEST(vmStringBuffer, ConstructorsAndReallocationsChooseTheDocumentedSizes) {
  vmString assigned("x");
  assigned.Assign(vmString("hello"));
  vmString appended;  // 64 bytes, then grows by what is added
  appended.Append(vmString("abc"));
  vmString inserted("abcd");  // 14 bytes
  inserted.Insert(vmString("XY"), 2);
  vmString prepended("ab");  // 12 bytes
  prepended.Prepend(vmString("123"));

  struct Case {
    const char* what;
    // Held by reference, so the capacity read is that of the object under test and not one chosen
    // by the copy constructor.
    const vmString& s;
    int capacity;
    const char* text;
  };
  const vmString fromDefault;
  const vmString fromArray("abc");
  const vmString fromNull(static_cast<const char*>(nullptr));
  const vmString fromCopy(fromArray);
  const vmString fromShort(static_cast<std::int16_t>(-5));
  const vmString fromLong(static_cast<std::int32_t>(70000));
  const vmString fromChar('Q');
  const Case cases[] = {
      {"default", fromDefault, 64, ""},         {"array", fromArray, 13, "abc"},
      {"null array", fromNull, 10, ""},         {"copy", fromCopy, 13, "abc"},
      {"16-bit", fromShort, 25, "-5"},          {"32-bit", fromLong, 25, "70000"},
      {"char", fromChar, 11, "Q"},              {"Assign", assigned, 15, "hello"},
      {"Append", appended, 67, "abc"},          {"Insert", inserted, 16, "abXYcd"},
      {"Prepend", prepended, 15, "123ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.s.Capacity(), c.capacity) << c.what;
    EXPECT_STREQ(c.s.Text(), c.text) << c.what;
    EXPECT_EQ(c.s.BlockSize(), 64) << c.what;
  }
}

TEST(vmStringBuffer, AppendOfEmptyAndSelfAssignLeaveEverythingAsItWas) {
  vmString s("abc");
  // The address is kept to be compared as a pointer: a new buffer with the same text would fail
  // the test.
  const char* before = s.Text();
  s.Append(vmString());
  s.Prepend(vmString());
  s.Insert(vmString(), 1);
  s.Assign(s);
  s = s;
  EXPECT_EQ(s.Text(), before);
  EXPECT_EQ(s.Capacity(), 13);
  EXPECT_STREQ(s.Text(), "abc");
}

// Source and target share one buffer here. Inserting the first two characters of "abababab" at 1
// gives "a", "ab", "bababab". The final Overwrite puts the first three characters onto themselves,
// so the text stays as it was.
TEST(vmStringBuffer, OperationsWithItselfAsArgumentReadBeforeTheBufferIsFreed) {
  vmString s("ab");
  s.Append(s);
  EXPECT_STREQ(s.Text(), "abab");
  s.Prepend(s);
  EXPECT_STREQ(s.Text(), "abababab");
  s.Insert(s, 1, 2);
  EXPECT_STREQ(s.Text(), "aabbababab");
  s.Overwrite(0, 3, s);
  EXPECT_STREQ(s.Text(), "aabbababab");
}

// The constructor cuts 40000 characters to kMaxLength, and an Append to a string already that long
// adds nothing.
TEST(vmStringBuffer, TextsBeyondTheSixteenBitLimitAreCut) {
  const std::string huge(40000, 'x');
  vmString s(huge.c_str());
  EXPECT_EQ(s.Length(), vmString::kMaxLength);
  EXPECT_EQ(s.Capacity(), vmString::kMaxCapacity);
  s.Append(vmString("more"));
  EXPECT_EQ(s.Length(), vmString::kMaxLength);

  // Growth by Append is never given back by Remove; the buffer size must
  // still stay representable and hold the text.
  vmString cycled;
  const std::string chunk(1000, 'y');
  // Starting at 64 bytes, a hundred appends of 1000 would ask for 100064 if the growth were simply
  // added up, far more than 16 bits can hold. The capacity must stop at its maximum, yet leave
  // room for the last 1000 characters and their terminator.
  for (int i = 0; i < 100; ++i) {
    cycled.Append(vmString(chunk.c_str()));
    cycled.Remove(0, -1);
  }
  cycled.Append(vmString(chunk.c_str()));
  EXPECT_EQ(cycled.Length(), 1000);
  EXPECT_LE(cycled.Capacity(), vmString::kMaxCapacity);
  EXPECT_GT(cycled.Capacity(), 1000);
}

// A vmString built from a folded one is case-sensitive again, and so is a substring of it. Code
// that must go on folding therefore has to keep the vmStringI type, which operator+ does for two
// such operands; the static assertions check that at compile time.
TEST(vmStringCase, FlagFollowsTheConstructingClass) {
  const vmStringI folded("abc");
  EXPECT_FALSE(folded.IsCaseSensitive());
  EXPECT_FALSE(vmStringI(vmString("a")).IsCaseSensitive());
  EXPECT_FALSE(vmStringI(static_cast<std::int16_t>(1)).IsCaseSensitive());
  EXPECT_TRUE(vmString(folded).IsCaseSensitive());
  EXPECT_TRUE(folded.SubString(0, 1).IsCaseSensitive());

  vmString target("x");
  target = folded;  // assignment copies the text, not the flag
  EXPECT_TRUE(target.IsCaseSensitive());

  const auto joined = vmStringI("ab") + vmStringI("cd");
  static_assert(std::is_same_v<decltype(joined), const vmStringI>);
  EXPECT_FALSE(joined.IsCaseSensitive());
  EXPECT_STREQ(joined.Text(), "abcd");
  static_assert(std::is_same_v<decltype(vmString("a") + vmString("b")), vmString>);
}

// Bytes 0xE9 and 0xC9 are a lower and upper case pair in Latin-1, yet they stay apart here. The
// brackets border the upper case letters in ASCII and must not be changed by a range that is one
// too wide.
TEST(vmStringCase, FoldingIsAsciiOnly) {
  vmString s("aZ\xe9\xc9-1");
  s.ToUpper();
  EXPECT_STREQ(s.Text(), "AZ\xe9\xc9-1");
  s.ToLower();
  EXPECT_STREQ(s.Text(), "az\xe9\xc9-1");
  EXPECT_NE(vmStringI("\xe9"), "\xc9");
  EXPECT_EQ(vmStringI("[a]"), "[A]");
}

// A count of -1 means the rest of the text and a count that is too large is cut to it, but -2
// yields nothing. A start at the length, 5 here, gives an empty string just as one beyond it does.
TEST(vmStringSubString, TakesTheRestOrNothing) {
  struct Case {
    int pos, n;
    const char* expected;
  } const cases[] = {
      {2, -1, "CDE"}, {2, 10, "CDE"}, {0, 2, "AB"}, {5, 1, ""}, {9, 1, ""}, {-1, 2, ""}, {1, -2, ""},
  };
  const vmString s("ABCDE");
  for (const Case& c : cases) {
    EXPECT_STREQ(s.SubString(c.pos, c.n).Text(), c.expected) << c.pos << "," << c.n;
  }
}

// An empty pattern or set is not found, nor is a start before or beyond the text accepted.
// Backward searches still report the position from the front: the last "ab" in "xabyab" is at 4.
TEST(vmStringFind, PatternsCharactersAndSets) {
  struct Case {
    const char* text;
    bool folded;
    enum { kFind, kFindChar, kFirstOf, kLast, kLastChar, kLastOf } op;
    const char* arg;
    int start;
    int expected;
  } const cases[] = {
      {"APP,%FO,PROMPT", false, Case::kFind, ",", 0, 3},
      {"APP,%FO,PROMPT", false, Case::kFind, ",", 4, 7},
      {"APP,%FO,PROMPT", false, Case::kFind, ",", 8, -1},
      {"APP,", false, Case::kFind, ",", 0, 3},
      {"abc", false, Case::kFind, "bc", 0, 1},
      {"abc", false, Case::kFind, "abcd", 0, -1},
      {"abc", false, Case::kFind, "a", 4, -1},
      {"abc", false, Case::kFind, "a", -1, -1},
      {"abc", false, Case::kFind, "", 0, -1},
      {"abc", false, Case::kFind, "BC", 0, -1},
      {"abc", true, Case::kFind, "BC", 0, 1},
      {"abc", true, Case::kFindChar, "B", 0, 1},
      {"abc", false, Case::kFindChar, "B", 0, -1},
      {"abcb", false, Case::kFindChar, "b", 2, 3},
      {"abc", false, Case::kFirstOf, "xc", 0, 2},
      {"abc", true, Case::kFirstOf, "XC", 0, 2},
      {"abc", false, Case::kFirstOf, "", 0, -1},
      {"xabyab", false, Case::kLast, "ab", 0, 4},
      {"xabyab", false, Case::kLast, "abc", 0, -1},
      {"abcb", false, Case::kLastChar, "b", 0, 3},
      {"abcb", true, Case::kLastChar, "B", 0, 3},
      {"abcb", false, Case::kLastChar, "B", 0, -1},
      {"a.b,c", false, Case::kLastOf, ".,", 0, 3},
      {"a.b,c", false, Case::kLastOf, "!", 0, -1},
  };
  for (const Case& c : cases) {
    const vmString plain(c.text);
    const vmStringI folded(c.text);
    // The reference keeps the folded object's flag, whereas a vmString copy would be
    // case-sensitive. The argument is a plain vmString in every row, so folding depends on the
    // searched string alone.
    const vmString& s = c.folded ? static_cast<const vmString&>(folded) : plain;
    const vmString arg(c.arg);
    // No search returns -2, so a result or output position that was never written shows up as a
    // failure, even where -1 is expected.
    int got = -2;
    int outPos = -2;
    bool found = false;
    switch (c.op) {
      case Case::kFind:
        got = s.Find(arg, c.start);
        found = s.Find(outPos, arg, c.start);
        break;
      case Case::kFindChar:
        got = s.FindChar(c.arg[0], c.start);
        found = s.FindChar(outPos, c.arg[0], c.start);
        break;
      case Case::kFirstOf:
        got = s.FindFirstOf(arg, c.start);
        found = s.FindFirstOf(outPos, arg, c.start);
        break;
      case Case::kLast:
        // The result is copied to outPos because these rows use only the returning form; the
        // shared checks below then fit them too.
        got = outPos = s.FindLast(arg);
        found = got >= 0;
        break;
      case Case::kLastChar:
        got = outPos = s.FindLastChar(c.arg[0]);
        found = got >= 0;
        break;
      case Case::kLastOf:
        got = s.FindLastOf(arg);
        // The output position comes second here, unlike in the forward searches, where it is the
        // first argument.
        found = s.FindLastOf(arg, outPos);
        break;
    }
    SCOPED_TRACE(std::string(c.text) + " / " + c.arg + " from " + std::to_string(c.start));
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(outPos, c.expected);
    EXPECT_EQ(found, c.expected >= 0);
  }
  EXPECT_EQ(vmString("a,b").Find(vmString(",")), 1);
}

// Remove cuts a count that runs past the end, so Remove(6, 10) drops the last two characters.
// Insert and Overwrite instead refuse the whole call when the count exceeds the source, and
// Overwrite also when it would run past the text: two characters at 7 do not fit into eight.
// Insert accepts the length as a position, which appends, while SetAt and Remove do nothing there.
TEST(vmStringEdit, RemoveInsertOverwriteAndSetAt) {
  struct Case {
    const char* what;
    void (*op)(vmString&);
    const char* expected;
  } const cases[] = {
      {"Remove(1,2)", [](vmString& s) { s.Remove(1, 2); }, "adefgh"},
      {"Remove(3,-1)", [](vmString& s) { s.Remove(3, -1); }, "abc"},
      {"Remove past end", [](vmString& s) { s.Remove(6, 10); }, "abcdef"},
      {"Remove at length", [](vmString& s) { s.Remove(8, 1); }, "abcdefgh"},
      {"Remove negative", [](vmString& s) { s.Remove(-1, 1); }, "abcdefgh"},
      {"Insert front", [](vmString& s) { s.Insert(vmString("XY"), 0); }, "XYabcdefgh"},
      {"Insert end", [](vmString& s) { s.Insert(vmString("XY"), 8); }, "abcdefghXY"},
      {"Insert first n", [](vmString& s) { s.Insert(vmString("XYZ"), 1, 2); }, "aXYbcdefgh"},
      {"Insert pos past end", [](vmString& s) { s.Insert(vmString("XY"), 9); }, "abcdefgh"},
      {"Insert n past source", [](vmString& s) { s.Insert(vmString("XY"), 1, 3); }, "abcdefgh"},
      {"Overwrite", [](vmString& s) { s.Overwrite(2, 2, vmString("XYZ")); }, "abXYefgh"},
      {"Overwrite past end", [](vmString& s) { s.Overwrite(7, 2, vmString("XY")); }, "abcdefgh"},
      {"Overwrite n past source", [](vmString& s) { s.Overwrite(0, 3, vmString("XY")); }, "abcdefgh"},
      {"SetAt", [](vmString& s) { s.SetAt(7, 'H'); }, "abcdefgH"},
      {"SetAt at length", [](vmString& s) { s.SetAt(8, 'X'); }, "abcdefgh"},
      {"SetAt negative", [](vmString& s) { s.SetAt(-1, 'X'); }, "abcdefgh"},
      {"+=", [](vmString& s) { s += vmString("!"); }, "abcdefgh!"},
  };
  for (const Case& c : cases) {
    vmString s("abcdefgh");
    c.op(s);
    EXPECT_STREQ(s.Text(), c.expected) << c.what;
  }
}

// CharAt is bounded by the text and CharPtr by the buffer. "abc" has a capacity of 13, so offset
// 12 still gives a pointer although it lies beyond the terminator, and 13 gives null.
TEST(vmStringAccess, IndexesOutsideTheTextTouchNothing) {
  vmString s("abc");
  EXPECT_EQ(s.CharAt(2), 'c');
  EXPECT_EQ(s.CharAt(3), '\0');
  EXPECT_EQ(s.CharAt(-1), '\0');
  EXPECT_EQ(s.CharAt(1000), '\0');
  EXPECT_EQ(s.CharPtr(12), s.Text() + 12);
  EXPECT_EQ(s.CharPtr(13), nullptr);
  EXPECT_EQ(s.CharPtr(-1), nullptr);
  EXPECT_EQ(s.Data(), s.Text());
  EXPECT_TRUE(vmString("").IsEmpty());
  EXPECT_FALSE(s.IsEmpty());
}

// The arguments are the destination, the count and the start. Five bytes from 3 give "def" and two
// NULs, and the sixth byte stays '#'. Copying two writes exactly two, so no terminator is added
// and the old "f" remains behind "ab".
TEST(vmStringAccess, CopyToFillsWithNulsWhereTheTextEnds) {
  const vmString s("abcdef");
  char dest[6];
  std::memset(dest, '#', sizeof dest);
  s.CopyTo(dest, 5, 3);
  // The explicit lengths make the comparison cover the embedded NULs, where a plain C string would
  // end at the first one.
  EXPECT_EQ(std::string(dest, 6), std::string("def\0\0#", 6));
  s.CopyTo(dest, 2, 0);
  EXPECT_EQ(std::string(dest, 6), std::string("ab") + std::string("f\0\0#", 4));
  std::memset(dest, '#', sizeof dest);
  s.CopyTo(dest, 3, 10);
  EXPECT_EQ(std::string(dest, 6), std::string("\0\0\0###", 6));
}

// A count of -1 compares whole texts, so "ab" sorts before "abc", while a count of 2 makes the two
// equal. Byte 0x80 sorts after "a", which holds only if bytes are compared as unsigned.
TEST(vmStringCompare, ThreeWayByteWiseOrFolded) {
  struct Case {
    const char* a;
    const char* b;
    bool folded;
    int n;
    int sign;
  } const cases[] = {
      {"abc", "abc", false, -1, 0}, {"abc", "abd", false, -1, -1}, {"abd", "abc", false, -1, 1},
      {"ab", "abc", false, -1, -1}, {"abc", "ABC", false, -1, 1},  {"abc", "ABC", true, -1, 0},
      {"abX", "abY", false, 2, 0},  {"abc", "ab", false, 2, 0},   {"\x80", "a", false, -1, 1},
  };
  for (const Case& c : cases) {
    const vmString plain(c.a);
    const vmStringI folded(c.a);
    const vmString& a = c.folded ? static_cast<const vmString&>(folded) : plain;
    const int got = a.Compare(vmString(c.b), c.n);
    // Reduced to -1, 0 or 1, since only the sign of the result is checked and not its size.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
  }
}

// One folded operand on either side is enough to fold the comparison. Bytewise, "ABD" sorts before
// "abc" because upper case letters come first in ASCII; folded, "abc" sorts before "ABD" by its
// third letter.
TEST(vmStringRelational, ClassOfOperandsDecidesAndNullArrayIsNeverEqual) {
  EXPECT_TRUE(vmStringI("yes") == "YES");
  EXPECT_TRUE("YES" == vmStringI("yEs"));
  EXPECT_FALSE(vmString("yes") == "YES");
  EXPECT_TRUE(vmString("yes") != "YES");
  EXPECT_TRUE(vmStringI("abc") < vmStringI("ABD"));
  EXPECT_TRUE(vmString("ABD") < vmString("abc"));
  EXPECT_TRUE(vmString("b") > "a");
  EXPECT_TRUE("a" <= vmString("a"));
  EXPECT_TRUE(vmStringI("B") >= "a");

  // A vmStringI whose flag was switched on still compares folded.
  vmStringI switched("yes");
  // The flag now governs Find, which no longer matches "S" in "yes", while the operators go on
  // folding by class.
  switched.SetCaseSensitive(1);
  EXPECT_TRUE(switched == "YES");
  EXPECT_EQ(switched.Find(vmString("S"), 0), -1);

  // Against a null array every relation but != is false, in both operand orders and even for an
  // empty string. Negating one operator is therefore no substitute for its opposite: neither s <
  // none nor s >= none holds.
  const char* none = nullptr;
  const vmString s("");
  const vmStringI si("");
  EXPECT_FALSE(s == none || s < none || s <= none || s > none || s >= none);
  EXPECT_FALSE(none == s || none < s || none <= s || none > s || none >= s);
  EXPECT_FALSE(si == none || si < none || si <= none || si > none || si >= none);
  EXPECT_FALSE(none == si || none < si || none <= si || none > si || none >= si);
  EXPECT_TRUE(s != none && none != s && si != none && none != si);
}

}  // namespace

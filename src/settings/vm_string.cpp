/*
 * Stores a text in a heap buffer owned by one object, and searches, compares and edits it.
 * Constructors fill the first buffer through InitFromText; later changes that can lengthen the
 * text go through Splice or Replace, which fill a new buffer before the old one is deleted, while
 * Remove, Overwrite, SetAt and the case changes work in place. No length is stored: Length counts
 * up to the NUL on each call. Searches end in MatchesAt or InSet, which follow the object's
 * folding flag; the relational operators ignore it.
 */
#include "settings/vm_string.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vm_string_detail {

// Plain range tests instead of toupper keep the result independent of the locale and accept
// negative char values.
char FoldUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

char FoldLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

// With n = 0 the loop never runs and the texts count as equal.
int CompareTexts(const char* a, const char* b, bool fold, int n) {
  for (int i = 0; n < 0 || i < n; ++i) {
    // Unsigned bytes put 0xE9 after 'z' even where char is signed. Folding upward also affects
    // order: 'a' (97) sorts after '_' (95), but folded to 'A' (65) it sorts before it.
    const auto ca = static_cast<unsigned char>(fold ? FoldUpper(a[i]) : a[i]);
    const auto cb = static_cast<unsigned char>(fold ? FoldUpper(b[i]) : b[i]);
    // Testing for a difference before the end lets the shorter text sort first: "ab" against "abc"
    // meets 0 and 'c' at index 2 and gives -1.
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

}  // namespace vm_string_detail

using vm_string_detail::CompareTexts;
using vm_string_detail::FoldLower;
using vm_string_detail::FoldUpper;

namespace {

// The longest value, -2147483648, needs 11 characters and the NUL, so snprintf never cuts a
// number.
constexpr int kNumberBuffer = 25;
constexpr int kCharBuffer = 11;
// Splice allocates on every insertion, so this room saves no allocation; it is carried along in
// the capacity and can be reached through CharPtr.
constexpr int kSlack = 10;

// strnlen stops the scan at the limit, so the count fits an int however long the source is.
int BoundedLength(const char* s) {
  return s ? static_cast<int>(strnlen(s, vmString::kMaxLength)) : 0;
}

// The terminator's byte takes precedence over the wish: wanted 10 with length 20 gives 21. Wanted
// 32776 with length 32766 gives 32767, still enough for text and NUL.
int ClampCapacity(int wanted, int length) {
  return std::clamp(std::max(wanted, length + 1), 1, vmString::kMaxCapacity);
}

}  // namespace

vmString::vmString() { InitFromText("", 0, blockSize); }

vmString::vmString(const char* source) {
  const int length = BoundedLength(source);
  InitFromText(source ? source : "", length, length + kSlack);
}

// Only the text is taken over; the flag and block size start from their member defaults.
vmString::vmString(const vmString& other) {
  const int length = other.Length();
  InitFromText(other.text, length, length + kSlack);
}

vmString::vmString(std::int16_t value) : vmString(static_cast<std::int32_t>(value)) {}

vmString::vmString(std::int32_t value) {
  char digits[kNumberBuffer];
  const int length = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  InitFromText(digits, length, kNumberBuffer);
}

vmString::vmString(char ch) {
  const char single[2] = {ch, '\0'};
  // A NUL character gives the empty text, as length 0 matches what Length would count.
  InitFromText(single, ch ? 1 : 0, kCharBuffer);
}

vmString::~vmString() { delete[] text; }

const char* vmString::Data() const { return text; }

vmString& vmString::Append(const vmString& s) {
  Splice(Length(), s.text, s.Length());
  return *this;
}

int vmString::Compare(const vmString& s, int n) const { return CompareTexts(text, s.text, Folds(), n); }

vmString& vmString::operator=(const vmString& s) { return Assign(s); }

char* vmString::CopyTo(char* dest, int n, int pos) const {
  if (dest == nullptr || n <= 0 || pos < 0) return dest;
  // A pos beyond the end makes this 0, so dest is filled with NULs alone. For "abc" with n 5 and
  // pos 1, two characters are copied and three NULs follow.
  const int available = std::max(0, Length() - pos);
  const int copied = std::min(n, available);
  if (copied > 0) std::memcpy(dest, text + pos, static_cast<std::size_t>(copied));
  std::memset(dest + copied, 0, static_cast<std::size_t>(n - copied));
  return dest;
}

// pos is set to -1 before any check, so a caller never keeps a stale position after a failure.
// Matches may overlap: "aa" is found in "aaa" at 0 and, from start 1, at 1.
bool vmString::Find(int& pos, const vmString& pattern, int start) const {
  pos = -1;
  const int length = Length();
  const int patternLength = pattern.Length();
  if (start < 0 || start > length || patternLength == 0) return false;
  for (int i = start; i + patternLength <= length; ++i) {
    if (MatchesAt(i, pattern.text, patternLength)) {
      pos = i;
      return true;
    }
  }
  return false;
}

int vmString::Find(const vmString& pattern, int start) const {
  int pos = -1;
  Find(pos, pattern, start);
  return pos;
}

int vmString::Find(const vmString& pattern) const { return Find(pattern, 0); }

// The character becomes a one-element set. Searching for NUL gives an empty set and so finds
// nothing, not the terminator.
bool vmString::FindChar(int& pos, char ch, int start) const {
  const char single[2] = {ch, '\0'};
  return FindFirstOf(pos, vmString(single), start);
}

int vmString::FindChar(char ch, int start) const {
  int pos = -1;
  FindChar(pos, ch, start);
  return pos;
}

bool vmString::FindFirstOf(int& pos, const vmString& set, int start) const {
  pos = -1;
  const int length = Length();
  if (start < 0 || start > length) return false;
  for (int i = start; i < length; ++i) {
    if (InSet(text[i], set)) {
      pos = i;
      return true;
    }
  }
  return false;
}

int vmString::FindFirstOf(const vmString& set, int start) const {
  int pos = -1;
  FindFirstOf(pos, set, start);
  return pos;
}

int vmString::FindLast(const vmString& pattern) const {
  const int patternLength = pattern.Length();
  // Without this test an empty pattern would match at Length(), because comparing zero characters
  // yields equality. A pattern longer than the text needs no test: the loop starts below 0.
  if (patternLength == 0) return -1;
  for (int i = Length() - patternLength; i >= 0; --i) {
    if (MatchesAt(i, pattern.text, patternLength)) return i;
  }
  return -1;
}

int vmString::FindLastChar(char ch) const {
  const char single[2] = {ch, '\0'};
  return FindLastOf(vmString(single));
}

bool vmString::FindLastOf(const vmString& set, int& pos) const {
  pos = -1;
  for (int i = Length() - 1; i >= 0; --i) {
    if (InSet(text[i], set)) {
      pos = i;
      return true;
    }
  }
  return false;
}

int vmString::FindLastOf(const vmString& set) const {
  int pos = -1;
  FindLastOf(set, pos);
  return pos;
}

char vmString::CharAt(int i) const { return (i >= 0 && i < Length()) ? text[i] : '\0'; }

vmString& vmString::Insert(const vmString& s, int pos, int n) {
  const int sourceLength = s.Length();
  if (n == -1) n = sourceLength;
  // Once -1 has been replaced, any other negative n is refused here. pos may equal the length,
  // which appends.
  if (n <= 0 || n > sourceLength || pos < 0 || pos > Length()) return *this;
  Splice(pos, s.text, n);
  return *this;
}

bool vmString::IsEmpty() const { return text[0] == '\0'; }

int vmString::Length() const { return static_cast<int>(std::strlen(text)); }

vmString vmString::SubString(int pos, int n) const {
  const int length = Length();
  if (pos < 0 || pos >= length || n < -1) return vmString();
  const int taken = (n == -1) ? length - pos : std::min(n, length - pos);
  vmString result;
  // The source lies in this object's buffer, not in result's, as Replace requires.
  result.Replace(text + pos, taken, taken + kSlack);
  return result;
}

vmString& vmString::Prepend(const vmString& s) {
  Splice(0, s.text, s.Length());
  return *this;
}

// Writing NUL shortens the text, since Length stops at the first one; the capacity stays.
void vmString::SetAt(int i, char ch) {
  if (i >= 0 && i < Length()) text[i] = ch;
}

vmString& vmString::Remove(int pos, int n) {
  const int length = Length();
  if (pos < 0 || pos >= length || n < -1) return *this;
  const int removed = (n == -1) ? length - pos : std::min(n, length - pos);
  // The extra byte moves the terminator too. Removing 2 at pos 1 from "abcdef" moves 6 - 1 - 2 + 1
  // = 4 bytes, "def" and its NUL, and leaves "adef".
  std::memmove(text + pos, text + pos + removed, static_cast<std::size_t>(length - pos - removed + 1));
  return *this;
}

vmString& vmString::Overwrite(int pos, int n, const vmString& s) {
  if (pos < 0 || n < 0 || pos + n > Length() || n > s.Length()) return *this;
  // memmove, because s may be this object and the two ranges may then overlap.
  std::memmove(text + pos, s.text, static_cast<std::size_t>(n));
  return *this;
}

// Returns the value now stored, not the former one.
int vmString::SetCaseSensitive(int flag) {
  caseSensitive = static_cast<std::int16_t>(flag);
  return caseSensitive;
}

vmString& vmString::ToUpper() {
  for (char* p = text; *p; ++p) *p = FoldUpper(*p);
  return *this;
}

vmString& vmString::ToLower() {
  for (char* p = text; *p; ++p) *p = FoldLower(*p);
  return *this;
}

vmString& vmString::Assign(const vmString& s) {
  if (&s == this) return *this;
  const int length = s.Length();
  Replace(s.text, length, length + kSlack);
  return *this;
}

vmString& vmString::operator+=(const vmString& s) { return Append(s); }

// The bound is the capacity, so bytes behind the terminator can be reached. The pointer dies when
// Append, Insert, Prepend or Assign exchanges the buffer.
char* vmString::CharPtr(int i) { return (i >= 0 && i < capacity) ? text + i : nullptr; }

const char* vmString::Text() const { return text; }

bool vmString::MatchesAt(int pos, const char* pattern, int patternLength) const {
  return CompareTexts(text + pos, pattern, Folds(), patternLength) == 0;
}

// This object's flag decides for both sides; the set's own flag is not consulted.
bool vmString::InSet(char ch, const vmString& set) const {
  const char wanted = Folds() ? FoldUpper(ch) : ch;
  for (const char* p = set.text; *p; ++p) {
    if ((Folds() ? FoldUpper(*p) : *p) == wanted) return true;
  }
  return false;
}

void vmString::Adopt(char* newBuffer, int newCapacity) {
  delete[] text;
  text = newBuffer;
  capacity = static_cast<std::int16_t>(newCapacity);
}

// The inserted bytes may lie in this object's own buffer (s.Append(s)), so
// the new buffer is filled before the old one is released.
void vmString::Splice(int pos, const char* insert, int insertLength) {
  const int length = Length();
  // Only the inserted part is cut, never the text already there: at length 32760, 6 of 10 new
  // characters fit, even when inserting at the front.
  insertLength = std::min(insertLength, kMaxLength - length);
  if (insertLength <= 0) return;
  const int newLength = length + insertLength;
  const int newCapacity = ClampCapacity(capacity + insertLength, newLength);
  char* grown = new char[static_cast<std::size_t>(newCapacity)];
  std::memcpy(grown, text, static_cast<std::size_t>(pos));
  std::memcpy(grown + pos, insert, static_cast<std::size_t>(insertLength));
  // The tail is copied with its NUL. Inserting "cd" at 2 into "abef" copies 2, 2 and 4 - 2 + 1 = 3
  // bytes, giving "abcdef".
  std::memcpy(grown + pos + insertLength, text + pos, static_cast<std::size_t>(length - pos + 1));
  Adopt(grown, newCapacity);
}

// The source must not lie in this object's buffer.
void vmString::Replace(const char* source, int length, int wantedCapacity) {
  // The old buffer is deleted last; if the allocation throws, text still points to it and the
  // object is unchanged.
  char* old = text;
  InitFromText(source, length, wantedCapacity);
  delete[] old;
}

// Only for a buffer not yet owned: the old pointer is overwritten.
void vmString::InitFromText(const char* source, int length, int wantedCapacity) {
  length = std::min(length, kMaxLength);
  const int newCapacity = ClampCapacity(wantedCapacity, length);
  text = new char[static_cast<std::size_t>(newCapacity)];
  std::memcpy(text, source, static_cast<std::size_t>(length));
  // The terminator is written separately because the source may be the middle of a longer text, as
  // in SubString.
  text[length] = '\0';
  capacity = static_cast<std::int16_t>(newCapacity);
}

vmString operator+(const vmString& a, const vmString& b) {
  vmString result(a);
  result.Append(b);
  return result;
}

namespace {

// Passes fold as false whatever the operands' flags are, so == can be false where Compare returns
// 0.
int ByteOrder(const vmString& a, const vmString& b) { return CompareTexts(a.Text(), b.Text(), false); }

}  // namespace

bool operator==(const vmString& a, const vmString& b) { return ByteOrder(a, b) == 0; }
bool operator!=(const vmString& a, const vmString& b) { return ByteOrder(a, b) != 0; }
bool operator<(const vmString& a, const vmString& b) { return ByteOrder(a, b) < 0; }
bool operator<=(const vmString& a, const vmString& b) { return ByteOrder(a, b) <= 0; }
bool operator>(const vmString& a, const vmString& b) { return ByteOrder(a, b) > 0; }
bool operator>=(const vmString& a, const vmString& b) { return ByteOrder(a, b) >= 0; }

// The null test comes first because CompareTexts reads both arrays. For null, < and >= are both
// false, so neither can stand for the negation of the other.
bool operator==(const vmString& a, const char* b) { return b && CompareTexts(a.Text(), b, false) == 0; }
bool operator!=(const vmString& a, const char* b) { return !b || CompareTexts(a.Text(), b, false) != 0; }
bool operator<(const vmString& a, const char* b) { return b && CompareTexts(a.Text(), b, false) < 0; }
bool operator<=(const vmString& a, const char* b) { return b && CompareTexts(a.Text(), b, false) <= 0; }
bool operator>(const vmString& a, const char* b) { return b && CompareTexts(a.Text(), b, false) > 0; }
bool operator>=(const vmString& a, const char* b) { return b && CompareTexts(a.Text(), b, false) >= 0; }

bool operator==(const char* a, const vmString& b) { return a && CompareTexts(a, b.Text(), false) == 0; }
bool operator!=(const char* a, const vmString& b) { return !a || CompareTexts(a, b.Text(), false) != 0; }
bool operator<(const char* a, const vmString& b) { return a && CompareTexts(a, b.Text(), false) < 0; }
bool operator<=(const char* a, const vmString& b) { return a && CompareTexts(a, b.Text(), false) <= 0; }
bool operator>(const char* a, const vmString& b) { return a && CompareTexts(a, b.Text(), false) > 0; }
bool operator>=(const char* a, const vmString& b) { return a && CompareTexts(a, b.Text(), false) >= 0; }

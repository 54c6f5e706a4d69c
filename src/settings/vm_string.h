#pragma once
// vmString: the program's one string type. Each object owns a heap buffer with
// an 8-bit, NUL-terminated text; copies are deep. The caseSensitive flag
// decides whether the object's own searches and Compare fold the ASCII
// letters a-z to A-Z; every other byte (128 and above included) matches only
// itself.
//
// Positions and lengths are 16-bit; a position of -1 means "not found". The
// buffer size is a 16-bit signed count too, so a text holds at most
// kMaxLength characters: a source or a result that would be longer is cut at
// kMaxLength characters. Nothing here ever writes outside the buffer: an
// operation called against its precondition (an index outside the text, a
// count beyond a length) leaves the object unchanged and returns its "nothing
// found"/"nothing done" value.
#include <cstdint>

class vmString {
 public:
  static constexpr int kMaxCapacity = 32767;
  static constexpr int kMaxLength = kMaxCapacity - 1;

  vmString();                          // empty, buffer of blockSize bytes
  vmString(const char* source);        // NOLINT: length + 10; null gives "" in 10 bytes
  vmString(const vmString& other);     // other's length + 10; caseSensitive 1
  explicit vmString(std::int16_t value);  // decimal form in 25 bytes
  explicit vmString(std::int32_t value);  // decimal form in 25 bytes
  explicit vmString(char ch);          // ch alone in 11 bytes

  virtual ~vmString();

  virtual const char* Data() const;
  // Appends s; buffer grows by s's length. Nothing happens when s is empty.
  virtual vmString& Append(const vmString& s);
  // Negative, 0 or positive; only the first n characters when n >= 0.
  // Folds letters when this object's caseSensitive is 0.
  virtual int Compare(const vmString& s, int n = -1) const;
  // Same as Assign; the target keeps its own caseSensitive.
  virtual vmString& operator=(const vmString& s);
  // Writes exactly n bytes to dest: text from pos on, then NULs where the
  // text ends first (no terminator is added when the text fills all n).
  virtual char* CopyTo(char* dest, int n, int pos) const;

  // An empty pattern or set matches nowhere, so a caller stepping from match
  // to match cannot loop forever. A start beyond the length finds nothing.
  virtual bool Find(int& pos, const vmString& pattern, int start) const;
  virtual int Find(const vmString& pattern, int start) const;
  virtual int Find(const vmString& pattern) const;
  virtual bool FindChar(int& pos, char ch, int start) const;
  virtual int FindChar(char ch, int start) const;
  virtual bool FindFirstOf(int& pos, const vmString& set, int start) const;
  virtual int FindFirstOf(const vmString& set, int start) const;
  virtual int FindLast(const vmString& pattern) const;
  virtual int FindLastChar(char ch) const;
  virtual bool FindLastOf(const vmString& set, int& pos) const;
  virtual int FindLastOf(const vmString& set) const;

  // The character at i, or NUL when i lies outside the text.
  virtual char CharAt(int i) const;
  // Inserts the first n characters of s (all when n is -1) before pos; the
  // buffer grows by the inserted length. Nothing happens when s is empty, n
  // exceeds s's length or pos exceeds this text's length.
  virtual vmString& Insert(const vmString& s, int pos, int n = -1);
  virtual bool IsEmpty() const;
  virtual int Length() const;
  // Always a case-sensitive vmString: n characters from pos (the rest when n
  // is -1 or reaches past the end); empty when pos is at or beyond the end.
  virtual vmString SubString(int pos, int n) const;
  virtual vmString& Prepend(const vmString& s);
  // Replaces the character at i when i is below the length.
  virtual void SetAt(int i, char ch);
  // Removes n characters from pos (the rest when n is -1 or reaches past the
  // end). Nothing happens when pos lies outside the text.
  virtual vmString& Remove(int pos, int n);
  // Replaces the n characters at pos by the first n of s; the length stays.
  // Nothing happens unless pos + n fits this text and n fits s.
  virtual vmString& Overwrite(int pos, int n, const vmString& s);
  virtual int SetCaseSensitive(int flag);
  virtual vmString& ToUpper();
  virtual vmString& ToLower();
  // Copies s's text into a buffer of its length + 10; nothing happens when s
  // is this object. The target keeps its own caseSensitive.
  virtual vmString& Assign(const vmString& s);
  virtual vmString& operator+=(const vmString& s);
  // Pointer to the character at i, or null when i lies outside the buffer.
  virtual char* CharPtr(int i);
  virtual const char* Text() const;

  int Capacity() const { return capacity; }
  int BlockSize() const { return blockSize; }
  bool IsCaseSensitive() const { return caseSensitive != 0; }

 private:
  bool Folds() const { return caseSensitive == 0; }
  bool MatchesAt(int pos, const char* pattern, int patternLength) const;
  bool InSet(char ch, const vmString& set) const;
  void Adopt(char* newBuffer, int newCapacity);
  void Splice(int pos, const char* insert, int insertLength);
  void InitFromText(const char* source, int length, int wantedCapacity);
  void Replace(const char* source, int length, int wantedCapacity);

  char* text = nullptr;
  std::int16_t capacity = 0;
  std::int16_t blockSize = 64;
  std::int16_t caseSensitive = 1;
};

vmString operator+(const vmString& a, const vmString& b);

// Byte-wise. A null character array makes every operator false but !=.
bool operator==(const vmString& a, const vmString& b);
bool operator!=(const vmString& a, const vmString& b);
bool operator<(const vmString& a, const vmString& b);
bool operator<=(const vmString& a, const vmString& b);
bool operator>(const vmString& a, const vmString& b);
bool operator>=(const vmString& a, const vmString& b);
bool operator==(const vmString& a, const char* b);
bool operator!=(const vmString& a, const char* b);
bool operator<(const vmString& a, const char* b);
bool operator<=(const vmString& a, const char* b);
bool operator>(const vmString& a, const char* b);
bool operator>=(const vmString& a, const char* b);
bool operator==(const char* a, const vmString& b);
bool operator!=(const char* a, const vmString& b);
bool operator<(const char* a, const vmString& b);
bool operator<=(const char* a, const vmString& b);
bool operator>(const char* a, const vmString& b);
bool operator>=(const char* a, const vmString& b);

namespace vm_string_detail {
// Three-way comparison of two NUL-terminated texts as unsigned bytes, with
// ASCII letters folded to upper case when fold is set; n < 0 compares all.
int CompareTexts(const char* a, const char* b, bool fold, int n = -1);
char FoldUpper(char ch);
char FoldLower(char ch);
}  // namespace vm_string_detail

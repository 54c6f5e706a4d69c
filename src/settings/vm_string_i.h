#pragma once
// vmStringI: a vmString whose searches and Compare fold the ASCII letters,
// and whose relational operators compare folded too. It adds no data; every
// constructor builds the vmString part and then clears caseSensitive.
#include "settings/vm_string.h"

class vmStringI : public vmString {
 public:
  vmStringI();
  vmStringI(const char* source);  // NOLINT: implicit like vmString's
  vmStringI(const vmStringI& other);
  vmStringI(const vmString& other);  // NOLINT: copies the text, folds from now on
  explicit vmStringI(std::int16_t value);
  explicit vmStringI(std::int32_t value);
  explicit vmStringI(char ch);

  ~vmStringI() override;

  vmStringI& operator=(const vmStringI& s);
};

vmStringI operator+(const vmStringI& a, const vmStringI& b);

// Folded comparisons; they follow the operands' class, not caseSensitive.
// A null character array makes every operator false but !=. Comparing a
// vmStringI with a plain vmString is ambiguous on purpose: convert one side to
// say which comparison is meant.
bool operator==(const vmStringI& a, const vmStringI& b);
bool operator!=(const vmStringI& a, const vmStringI& b);
bool operator<(const vmStringI& a, const vmStringI& b);
bool operator<=(const vmStringI& a, const vmStringI& b);
bool operator>(const vmStringI& a, const vmStringI& b);
bool operator>=(const vmStringI& a, const vmStringI& b);
bool operator==(const vmStringI& a, const char* b);
bool operator!=(const vmStringI& a, const char* b);
bool operator<(const vmStringI& a, const char* b);
bool operator<=(const vmStringI& a, const char* b);
bool operator>(const vmStringI& a, const char* b);
bool operator>=(const vmStringI& a, const char* b);
bool operator==(const char* a, const vmStringI& b);
bool operator!=(const char* a, const vmStringI& b);
bool operator<(const char* a, const vmStringI& b);
bool operator<=(const char* a, const vmStringI& b);
bool operator>(const char* a, const vmStringI& b);
bool operator>=(const char* a, const vmStringI& b);

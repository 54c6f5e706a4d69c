/*
 * Gives vmString a variant that ignores ASCII letter case. The constructors let the base class
 * build the text and then clear the flag that its searches and Compare consult, while the
 * relational operators reach the same folding directly through FoldedOrder. Storage and editing
 * stay with the base class.
 */
#include "settings/vm_string_i.h"

using vm_string_detail::CompareTexts;

// The flag is private to vmString and starts at 1, so each constructor has to clear it through the
// setter.
vmStringI::vmStringI() { SetCaseSensitive(0); }

vmStringI::vmStringI(const char* source) : vmString(source) { SetCaseSensitive(0); }

// Needed beside the vmString overload: an implicit copy constructor would use the base one, which
// leaves the flag at 1, and copies would stop folding.
vmStringI::vmStringI(const vmStringI& other) : vmString(other) { SetCaseSensitive(0); }

vmStringI::vmStringI(const vmString& other) : vmString(other) { SetCaseSensitive(0); }

vmStringI::vmStringI(std::int16_t value) : vmString(value) { SetCaseSensitive(0); }

vmStringI::vmStringI(std::int32_t value) : vmString(value) { SetCaseSensitive(0); }

vmStringI::vmStringI(char ch) : vmString(ch) { SetCaseSensitive(0); }

vmStringI::~vmStringI() = default;

// Assign leaves the target's flag alone, so the result still folds; it also handles
// self-assignment.
vmStringI& vmStringI::operator=(const vmStringI& s) {
  Assign(s);
  return *this;
}

vmStringI operator+(const vmStringI& a, const vmStringI& b) {
  // Copying a into a vmStringI keeps the sum folding; a sum of plain vmStrings would be
  // case-sensitive.
  vmStringI result(a);
  result.Append(b);
  return result;
}

namespace {

// Equal here does not mean identical bytes: "Footer" and "FOOTER" give 0. Code that must notice a
// change of letter case needs a byte-wise comparison.
int FoldedOrder(const char* a, const char* b) { return CompareTexts(a, b, true); }

}  // namespace

bool operator==(const vmStringI& a, const vmStringI& b) { return FoldedOrder(a.Text(), b.Text()) == 0; }
bool operator!=(const vmStringI& a, const vmStringI& b) { return FoldedOrder(a.Text(), b.Text()) != 0; }
bool operator<(const vmStringI& a, const vmStringI& b) { return FoldedOrder(a.Text(), b.Text()) < 0; }
bool operator<=(const vmStringI& a, const vmStringI& b) { return FoldedOrder(a.Text(), b.Text()) <= 0; }
bool operator>(const vmStringI& a, const vmStringI& b) { return FoldedOrder(a.Text(), b.Text()) > 0; }
bool operator>=(const vmStringI& a, const vmStringI& b) { return FoldedOrder(a.Text(), b.Text()) >= 0; }

bool operator==(const vmStringI& a, const char* b) { return b && FoldedOrder(a.Text(), b) == 0; }
bool operator!=(const vmStringI& a, const char* b) { return !b || FoldedOrder(a.Text(), b) != 0; }
bool operator<(const vmStringI& a, const char* b) { return b && FoldedOrder(a.Text(), b) < 0; }
bool operator<=(const vmStringI& a, const char* b) { return b && FoldedOrder(a.Text(), b) <= 0; }
bool operator>(const vmStringI& a, const char* b) { return b && FoldedOrder(a.Text(), b) > 0; }
bool operator>=(const vmStringI& a, const char* b) { return b && FoldedOrder(a.Text(), b) >= 0; }

// The array stays the first argument, so the sign needs no reversal.
bool operator==(const char* a, const vmStringI& b) { return a && FoldedOrder(a, b.Text()) == 0; }
bool operator!=(const char* a, const vmStringI& b) { return !a || FoldedOrder(a, b.Text()) != 0; }
bool operator<(const char* a, const vmStringI& b) { return a && FoldedOrder(a, b.Text()) < 0; }
bool operator<=(const char* a, const vmStringI& b) { return a && FoldedOrder(a, b.Text()) <= 0; }
bool operator>(const char* a, const vmStringI& b) { return a && FoldedOrder(a, b.Text()) > 0; }
bool operator>=(const char* a, const vmStringI& b) { return a && FoldedOrder(a, b.Text()) >= 0; }

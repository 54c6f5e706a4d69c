/*
 * Names are converted to UTF-8 only for display; comparison works on the stored bytes, folding
 * ASCII letters.
 */
#include "cli/other_key.h"

#include "common/ascii_case.h"
#include "common/cp1252_text.h"

std::string vmOtherKey::Name() const { return Utf8FromCp1252(section) + "/" + Utf8FromCp1252(key); }

bool vmOtherKey::Names(const vmOtherKey& other) const {
  return EqualIgnoringAsciiCase(section, other.section) && EqualIgnoringAsciiCase(key, other.key);
}

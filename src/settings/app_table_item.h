#pragma once
// One entry of the application table: a key of section "AppTable" whose value
// packs application code, keystrokes and open action as
//   appCode,keystrokes,ACTION
// with ACTION one of PROMPT (1), PROFILE (2), CALLER (3). Keystrokes holding a
// comma cannot be stored: the comma splits them on the next load.
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/vm_string.h"
#include "settings/vm_string_i.h"

class vmAppTableItem {
 public:
  static constexpr std::int16_t kPrompt = 1;
  static constexpr std::int16_t kOpenProfile = 2;
  static constexpr std::int16_t kOpenCaller = 3;

  // Empty name and code, keystrokes "%FO", action prompt.
  vmAppTableItem();
  // From a key of "AppTable" and its stored value; both are upper-cased. A
  // missing second part gives "%FO", a missing or unknown action word prompt,
  // and a fourth part is dropped.
  vmAppTableItem(vmString key, vmString value);
  // The same from the key's and the value's bytes, each read as a vmString
  // reads them (up to a NUL, at most vmString::kMaxLength characters).
  vmAppTableItem(std::string_view key, std::string_view value);

  vmString StoredForm() const;
  // StoredForm's text, built without a vmString: the saver compares the
  // stored form of every entry of a table of thousands.
  std::string StoredText() const;
  // The stored form of an entry read from value, as StoredText gives it,
  // without building the entry.
  static std::string StoredFormOf(std::string_view value);
  // Whether StoredText() is StoredFormOf(value), or the value's own text
  // (what a save of the entry wrote, in the letter case typed), told without
  // building either.
  bool HoldsStoredForm(std::string_view value) const;
  // The word the stored form holds for an open action: CALLER, PROFILE, and
  // PROMPT for any other value.
  static const char* ActionWord(std::int16_t action);

  vmString name;
  vmStringI keystrokes{"%FO"};
  vmStringI appCode;
  std::int16_t openAction = kPrompt;

 private:
  struct StoredParts;
  vmAppTableItem(const std::string& upperKey, const StoredParts& parts);
};

// Equal names, byte for byte: the table's identity of an entry.
bool operator==(const vmAppTableItem& a, const vmAppTableItem& b);
bool operator!=(const vmAppTableItem& a, const vmAppTableItem& b);

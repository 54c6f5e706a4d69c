#pragma once
// A key of the settings file that the editor does not own, which --any-key
// lets a command read and write: its section and key as the file holds
// their names, in the file's code page (Windows-1252). Standard library and
// the settings code.
#include <string>

struct vmOtherKey {
  std::string section;
  std::string key;

  // Section/Key, for messages and listings (UTF-8).
  std::string Name() const;
  // The same key of the file: names compare without regard to ASCII case.
  bool Names(const vmOtherKey& other) const;
};

#pragma once
// Turns text keys and text numbers into the host product's texts. The class
// has no data: every object gives the same results, and each class that
// translates texts holds one. It reaches the host through the current
// vmHostBinding; with none installed every host text is missing.
#include <cstddef>
#include <cstdint>

#include "platform/base/menu.h"

class vmInterpreter {
 public:
  // Size of the buffer GetHostText fills.
  static constexpr std::size_t kHostTextSize = 256;

  // When text is "##" followed by a key of TextKeyTable, fetches that key's
  // host text into out (at most capacity characters and a NUL), expands its
  // tab escape and returns true; the host's status is not looked at, so out
  // may be empty, but for the program's own keys, whose fallback stands in
  // for a text the host lacks. Otherwise (no text or out, no "##", unknown key, negative
  // capacity) returns false and leaves out untouched. text and out may be the
  // same buffer.
  bool TranslateKeyText(const char* text, char* out, int capacity) const;

  // Fills out (kHostTextSize bytes) with host text textNumber, or, when the
  // host does not deliver it or delivers an empty text, with fallback ("[?]Text"
  // when fallback is null or empty); then expands the tab escape.
  void GetHostText(std::uint16_t textNumber, char* out, const char* fallback) const;

  // Replaces the first backslash by a tab when a 't' follows it. Only the
  // first backslash is examined, so at most one tab is made.
  void ExpandTabEscape(char* text) const;

  // Translates the texts of menu's items that are text keys, by position,
  // reading each text cut to 127 characters. A popup whose own text was
  // translated keeps its submenu and is translated in turn; one whose text
  // is not a key keeps every item below it as it is. Commands, popups and
  // the order of items never change. A null handle does nothing.
  void TranslateMenu(HMENU menuHandle) const;
};

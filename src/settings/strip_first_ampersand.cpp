/*
 * Closes the gap with memmove because source and destination overlap; the terminator moves too.
 */
#include "settings/strip_first_ampersand.h"

#include <cstring>

void StripFirstAmpersand(char* text) {
  if (text == nullptr) return;
  char* amp = std::strchr(text, '&');
  if (amp == nullptr) return;
  std::memmove(amp, amp + 1, std::strlen(amp + 1) + 1);
}

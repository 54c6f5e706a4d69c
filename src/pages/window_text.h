#pragma once
// The translation of one window's own text, shared by the page and dialog
// bases: a text key ("##DP_OK") becomes the host's text; any other text stays.
class TWindow;
class vmInterpreter;

// Window texts are read and translated in 120-byte buffers.
inline constexpr int kWindowTextCapacity = 119;

void TranslateOwnText(const vmInterpreter& interpreter, TWindow& window);

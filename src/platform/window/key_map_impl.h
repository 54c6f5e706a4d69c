#pragma once
// Virtual keys of the classic system and the toolkit's keys.
#include <Qt>

// The virtual key of a toolkit key; 0 when it has none.
int VirtualKeyOf(int qtKey);
// The toolkit key of a virtual key; 0 when it has none.
int QtKeyOf(int virtualKey);

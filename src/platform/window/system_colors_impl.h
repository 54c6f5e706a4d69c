#pragma once
// Brings the toolkit's palette in line with the system colours.
void ApplySystemPalette();

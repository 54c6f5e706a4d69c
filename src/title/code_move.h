#pragma once
// Moving a field code along its row by keys: one step is the character
// beside the code or, where another code stands there, that whole code.
// Works on the row as the template syntax sees it, so that the box can be
// rebuilt from the result.
#include <cstddef>
#include <optional>

#include "settings/title_template.h"

// Moves the code at index code of row one step left (direction < 0) or right
// (direction > 0). The row comes back in the form the caret needs: the
// literal text between two codes in one piece, and a text piece (empty
// where nothing stands there) on each side of every code. Answers the code's
// new index, or nothing when the code already stands at that end of the row
// or index names no code; the row is then left as it was.
std::optional<std::size_t> MoveCodeInRow(vmTemplateRow& row, std::size_t code, int direction);

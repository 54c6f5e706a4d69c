#pragma once
// The cursor shown over the whole program, as the classic SetCursor call:
// it replaces whatever the windows show until it is set back. Returns the
// cursor set before (null when none was), so a caller can restore it.
class TCursor;

const TCursor* SetCursor(const TCursor* cursor);
// The cursor set last, or null.
const TCursor* GetCursor();
// Whether a cursor set now could be seen: some window of the program is on
// the screen. Before the first window appears, a wait cursor would only load
// its picture for nobody to see it.
bool CursorCanBeSeen();

#pragma once
// Message boxes of the window system.
class TWindow;

// Shows text under caption with the buttons and icon of flags (MB_OK,
// MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL, combined with at most one of
// MB_ICONEXCLAMATION, MB_ICONQUESTION, MB_ICONHAND, MB_ICONASTERISK), modal to
// owner's window and centred on it (on the screen when owner is null), and
// returns the button chosen: IDOK, IDCANCEL, IDYES or IDNO. The first button
// is the default one. A null text shows nothing; a null caption shows "Error".
// Texts are 8-bit (Windows-1252) and shown as plain text, never as markup.
//
// Escape, and closing the box, answer Cancel when the box has a Cancel button
// and OK when OK is its only button; a Yes/No box has no such way out and
// must be answered with Yes or No.
//
// Returns 0, showing nothing, for a button combination other than the four
// above or when no application object exists to show the box.
int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned flags);

// The answer that Escape gives in a box of these flags, 0 when Escape does
// nothing there (Yes/No) or the button combination is not one of the four.
int MessageBoxEscapeAnswer(unsigned flags);

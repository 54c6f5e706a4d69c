#pragma once
// What the pages do with the controls of their templates, by control id: tick
// and read check boxes and radio buttons, show, hide and enable controls, and
// read an edit's text cut to what a setting stores. An id the page does not
// hold does nothing and reads as clear or empty.
#include <string>

#include "settings/vm_string.h"
#include "settings/vm_string_i.h"

class TOpenSaveDialogData;
class TWindow;

bool IsTicked(const TWindow& page, int id);
void SetTicked(TWindow& page, int id, bool ticked);
// A yes/no setting from its box: on or off as the box is ticked, unless the
// box still shows the value as it is (value == on, in any letter case, shows
// ticked). So "no", or a word that is neither, stays as the file has it until
// the user changes the box, and a save changes only what the user changed.
void StoreTicked(const TWindow& page, int id, vmStringI& value, const char* on, const char* off);
void ShowControl(TWindow& page, int id, bool show);
void EnableControl(TWindow& page, int id, bool enable);

// The first maxLength characters of the control's text.
vmString ControlText(const TWindow& page, int id, int maxLength);

// Runs the file-open dialog owned by page with data; when the user confirms
// a file, puts its full path into control id, as the user's own change, and
// answers true.
bool BrowseInto(TWindow& page, TOpenSaveDialogData& data, int id);

// A control's text as a screen reader or a menu names it: without the
// mnemonic's marker, a closing colon, or "..." (a button that opens a
// dialog).
std::string SpokenLabel(std::string text);

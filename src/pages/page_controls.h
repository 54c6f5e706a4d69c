#pragma once
// What the pages do with the controls of their templates, by control id: tick
// and read check boxes and radio buttons, show, hide and enable controls, and
// read an edit's text cut to what a setting stores. An id the page does not
// hold does nothing and reads as clear or empty.
#include "settings/vm_string.h"

class TOpenSaveDialogData;
class TWindow;

bool IsTicked(const TWindow& page, int id);
void SetTicked(TWindow& page, int id, bool ticked);
void ShowControl(TWindow& page, int id, bool show);
void EnableControl(TWindow& page, int id, bool enable);

// The first maxLength characters of the control's text.
vmString ControlText(const TWindow& page, int id, int maxLength);

// Runs the file-open dialog owned by page with data; when the user confirms
// a file, puts its full path into control id, as the user's own change, and
// answers true.
bool BrowseInto(TWindow& page, TOpenSaveDialogData& data, int id);

#pragma once
// What a load should tell the user before any save. A save writes only what
// the user changes, so no line changes that nobody edits; but some lines
// change more than the edit once they are edited, and some stay although
// they look like the editor's own. The first: a value longer than 255
// characters (kept whole until edited, then cut), a path longer than its
// page stores, a mask that does not read as written, a title template
// holding a % that starts no field code, an "AppTable" entry longer than 255
// characters or of more than three parts (the rest dropped once the entry is
// changed); the second: a later copy of a key, an "AppTable" name given
// again, an "AppTable" line whose name the writer refuses, a table that
// begins with BOGUS. And a file that holds none of the editor's sections at
// all, which is most likely not Velmora's settings file (any INI file can be
// opened). Standard library and the profile functions only.
#include <span>
#include <string>
#include <vector>

#include "settings/save_review.h"
#include "settings/title_template.h"

struct vmLoadWarning {
  std::string section;
  std::string key;   // as the file holds it; control bytes shown as <CR>, <NUL>
  std::string what;  // what a save that edits it does there, or why the line stays
};

// In file order within each section, the sections in the loader's order.
// fields are the host's; without them templates are not checked (the page
// then keeps them as text).
std::vector<vmLoadWarning> FindLoadWarnings(const char* file, std::span<const vmTemplateField> fields = {});

// The sections the editor reads and writes, in the loader's order.
std::span<const char* const> EditorSections();

// True when file exists and holds none of EditorSections (a section without
// any line counts as held).
bool HoldsNoEditorSection(const char* file);

// What a save would add to a file that holds none of the editor's sections,
// told from the review of a save made before any edit: the lines it adds and
// their sections, or, when it adds none, that a save adds only the settings
// the user changes; why it would fail, when it would.
std::string WhatASaveAdds(const vmSaveReview& unedited);

#pragma once
// What a load should tell the user before any save: places where a save will
// change the file although nobody edits anything (a value cut to 255
// characters, a path longer than its page stores, which the page keeps only
// while the user does not edit it, the rest of an "AppTable" value dropped, duplicate "AppTable"
// names folded into one entry, a mask that does not read as written, a
// title template holding a % that starts no field code, which the Title Bars
// page keeps only while the template is not edited), and
// lines that look like the editor's own but that it leaves alone (a later
// copy of a key, an "AppTable" line whose name the writer refuses, a table
// that begins with BOGUS). And a file that holds none of the editor's
// sections at all, which is most likely not Velmora's settings file (any
// INI file can be opened). Standard library and the profile functions only.
#include <span>
#include <string>
#include <vector>

#include "settings/save_review.h"
#include "settings/title_template.h"

struct vmLoadWarning {
  std::string section;
  std::string key;   // as the file holds it; control bytes shown as <CR>, <NUL>
  std::string what;  // what a save will do there, or why the line stays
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

/*
 * Tells the user, before anything is edited, where the editor's view of a settings file parts from
 * its text. FindLoadWarnings goes through the raw lines of the fixed sections and then the
 * application table, and collects a warning for each line that is skipped, cut, or would be
 * written differently once edited. Beside it, HoldsNoEditorSection tells whether a file has none
 * of the editor's sections, and WhatASaveAdds puts into words what a save review with no edits
 * would add. Nothing here writes to the file.
 */
#include "settings/load_warnings.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <string_view>

#include "platform/profile/profile.h"
#include "settings/app_table_item.h"
#include "common/ascii_case.h"
#include "settings/settings_catalog.h"
#include "settings/settings_keys.h"

using namespace vm_keys;

namespace {

// One less than the buffer, which leaves room for the ending NUL; a value of exactly this length
// is not cut.
constexpr std::size_t kLongestValue = kValueBuffer - 1;

// Makes a key fit to show in a message: a CR or NUL inside it is spelled out, and an empty key
// still gets something to point at.
std::string Shown(std::string_view key) {
  if (key.empty()) return "(no name)";
  std::string shown;
  for (const char c : key) {
    if (c == '\r')
      shown += "<CR>";
    else if (c == '\0')
      shown += "<NUL>";
    else
      shown += c;
  }
  return shown;
}

std::string CutWarning(std::size_t length) {
  const std::string longest = std::to_string(kLongestValue);
  return "is " + std::to_string(length) + " characters long; the editor reads its first " + longest +
         ": kept whole while it is not edited, cut to " + longest + " when it is";
}

// A path the page shows whole but stores shorter once the user changes it.
std::string PageLimitWarning(const vmFixedSetting& setting, std::size_t length) {
  const std::string limit = std::to_string(setting.limit);
  return "is " + std::to_string(length) + " characters long; the " + PageName(GroupOf(setting)) + " page stores at most " +
         limit + ": kept whole while it is not edited there, cut to " + limit + " when it is";
}

// Gives a line one warning at most, by the first check that applies: a repeat, then the length,
// then the content by kind. Lines whose key is no setting of the section pass without a word. With
// no fields given, templates are not checked, as every code would look unknown.
void CheckFixedSection(const char* file, const char* section, std::span<const vmTemplateField> fields,
                       std::vector<vmLoadWarning>& warnings) {
  // The section's settings, looked for among lines of any number.
  std::vector<const vmFixedSetting*> settings;
  for (const vmFixedSetting& setting : SettingsCatalog())
    if (EqualIgnoringAsciiCase(setting.section, section)) settings.push_back(&setting);
  const auto settingOf = [&](std::string_view key) -> const vmFixedSetting* {
    for (const vmFixedSetting* setting : settings)
      if (EqualIgnoringAsciiCase(setting->key, key)) return setting;
    return nullptr;
  };
  std::map<std::string, int> seen;
  for (const TProfileEntry& line : GetPrivateProfileSectionLines(section, file)) {
    const vmFixedSetting* setting = settingOf(line.key);
    if (!setting) continue;
    // Counts under the upper-case key, so "AutoLoad" and "AUTOLOAD" are one setting. The first
    // sight finds 0 and goes on to the checks; later ones find 1 or more and are reported as
    // repeats.
    if (seen[UpperCaseAscii(line.key)]++ > 0) {
      warnings.push_back({section, Shown(line.key), "appears again; the editor uses the first, this line is left as it is"});
      continue;
    }
    if (line.value.size() > kLongestValue) {
      warnings.push_back({section, Shown(line.key), CutWarning(line.value.size())});
    } else if (setting->kind == vmValueKind::Path && line.value.size() > std::size_t(setting->limit)) {
      warnings.push_back({section, Shown(line.key), PageLimitWarning(*setting, line.value.size())});
    } else if (setting->kind == vmValueKind::Template && !fields.empty()) {
      // Receives the places in the value where no field code starts. The message quotes two
      // characters from the first of them, or one when it is the value's last.
      std::vector<std::size_t> unknown;
      ParseTitleTemplate(line.value, fields, &unknown);
      if (!unknown.empty())
        warnings.push_back({section, Shown(line.key),
                            "holds \"" + line.value.substr(unknown.front(), 2) +
                                "\", which starts no field code: kept while the template is not edited, dropped when it is"});
    } else if (setting->kind == vmValueKind::Mask) {
      // ReadSetting goes by the setting, not by this line. Repeats were passed over above, so line
      // is the first of its key, the one the editor uses. Text that does not come back as it
      // stands would change when written.
      const std::string read = ReadSetting(file, *setting);  // as the loader reads it
      if (read != line.value)
        warnings.push_back({section, Shown(line.key),
                            "reads as the number " + read +
                                ": kept while its boxes are not changed, written as their number when they are"});
    }
  }
}

// A name of the table as the table tells names apart: ASCII letters without
// regard to case. Hashed and compared on the line's own bytes, so that a
// table of thousands of names copies none of them.
struct FoldedNameHash {
  // Raises a to z to upper case before mixing, so "word" and "WORD" hash alike. The set needs that
  // of any two names FoldedNameEqual calls equal; change the two together.
  std::size_t operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name) {
      hash ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      hash *= 1099511628211ull;
    }
    return hash;
  }
};
struct FoldedNameEqual {
  bool operator()(std::string_view a, std::string_view b) const { return EqualIgnoringAsciiCase(a, b); }
};

void CheckAppTable(const char* file, std::vector<vmLoadWarning>& warnings) {
  const std::vector<TProfileEntry> lines = GetPrivateProfileSectionLines(kAppTable, file);
  // This key counts only on the first line. It puts the whole section out of use, so one warning
  // stands for all its lines.
  if (!lines.empty() && UpperCaseAscii(lines.front().key) == kBogusKey) {
    warnings.push_back({kAppTable, Shown(lines.front().key),
                        "begins the table, so the editor shows no calling applications and leaves the section as it is"});
    return;
  }
  // A table of thousands of lines is looked through at every load.
  std::unordered_set<std::string_view, FoldedNameHash, FoldedNameEqual> seen;
  // The set holds views of the keys in lines, which therefore must stay unchanged and outlive it.
  seen.reserve(lines.size());
  for (const TProfileEntry& line : lines) {
    const auto warn = [&](std::string what) { warnings.push_back({kAppTable, Shown(line.key), std::move(what)}); };
    // This check and the next come before the name is entered in seen, so a line left out here
    // does not make a later usable line of that name look like a repeat.
    if (!IsWritableProfileKey(line.key.c_str())) {
      warn("is no name the editor can write back; the line is left as it is");
      continue;
    }
    if (line.value.find('\0') != std::string::npos) {
      warn("holds a NUL character, which the editor cannot write back; the line is left as it is");
      continue;
    }
    if (!seen.insert(line.key).second) {
      warn("names a calling application again; the editor uses the first, and removing the entry removes this line too");
      continue;
    }
    // No continue here: a long value can also have too many parts, and then gets both warnings.
    if (line.value.size() > kLongestValue) warn(CutWarning(line.value.size()));
    // Commas are counted in the part the editor reads, not beyond the cut. "a,b,c" has two and
    // passes; "a,b,c,d" has three and is reported, with the form that would be kept.
    const std::string_view read = std::string_view(line.value).substr(0, kLongestValue);
    if (std::count(read.begin(), read.end(), ',') > 2)
      warn(std::string("has more than three parts; once the entry is changed only the first three are kept (") +
           vmAppTableItem::StoredFormOf(read) + ")");
  }
}

// Serves EditorSections and HoldsNoEditorSection. FindLoadWarnings names the fixed sections
// itself, so one added here is not checked there until it is added to that list too.
constexpr const char* kEditorSections[] = {kIntegration, kPenwright6, kPenwright5, kWord, kAppTable};

// "[A]", "[A] and [B]", "[A], [B] and [C]".
std::string ListOfSections(const std::vector<std::string>& sections) {
  std::string list;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (i > 0) list += i + 1 == sections.size() ? " and " : ", ";
    list += "[" + sections[i] + "]";
  }
  return list;
}

}  // namespace

std::span<const char* const> EditorSections() { return kEditorSections; }

bool HoldsNoEditorSection(const char* file) {
  // A file that is not named or gives no loaded bytes answers false: nothing can be said of its
  // sections.
  if (!file || !GetPrivateProfileLoadedBytes(file)) return false;
  // An absent section reads as the default; a present one as its keys.
  static constexpr char kAbsent[] = "\x01";
  return std::all_of(std::begin(kEditorSections), std::end(kEditorSections), [file](const char* section) {
    // Small on purpose: it has to tell the one-character default from anything else, and a list of
    // keys cut short still differs from it.
    char keys[4] = "";
    GetPrivateProfileString(section, nullptr, kAbsent, keys, int(sizeof keys), file);
    return std::string_view(keys) == kAbsent;
  });
}

// Expects the review of a save made with no edits, so that what it adds comes whatever the user
// changes.
std::string WhatASaveAdds(const vmSaveReview& unedited) {
  if (!unedited.ok) return "Saving to it would fail: " + unedited.reason;
  std::size_t added = 0;
  std::vector<std::string> sections;
  for (const vmReviewHunk& hunk : unedited.hunks)
    for (const vmReviewLine& line : hunk.lines) {
      // Counts added lines and keeps each section once, in the order met. Two lines in [A] and one
      // in [B] read "3 lines to it, in [A] and [B]". A line without a section is counted but names
      // none.
      if (line.op != vmDiffOp::Added) continue;
      ++added;
      if (!line.section.empty() && std::find(sections.begin(), sections.end(), line.section) == sections.end())
        sections.push_back(line.section);
    }
  if (added == 0)
    return "A save adds only the settings you change, each in its section; Review Changes lists them before "
           "anything is written.";
  return "A save adds " + std::to_string(added) + (added == 1 ? " line" : " lines") + " to it, in " +
         ListOfSections(sections) + ", whichever setting you change; Review Changes lists them before anything is "
         "written.";
}

// The warnings come section by section in the order of the list below, the table last, and within
// a section in the order of its lines. A null file gives an empty list.
std::vector<vmLoadWarning> FindLoadWarnings(const char* file, std::span<const vmTemplateField> fields) {
  std::vector<vmLoadWarning> warnings;
  if (!file) return warnings;
  for (const char* section : {kIntegration, kPenwright6, kPenwright5, kWord}) CheckFixedSection(file, section, fields, warnings);
  CheckAppTable(file, warnings);
  return warnings;
}

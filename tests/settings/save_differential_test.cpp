// Random settings files and random sequences of the user's changes (values
// set, held and removed, table entries added, renamed, removed and edited,
// keys typed, undo, redo), with another program rewriting other keys of the
// file between them, each save checked against what the file's own lines and
// the intended changes say it must hold: every line a save had no reason to
// touch keeps its bytes and its place, the file reads back as intended, and
// Save is wanted exactly while it would write something.
//
// A fixed seed and a few files by default; QV_SAVE_FUZZ_RUNS, _SEED, _LINES
// (the largest file) and _STEPS run it long.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile.h"
#include "settings/app_table_item.h"
#include "settings/change_history.h"
#include "settings/settings_catalog.h"
#include "settings/settings_keys.h"
#include "settings/settings_model.h"
#include "settings/unsaved_entries.h"
#include "settings_test_support.h"

namespace {

using Rng = std::mt19937_64;

// An unset or empty variable gives the fallback. Text that does not begin with a number reads as
// 0, as strtoull has it.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The distribution includes both bounds, hence n - 1. n must be at least 1, since 0 would wrap
// round to the largest size, so callers check that a list is not empty first. A seed repeats a run
// only with the same standard library, which is free to choose how the distribution draws.
std::size_t Pick(Rng& rng, std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }
// Pick gives 0 to 99, so 0 percent never happens and 100 always does.
bool Chance(Rng& rng, int percent) { return static_cast<int>(Pick(rng, 100)) < percent; }
template <typename T>
const T& PickOf(Rng& rng, const std::vector<T>& items) { return items[Pick(rng, items.size())]; }

// Folds ASCII letters only and ignores the locale, so bytes such as \xE9 keep their value.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Fold(c);
  return out;
}
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}
// One of four ways for the whole text: 0 leaves it, 1 lowers it, 2 raises it, and 3 raises each
// letter with even odds, so AutoLoad may become AUtoLOad. Names already in capitals change only
// under 1.
std::string RandomCase(Rng& rng, std::string_view text) {
  std::string out(text);
  const std::size_t how = Pick(rng, 4);
  for (char& c : out) {
    if (how == 1) c = Fold(c);
    if (how == 2 || (how == 3 && Chance(rng, 50))) c = Upper(std::string(1, c))[0];
  }
  return out;
}

// The file as its format defines it, read here on its own: lines and their
// ends, and what each line is.
struct Line {
  std::string text;
  std::string end;  // "\n", "\r\n", "\r" or none
};

// lines and roles run in parallel: roles[i] tells what lines[i] is. Parse fills both, and nothing
// updates roles when lines is edited, so an index taken from roles holds only until the first
// insertion or removal.
struct Parsed {
  std::vector<Line> lines;
  std::string newLine = "\r\n";  // what lines added get
  // True for a file that has CRs but no LF at all; a CR then ends each line instead of being a
  // blank or part of \r\n.
  bool crMode = false;
  // Per line: the section it lies in (folded), whether that is the section's
  // first header, the key (folded, empty for no entry) and the value.
  struct Role {
    bool header = false;
    std::string section;
    // Carried from the header to the lines below it. Lines under a repeated header, and lines
    // before any header, have false, and the lookups pass over them.
    bool first = false;
    std::string key;
    std::string keyAsWritten;
    std::string value;
  };
  std::vector<Role> roles;
};

// CR counts as a blank, so one left at the edge of a line in an LF file does not become part of a
// key or value.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits the bytes into lines first and gives each line its role in a second pass. A byte order
// mark is dropped and not recorded, so whoever writes the lines back has to put it in front again.
Parsed Parse(std::string_view bytes) {
  Parsed p;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // The first LF alone settles the line end for added lines: a file starting "a\nb\r\n" gets "\n".
  // Existing lines keep their own ends, and a file with neither LF nor CR keeps the default
  // "\r\n".
  const std::size_t lf = bytes.find('\n');
  if (lf != std::string_view::npos) {
    p.newLine = lf > 0 && bytes[lf - 1] == '\r' ? "\r\n" : "\n";
  } else if (bytes.find('\r') != std::string_view::npos) {
    p.crMode = true;
    p.newLine = "\r";
  }
  const char breakChar = p.crMode ? '\r' : '\n';
  while (!bytes.empty()) {
    const std::size_t at = bytes.find(breakChar);
    if (at == std::string_view::npos) {
      // A lone CR ending the file is its last line's end.
      const bool loneCR = !p.crMode && bytes.ends_with('\r');
      p.lines.push_back({std::string(bytes.substr(0, bytes.size() - loneCR)), loneCR ? "\r" : ""});
      break;
    }
    Line line{std::string(bytes.substr(0, at)), std::string(1, breakChar)};
    // Moves the CR of a \r\n pair from the text to the end. Just one is taken, so "a\r\r\n" leaves
    // a CR in the text and Join still gives back the same bytes.
    if (!p.crMode && line.text.ends_with('\r')) {
      line.text.pop_back();
      line.end = "\r\n";
    }
    p.lines.push_back(std::move(line));
    bytes.remove_prefix(at + 1);
  }
  std::set<std::string> seen;
  std::string section;
  bool first = false;
  for (const Line& line : p.lines) {
    Parsed::Role role;
    const std::string_view t = Trim(line.text);
    // A header needs its closing bracket, but what follows the bracket is ignored: "[ MS Word ] ;
    // after" opens "ms word". Without the bracket the line can still be an entry if it holds an
    // equals sign.
    if (!t.empty() && t.front() == '[' && t.find(']') != std::string_view::npos) {
      section = Folded(Trim(t.substr(1, t.find(']') - 1)));
      // insert reports whether the name is new, which makes this the section's first header. A
      // later [ms word] after [MS Word] gets false, and so do its lines.
      first = seen.insert(section).second;
      role.header = true;
    } else if (!t.empty() && t.front() != ';' && t.find('=') != std::string_view::npos) {
      // The first equals sign divides the line, so "a=b=c" is key a with value b=c. A line such as
      // "=x" ends with an empty key, like a line that is no entry, and is therefore never counted
      // as one a save may touch.
      const std::string_view key = Trim(t.substr(0, t.find('=')));
      role.keyAsWritten = std::string(key);
      role.key = Folded(key);
      role.value = std::string(Trim(t.substr(t.find('=') + 1)));
    }
    role.section = section;
    role.first = first;
    p.roles.push_back(std::move(role));
  }
  return p;
}

std::string Join(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& line : lines) out += line.text + line.end;
  return out;
}

// The first line of key in the first section, as the file holds it.
std::optional<std::string> Stored(const Parsed& p, std::string_view section, std::string_view key) {
  // No value means the line is absent, while an empty string means a line with nothing after the
  // equals sign. WriteOf relies on the difference: only a line that exists can be removed.
  const std::string s = Folded(section), k = Folded(key);
  for (const Parsed::Role& role : p.roles)
    if (role.first && role.section == s && role.key == k) return role.value;
  return std::nullopt;
}

// The table as the file holds it: name to stored form, the first line of a
// name winning.
std::map<std::string, std::string> TableOf(const Parsed& p) {
  // A name whose first line holds a NUL is not taken: a write of it would
  // cut that line.
  std::map<std::string, std::optional<std::string>> first;
  // emplace does nothing for a name already in the map, so the first line wins. A first line with
  // a NUL is entered without a value instead of being skipped; otherwise a later line of that name
  // would take its place.
  for (const Parsed::Role& role : p.roles)
    if (role.first && role.section == "apptable" && !role.key.empty())
      first.emplace(Upper(role.keyAsWritten), role.value.find('\0') == std::string::npos
                                                  ? std::optional<std::string>(vmAppTableItem::StoredFormOf(role.value))
                                                  : std::nullopt);
  std::map<std::string, std::string> table;
  for (const auto& [name, stored] : first)
    if (stored) table.emplace(name, *stored);
  return table;
}

// What the user means a fixed setting to be, and how a save is to treat it.
enum class Mode { Page, Held, Removed };
// Page is a value set on a page, written only if it reads otherwise than the file. Held asks for a
// line even where the default would read the same. Removed asks for no line.
struct Intended {
  std::string value;
  Mode mode = Mode::Page;
};

// One table entry as the user typed it, case included. Stored keeps that case, so it must go
// through Upper before it is compared with TableOf. The default comparison is exact, so an edit of
// case alone is a step for the history without being a change to save.
struct Entry {
  std::string code;
  std::string keys = "%FO";
  std::int16_t action = vmAppTableItem::kPrompt;
  std::string Stored() const { return code + "," + keys + "," + vmAppTableItem::ActionWord(action); }
  friend bool operator==(const Entry&, const Entry&) = default;
};

// settings follows the order of SettingsCatalog, one element for each setting, so the same index
// serves both. table is keyed by the entry's name.
struct OracleState {
  std::vector<Intended> settings;
  std::map<std::string, Entry> table;
};

enum class Write { None, Value, Removal };

// What a save does to a setting, against the file as loaded.
Write WriteOf(const vmFixedSetting& s, const Intended& i, const Parsed& loaded) {
  // Suppose OpenButtons is absent and its default is -1. An intended -1 gives None in Page mode,
  // Value in Held mode because there is no line yet, and None in Removed mode. With OpenButtons=3
  // in the file, Removed gives Removal.
  const std::optional<std::string> stored = Stored(loaded, s.section, s.key);
  const std::string read = stored.value_or(s.defaultValue);
  if (i.mode == Mode::Removed && SameSettingValue(s, i.value, s.defaultValue))
    return stored ? Write::Removal : Write::None;
  if (i.mode == Mode::Held && !stored) return Write::Value;
  return SameSettingValue(s, i.value, read) ? Write::None : Write::Value;
}

// Restates an intention as what the file would hold after a save, so that it still means the same
// once another file state is loaded. If OpenButtons is absent, a Page value of -1 becomes Removed.
// Should the user set 3, save and undo, that makes the next save take the line out again instead
// of writing -1.
Intended AsTheFileHolds(const vmFixedSetting& s, const Intended& i, const Parsed& loaded) {
  const Write w = WriteOf(s, i, loaded);
  const bool held = w == Write::Value || (w == Write::None && Stored(loaded, s.section, s.key));
  return {i.value, held ? Mode::Held : Mode::Removed};
}

// Several values of a kind read alike, such as YES and yes or FOOTER and footer, so setting one
// over the other must leave nothing to save. For masks the setting's own limit is among the
// choices.
std::vector<std::string> ValuesFor(const vmFixedSetting& s) {
  switch (s.kind) {
    case vmValueKind::Mask: return {"-1", "0", "1", "3", "12", std::to_string(s.limit), "5"};
    case vmValueKind::YesNo: return {"YES", "NO", "yes", "no", "FALSE", "Yes"};
    case vmValueKind::Choice: return {"HEADER", "FOOTER", "NEITHER", "footer"};
    case vmValueKind::Template: return {"", "Doc", "T %1", "Title"};
    case vmValueKind::Path: return {"", "C:\\A\\B.DOT", "c:\\x y\\z.dot", "D:\\" + std::string(120, 'p') + ".x"};
  }
  return {""};
}

// The catalog's sections without repeats, then the table, then "Other", which gives the other
// program lines of its own to write.
std::vector<std::string> Sections() {
  std::vector<std::string> sections;
  for (const vmFixedSetting& s : SettingsCatalog())
    if (std::ranges::find(sections, s.section) == sections.end()) sections.emplace_back(s.section);
  sections.emplace_back(vm_keys::kAppTable);
  sections.emplace_back("Other");
  return sections;
}

const std::vector<std::string> kUserNames = {"ALPHA", "BETA", "GAMMA", "AB_1", "Q", "WORD", "X9", "LONGNAME_OF_AN_APP"};
// These share no name with kUserNames, even with the digits that adding and renaming append.
// UserEntry leaves them out and OutsideChange edits no other entries, so both sides never change
// the same table line and the expected result stays clear.
const std::vector<std::string> kOutsideNames = {"ZQ1", "ZQ2", "ZQ3"};
const std::vector<std::string> kCodes = {"", "WINWORD", "EXCEL", "NOTE PAD", "W"};
const std::vector<std::string> kActions = {"PROMPT", "PROFILE", "CALLER", "prompt", "caller", "ODD", ""};

// Either later part may be left out by itself. If the keystrokes are missing but the action is
// not, the action word lands in second place, as in "W,PROMPT".
std::string EntryValue(Rng& rng) {
  std::string value = RandomCase(rng, PickOf(rng, kCodes));
  if (Chance(rng, 85)) value += (Chance(rng, 20) ? " , " : ",") + RandomCase(rng, PickOf(rng, std::vector<std::string>{"%FO", "%FS", ""}));
  if (Chance(rng, 80)) value += "," + PickOf(rng, kActions);
  return value;
}

std::string Odd(Rng& rng) {
  static const std::vector<std::string> odd = {"", " ", "\t", "  \t"};
  return PickOf(rng, odd);
}

// Kinds 0 to 5 are lines that are no setting of the editor, the rest are entries. Kind 4 inside
// the table, and kind 5 once three such lines exist, fall through and become entries instead.
std::string RandomLineFor(Rng& rng, const std::string& section, std::size_t& nuls) {
  const std::size_t kind = Pick(rng, 20);
  if (kind == 0) return "; a comment" + std::string(Chance(rng, 10) ? "\xE9\xFF" : "");
  if (kind == 1) return Odd(rng);
  if (kind == 2) return "no equals sign here";
  if (kind == 3) return "=value of no key";
  // Lines longer than a table entry holds lie outside the table.
  if (kind == 4 && Folded(section) != "apptable")
    return "Unknown" + std::to_string(Pick(rng, 5)) + Odd(rng) + "=" + Odd(rng) + "x" + (Chance(rng, 5) ? std::string(Pick(rng, 9000), 'L') : "");
  if (kind == 5 && nuls < 3) {
    ++nuls;
    // The NUL is added as a counted string because a literal with \0 inside would end there.
    return "Nul" + std::to_string(Pick(rng, 3)) + "=a" + std::string(1, '\0') + "b";
  }
  if (Folded(section) == "apptable") {
    const std::string name = Chance(rng, 20) ? PickOf(rng, kOutsideNames) : PickOf(rng, kUserNames);
    // The oracle leaves a name out of the table when its first line looks like this, so such an
    // entry is expected neither to load nor to be written.
    if (Chance(rng, 4)) return RandomCase(rng, name) + "=A" + std::string(1, '\0') + "B,%FO,PROMPT";
    return Odd(rng) + RandomCase(rng, name) + Odd(rng) + "=" + Odd(rng) + EntryValue(rng);
  }
  std::vector<const vmFixedSetting*> here;
  for (const vmFixedSetting& s : SettingsCatalog())
    if (Folded(s.section) == Folded(section)) here.push_back(&s);
  // Reached for "Other" and for lines before the first header, where the catalog has no settings
  // to draw from.
  if (here.empty()) return "Key" + std::to_string(Pick(rng, 9)) + "=v" + std::to_string(Pick(rng, 99));
  const vmFixedSetting& s = *PickOf(rng, here);
  return Odd(rng) + RandomCase(rng, s.key) + Odd(rng) + "=" + Odd(rng) + PickOf(rng, ValuesFor(s));
}

std::string RandomFile(Rng& rng, std::size_t maxLines) {
  const std::vector<std::string> sections = Sections();
  const bool crMode = Chance(rng, 8);
  // The upper bound is included and 0 is possible, so empty files are tried as well.
  const std::size_t lines = Pick(rng, maxLines + 1);
  std::vector<Line> out;
  std::string section;
  std::size_t nuls = 0;
  // Outside CR mode the end is drawn for each line, so one file mixes \r\n and \n and a save has
  // to keep each line's own.
  const auto end = [&] {
    if (crMode) return std::string("\r");
    return std::string(Chance(rng, 70) ? "\r\n" : "\n");
  };
  for (std::size_t n = 0; n < lines; ++n) {
    // Until a section is open a header is likely, and afterwards it is rare enough for sections to
    // gather lines. Names are drawn with repeats, so a section may well appear twice.
    if (Chance(rng, section.empty() ? 40 : 8)) {
      section = PickOf(rng, sections);
      const std::size_t how = Pick(rng, 6);
      std::string header = "[" + RandomCase(rng, section) + "]";
      if (how == 1) header = "  " + header + " ";
      if (how == 2) header = "[ " + RandomCase(rng, section) + "\t]";
      if (how == 3) header += " ; after";
      out.push_back({header, end()});
    } else {
      out.push_back({RandomLineFor(rng, section, nuls), end()});
    }
  }
  // Gives a quarter of the files a last line without a proper end: mostly nothing, sometimes a
  // lone CR. A save that appends has to end that line first.
  if (!out.empty() && Chance(rng, 25)) out.back().end = (!crMode && Chance(rng, 30)) ? "\r" : "";
  std::string bytes = (Chance(rng, 5) ? "\xEF\xBB\xBF" : "") + Join(out);
  // A file that a CR alone ends lines of holds no LF at all.
  if (crMode) std::ranges::replace(bytes, '\n', ' ');
  return bytes;
}

// Another program that takes no lock rewrites keys the user leaves alone.
std::string OutsideChange(Rng& rng, const std::string& bytes, const std::vector<const vmFixedSetting*>& theirs) {
  // Makes at most one edit, found through the roles of the parsed bytes, and returns the whole
  // file. Where the key, entry or header it looks for is missing, the bytes may come back
  // unchanged.
  Parsed p = Parse(bytes);
  const std::string bom = bytes.starts_with("\xEF\xBB\xBF") ? "\xEF\xBB\xBF" : "";
  const auto headerOf = [&](std::string_view section) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < p.lines.size(); ++i)
      if (p.roles[i].header && p.roles[i].first && p.roles[i].section == Folded(section)) return i;
    return std::nullopt;
  };
  const auto lineOf = [&](std::string_view section, std::string_view key) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < p.lines.size(); ++i)
      if (p.roles[i].first && p.roles[i].section == Folded(section) && p.roles[i].key == Folded(key)) return i;
    return std::nullopt;
  };
  const auto insertAfter = [&](std::size_t at, std::string text) {
    // A last line without an end would run into the inserted one, so it is given the file's line
    // end first.
    if (p.lines[at].end.empty()) p.lines[at].end = p.newLine;
    p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, Line{std::move(text), p.newLine});
  };
  const std::size_t what = Pick(rng, 4);
  if (what == 0 && !theirs.empty()) {
    const vmFixedSetting& s = *PickOf(rng, theirs);
    const std::string value = PickOf(rng, ValuesFor(s));
    if (const auto at = lineOf(s.section, s.key)) {
      if (Chance(rng, 25))
        p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(*at));
      else
        p.lines[*at].text = std::string(s.key) + "=" + value;
    } else if (const auto header = headerOf(s.section)) {
      insertAfter(*header, std::string(s.key) + "=" + value);
    }
  } else if (what == 1) {
    const std::string name = PickOf(rng, kOutsideNames);
    if (const auto at = lineOf(vm_keys::kAppTable, name)) {
      if (Chance(rng, 30))
        p.lines.erase(p.lines.begin() + static_cast<std::ptrdiff_t>(*at));
      else
        p.lines[*at].text = name + "=OUTSIDE" + std::to_string(Pick(rng, 9)) + ",%FO,CALLER";
    } else if (const auto header = headerOf(vm_keys::kAppTable)) {
      insertAfter(*header, name + "=OUTSIDE,%FO,PROMPT");
    }
  } else if (what == 2 && !p.lines.empty()) {
    // The note may land after any line, inside any section, so a save has to keep lines in place
    // that it knows nothing about.
    insertAfter(Pick(rng, p.lines.size()), "; another program's note " + std::to_string(Pick(rng, 999)));
  } else if (const auto at = lineOf("Other", "Theirs")) {
    p.lines[*at].text = "Theirs=" + std::to_string(Pick(rng, 99999));
  } else if (const auto header = headerOf("Other")) {
    insertAfter(*header, "Theirs=1");
  }
  return bom + Join(p.lines);
}

// Makes CR, LF and NUL visible in a failure message, and still breaks the line after each LF.
// Output stops at 6000 characters.
std::string Show(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n\n";
    else if (c == '\0') out += "\\0";
    else out += c;
  }
  return out.size() > 6000 ? out.substr(0, 6000) + "..." : out;
}

class SaveDifferentialTest : public SettingsDirTest {
 protected:
  // One file and one sequence of changes; false once a check failed.
  bool RunOne(std::uint64_t seed, std::size_t maxLines, std::size_t steps);

 private:
  void WriteOutside(const std::string& path, const std::string& bytes) {
    // Binary mode keeps \n from being translated on Windows. The unnamed stream closes at the end
    // of this statement, before the time is set below, so no later flush can overwrite that time.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // Each rewrite an earlier second of its own: a rewrite of the same size
    // within one clock tick is one no program could tell.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1) +
                                               std::chrono::seconds(++outsideWrites_));
  }
  // Counts over all runs of the test, so no two outside writes are given the same second.
  int outsideWrites_ = 0;
};

// The state of one run, in two halves that get the same operations: the editor's model, history
// and unsaved entries, and the oracle's loaded, now, steps and done. The oracle works from the
// parsed file and never asks the model whether something changed.
struct Fuzz {
  explicit Fuzz(std::uint64_t seed) : rng(seed) {}
  Rng rng;
  std::string path;
  vmSettingsModel model;
  vmChangeHistory history;
  vmUnsavedEntries unsaved;
  // The last answer of unsaved.Any(). It has to be refreshed after each table change, undo, redo
  // and save, and is compared with the model's full answer after every operation.
  bool tableChanged = false;
  Parsed loaded;  // the file as loaded or last saved
  OracleState now;
  // Each tuple holds what changed, then its state before and after. For entries, no value means
  // that the entry did not exist on that side, which covers adding and deleting.
  struct Step {
    std::vector<std::tuple<std::size_t, Intended, Intended>> settings;
    std::vector<std::tuple<std::string, std::optional<Entry>, std::optional<Entry>>> entries;
  };
  std::vector<Step> steps;
  // Steps before this index can be undone, those from it on can be redone. With three steps and
  // done at 2, undo takes steps[1] and redo takes steps[2].
  std::size_t done = 0;
  std::vector<const vmFixedSetting*> mine, theirs;
  std::vector<std::string> log;

  std::span<const vmFixedSetting> Catalog() const { return SettingsCatalog(); }

  // Makes the file's content the intention, in Page mode throughout, so that WriteOf gives None
  // for each setting and nothing is left to save.
  void TakeLoadedAsIntended() {
    now.settings.clear();
    for (const vmFixedSetting& s : Catalog())
      now.settings.push_back({Stored(loaded, s.section, s.key).value_or(s.defaultValue), Mode::Page});
    now.table.clear();
    for (const auto& [name, stored] : TableOf(loaded)) {
      const vmAppTableItem item{std::string_view(name), std::string_view(stored)};
      now.table[name] = {item.appCode.Text(), item.keystrokes.Text(), item.openAction};
    }
  }

  bool SameSetting(std::size_t i, const Intended& a, const Intended& b) const {
    return a.mode == b.mode && SameSettingValue(Catalog()[i], a.value, b.value);
  }

  // The tracker's part: what changed becomes a step, and the table's
  // unsaved entries are looked at again.
  void Note(vmSettingsGroup group, int control, bool typing, std::string_view entry = {}) {
    // The history must see the change first, since it supplies the touched names. Only those
    // entries are looked at again, which is what the comparison with AppTableChanged puts to the
    // test.
    history.Note(model, group, control, typing, entry);
    if (group == vmSettingsGroup::AppTable) {
      for (const std::string& name : history.TouchedEntries()) unsaved.Update(model, name);
      tableChanged = unsaved.Any();
    }
  }

  // The oracle's own history: a step is what differs between before and now.
  void Record(const OracleState& before) {
    // Compares whole states instead of trusting the operation, so one that had no effect leaves no
    // step. Both sides are stored through AsTheFileHolds, which keeps them valid after a later
    // save.
    Step step;
    for (std::size_t i = 0; i < now.settings.size(); ++i)
      if (!SameSetting(i, before.settings[i], now.settings[i]))
        step.settings.emplace_back(i, AsTheFileHolds(Catalog()[i], before.settings[i], loaded),
                                   AsTheFileHolds(Catalog()[i], now.settings[i], loaded));
    // Names from both tables are needed: a deleted entry is only in the old one and an added entry
    // only in the new one. A rename shows up as one of each.
    std::set<std::string> names;
    for (const auto& [name, e] : before.table) names.insert(name);
    for (const auto& [name, e] : now.table) names.insert(name);
    for (const std::string& name : names) {
      const auto a = before.table.find(name);
      const auto b = now.table.find(name);
      std::optional<Entry> was = a == before.table.end() ? std::nullopt : std::optional<Entry>(a->second);
      std::optional<Entry> is = b == now.table.end() ? std::nullopt : std::optional<Entry>(b->second);
      if (was != is) step.entries.emplace_back(name, was, is);
    }
    // Returns before the steps are cut, so an operation that changed nothing leaves the undone
    // steps available for redo.
    if (step.settings.empty() && step.entries.empty()) return;
    steps.resize(done);
    steps.push_back(std::move(step));
    done = steps.size();
  }

  void ApplyStep(const Step& step, bool back) {
    for (const auto& [i, before, after] : step.settings) now.settings[i] = back ? before : after;
    for (const auto& [name, before, after] : step.entries) {
      const std::optional<Entry>& to = back ? before : after;
      if (to) now.table[name] = *to;
      else now.table.erase(name);
    }
  }

  bool OracleUnsaved() const {
    for (std::size_t i = 0; i < now.settings.size(); ++i)
      if (WriteOf(Catalog()[i], now.settings[i], loaded) != Write::None) return true;
    return !ChangedNames().empty();
  }

  // Names whose entry differs from the loaded file: edited, deleted or added. The typed form is
  // raised to upper case first, so retyping "winword" as "WINWORD" is no change.
  std::set<std::string> ChangedNames() const {
    std::set<std::string> changed;
    const std::map<std::string, std::string> was = TableOf(loaded);
    for (const auto& [name, stored] : was) {
      const auto it = now.table.find(name);
      if (it == now.table.end() || Upper(it->second.Stored()) != stored) changed.insert(name);
    }
    for (const auto& [name, e] : now.table)
      if (!was.contains(name)) changed.insert(name);
    return changed;
  }

  vmAppTableItem* UserEntry(bool existing) {
    std::vector<std::string> names;
    // Picks from the oracle's names, then looks the name up in the model. Returns null when no
    // entry of the user's is left, and callers then skip the operation.
    for (const auto& [name, e] : now.table)
      if (std::ranges::find(kOutsideNames, name) == kOutsideNames.end()) names.push_back(name);
    if (!existing || names.empty()) return nullptr;
    return model.AppTable().Find(PickOf(rng, names));
  }

  void SetEntryIntended(const vmAppTableItem& item) {
    now.table[item.name.Text()] = {item.appCode.Text(), item.keystrokes.Text(), item.openAction};
  }
};

// Builds a random file, loads it into model and oracle, then applies random operations to both and
// compares them after each one. Returns false at the first difference, after reporting it, because
// later comparisons would start from states that already disagree.
bool SaveDifferentialTest::RunOne(std::uint64_t seed, std::size_t maxLines, std::size_t stepCount) {
  Fuzz f(seed);
  f.path = PathOf("fuzz" + std::to_string(seed) + ".ini");
  // One run in four may use the full size, the others stay at 40 lines or fewer, which keeps the
  // default run short.
  std::string bytes = RandomFile(f.rng, Pick(f.rng, 4) == 0 ? maxLines : std::min<std::size_t>(maxLines, 40));
  WriteOutside(f.path, bytes);
  // Each setting goes to the user or to the other program. The user's operations draw from mine
  // and the outside edits from theirs.
  for (const vmFixedSetting& s : SettingsCatalog()) (Chance(f.rng, 50) ? f.mine : f.theirs).push_back(&s);
  // PickOf needs at least one element, and chance may have given every setting to the other
  // program.
  if (f.mine.empty()) f.mine.push_back(&SettingsCatalog()[0]);

  f.model.Load(f.path.c_str(), {});
  f.loaded = Parse(bytes);
  f.TakeLoadedAsIntended();
  // The history and the unsaved entries take their starting point from the model, so they are set
  // up after Load.
  f.history.Reset(f.model);
  f.history.SeeTable(f.model);
  f.unsaved.Recount(f.model);
  f.tableChanged = f.unsaved.Any();

  // Reports the seed and the operations so far, which is what a rerun needs. It returns false so
  // that a check can report and leave in one statement.
  const auto fail = [&](const std::string& what) {
    std::ostringstream out;
    out << "seed " << seed << ": " << what << "\nsteps:";
    for (const std::string& step : f.log) out << "\n  " << step;
    ADD_FAILURE() << out.str();
    return false;
  };

  for (std::size_t n = 0; n < stepCount; ++n) {
    // A copy from before the operation, from which Record later works out the step.
    const OracleState before = f.now;
    const std::size_t op = Pick(f.rng, 14);
    const vmFixedSetting& s = *PickOf(f.rng, f.mine);
    const std::size_t index = IndexOfSetting(s);
    // The control number only has to differ between settings, and the index does; adding 1 keeps
    // it off 0.
    const int control = static_cast<int>(index) + 1;
    bool recorded = true;
    if (op == 0 || op == 1) {
      const std::string value = PickOf(f.rng, ValuesFor(s));
      f.log.push_back("set " + std::string(s.key) + " " + value);
      f.model.SetValue(s, value);
      f.now.settings[index] = {value, Mode::Page};
      f.Note(GroupOf(s), control, false);
    } else if (op == 2) {
      const std::string value = PickOf(f.rng, ValuesFor(s));
      f.log.push_back("hold " + std::string(s.key) + " " + value);
      f.model.Hold(s, value);
      f.now.settings[index] = {value, Mode::Held};
      f.Note(GroupOf(s), control, false);
    } else if (op == 3) {
      f.log.push_back("remove " + std::string(s.key));
      // Record counts the removal as a step of its own, so a step still open in the history is
      // closed first.
      f.history.CloseOpenStep();
      f.model.Remove(s);
      f.now.settings[index] = {s.defaultValue, Mode::Removed};
      f.Note(GroupOf(s), control, false);
    } else if (op == 4) {
      const std::string name = PickOf(f.rng, kUserNames) + (Chance(f.rng, 50) ? std::to_string(Pick(f.rng, 3)) : "");
      f.log.push_back("add " + name);
      vmAppTableItem item(vmString(name.c_str()), vmString(std::string(Trim(EntryValue(f.rng))).c_str()));
      // Add returns null when it does not take the entry, and the oracle then stays as it was.
      // Otherwise the intention is read back from the added entry, in the form the model holds.
      if (vmAppTableItem* added = f.model.AppTable().Add(item)) f.SetEntryIntended(*added);
      f.Note(vmSettingsGroup::AppTable, 1, false);
    } else if (op == 5) {
      if (vmAppTableItem* entry = f.UserEntry(true)) {
        const std::string name = PickOf(f.rng, kUserNames) + std::to_string(Pick(f.rng, 4));
        f.log.push_back("rename " + std::string(entry->name.Text()) + " " + name);
        // Copied before Rename, which changes the entry's name; the oracle needs the old one to
        // erase.
        const std::string old = entry->name.Text();
        if (f.model.AppTable().Rename(entry, vmString(name.c_str()))) {
          f.now.table.erase(old);
          f.SetEntryIntended(*entry);
        }
        f.Note(vmSettingsGroup::AppTable, 5, false);
      }
    } else if (op == 6) {
      if (vmAppTableItem* entry = f.UserEntry(true)) {
        f.log.push_back("delete " + std::string(entry->name.Text()));
        // The name is read from the entry before Remove, and the pointer is not used after it.
        f.now.table.erase(entry->name.Text());
        f.model.AppTable().Remove(entry);
        f.Note(vmSettingsGroup::AppTable, 6, false);
      }
    } else if (op == 7 || op == 8) {
      if (vmAppTableItem* entry = f.UserEntry(true)) {
        const std::string name = entry->name.Text();
        const bool code = op == 7;
        f.log.push_back(std::string(code ? "type code" : "type keys") + " into " + name);
        std::string text = code ? entry->appCode.Text() : entry->keystrokes.Text();
        // A key typed is a step at once, which drops the steps undone, even
        // where more typing takes it back.
        f.steps.resize(f.done);
        // One to five keys, each a deletion or a character. An empty code draws from the first
        // four characters only, which leaves out the blank, so a code never starts with one.
        for (std::size_t k = 1 + Pick(f.rng, 5); k > 0; --k) {
          if (!text.empty() && Chance(f.rng, 35)) text.pop_back();
          else text += "AbX% "[Pick(f.rng, code && text.empty() ? 4 : 5)];
          if (code) entry->appCode = vmStringI(text.c_str());
          else entry->keystrokes = vmStringI(text.c_str());
          f.Note(vmSettingsGroup::AppTable, code ? 2 : 3, true, name);
        }
        // The keys were noted as typing and belong to one step. Closing it here matches Record,
        // which sees just the state before the first key and after the last.
        f.history.CloseOpenStep();
        f.SetEntryIntended(*entry);
      }
    } else if (op == 9) {
      if (vmAppTableItem* entry = f.UserEntry(true)) {
        entry->openAction = static_cast<std::int16_t>(1 + Pick(f.rng, 3));
        f.log.push_back("action of " + std::string(entry->name.Text()) + " " + std::to_string(entry->openAction));
        f.SetEntryIntended(*entry);
        f.Note(vmSettingsGroup::AppTable, 4, false, entry->name.Text());
      }
    } else if (op == 10 || op == 11) {
      recorded = false;
      const bool undo = op == 10;
      f.log.push_back(undo ? "undo" : "redo");
      f.history.CloseOpenStep();
      const vmChangeStep* step = undo ? f.history.Undo(f.model) : f.history.Redo(f.model);
      const bool oracleCan = undo ? f.done > 0 : f.done < f.steps.size();
      // Compared before the oracle moves: the history must offer a step exactly when the oracle
      // has one in that direction.
      if ((step != nullptr) != oracleCan) return fail(std::string(undo ? "undo" : "redo") + " available unlike the oracle's");
      // Undo and redo do not pass through Note, so the entries named in the step are looked at
      // again here.
      if (step && step->group == vmSettingsGroup::AppTable) {
        for (const vmEntryChange& change : step->entries) f.unsaved.Update(f.model, change.name);
        f.tableChanged = f.unsaved.Any();
      }
      if (oracleCan) {
        // Undo lowers done before using it and redo raises it afterwards, so both work on the same
        // step: from 2, undo reverts steps[1] and leaves 1, and redo applies steps[1] and returns
        // to 2.
        if (undo) f.ApplyStep(f.steps[--f.done], true);
        else f.ApplyStep(f.steps[f.done++], false);
      }
    } else if (op == 12) {
      recorded = false;
      f.log.push_back("outside change");
      // The model is not told. loaded still describes the earlier file, so the next save has to
      // bring the user's changes together with the new content.
      WriteOutside(f.path, OutsideChange(f.rng, ReadFile(f.path), f.theirs));
    } else {
      recorded = false;
      f.log.push_back("save");
      // The file as it is just before the save, outside edits included. What the user changed is
      // judged against loaded, but what must survive is judged against this.
      const std::string base = ReadFile(f.path);
      const Parsed b = Parse(base);
      // Asked before Save, which leaves nothing changed and would make the answer worthless.
      const bool wanted = f.tableChanged || std::ranges::any_of(SettingsCatalog(), [&](const vmFixedSetting& x) {
        return f.model.Changed(x);
      });
      // What the save is to write, by the oracle.
      std::set<std::pair<std::string, std::string>> touched;
      // Gathers section and key, both folded, of each line the oracle expects the save to write or
      // remove. All other lines have to survive.
      for (std::size_t i = 0; i < f.now.settings.size(); ++i)
        if (WriteOf(SettingsCatalog()[i], f.now.settings[i], f.loaded) != Write::None)
          touched.emplace(Folded(SettingsCatalog()[i].section), Folded(SettingsCatalog()[i].key));
      for (const std::string& name : f.ChangedNames()) touched.emplace("apptable", Folded(name));
      // When the save takes over values from outside, the callback has to run apply itself. The
      // history is then brought into line with the model for that group.
      const vmSaveResult saved = f.model.Save(f.path.c_str(), {.beforeWrite = {}, .beforeFlush = {}, .takeOutside = [&](vmSettingsGroup group, const std::function<void()>& apply) {
        apply();
        f.history.Resync(f.model, group);
      }});
      if (!saved) return fail("the save failed: " + saved.reason);
      f.history.Saved(f.model);
      f.unsaved.Recount(f.model);
      f.tableChanged = f.unsaved.Any();
      const std::string after = ReadFile(f.path);
      const Parsed a = Parse(after);
      if (wanted != !touched.empty()) return fail("Save wanted: " + std::to_string(wanted) + ", the oracle's: " + std::to_string(!touched.empty()));
      if (!wanted && after != base) return fail("a save of nothing wrote\n--- before\n" + Show(base) + "\n--- after\n" + Show(after));
      if (wanted && after == base) return fail("a save of changes wrote nothing");
      // Every line the save had no reason to touch, in its place.
      const auto keep = [&](const Parsed& p, bool output) {
        std::vector<std::pair<Line, std::size_t>> kept;
        std::map<std::string, int> headers;
        std::map<std::string, int> headersBefore;
        for (std::size_t i = 0; i < b.lines.size(); ++i)
          if (b.roles[i].header) ++headersBefore[b.roles[i].section];
        for (std::size_t i = 0; i < p.lines.size(); ++i) {
          const Parsed::Role& role = p.roles[i];
          if (role.header && output && ++headers[role.section] > headersBefore[role.section]) continue;
          if (role.first && !role.key.empty() && touched.contains({role.section, role.key})) continue;
          kept.emplace_back(p.lines[i], i);
        }
        return kept;
      };
      const auto was = keep(b, false), is = keep(a, true);
      bool same = was.size() == is.size();
      for (std::size_t i = 0; same && i < was.size(); ++i) {
        same = was[i].first.text == is[i].first.text;
        // The last line of the old file may lack an LF and gain an end when something is appended,
        // so its end is not compared then. Its text still is.
        const bool lastOfFile = was[i].second + 1 == b.lines.size();
        if (same && !(lastOfFile && was[i].first.end != "\n" && was[i].first.end != "\r\n"))
          same = was[i].first.end == is[i].first.end;
      }
      if (!same) return fail("untouched lines changed\n--- before\n" + Show(base) + "\n--- after\n" + Show(after));
      // The file reads as intended: the user's changes, the other program's
      // values elsewhere.
      for (std::size_t i = 0; i < f.now.settings.size(); ++i) {
        const vmFixedSetting& x = SettingsCatalog()[i];
        const Write w = WriteOf(x, f.now.settings[i], f.loaded);
        const std::optional<std::string> got = Stored(a, x.section, x.key);
        // Where the user changed nothing, the value expected is that of the file just before the
        // save, not the loaded one, so the other program's edits have to come through.
        const std::optional<std::string> expected = w == Write::None ? Stored(b, x.section, x.key)
                                                    : w == Write::Removal ? std::nullopt
                                                                          : std::optional<std::string>(f.now.settings[i].value);
        // Two values need only read alike, so yes may stand for YES. If either is missing, both
        // must be.
        const bool ok = expected && got ? SameSettingValue(x, *got, *expected) : expected == got;
        if (!ok) return fail(std::string("the file holds ") + x.key + "=" + got.value_or("(none)") + ", not " + expected.value_or("(none)") + "\n--- after\n" + Show(after));
      }
      // Starts from the table just before the save and lays the user's changed names over it, so
      // outside edits to other names stay in the expected result.
      std::map<std::string, std::string> table = TableOf(b);
      for (const std::string& name : f.ChangedNames()) {
        const auto it = f.now.table.find(name);
        if (it == f.now.table.end()) table.erase(name);
        else table[name] = Upper(it->second.Stored());
      }
      if (TableOf(a) != table) return fail("the table reads otherwise than intended\n--- before\n" + Show(base) + "\n--- after\n" + Show(after));
      // The saved file becomes the new base. The oracle's steps are kept, so later operations may
      // undo past the save.
      f.loaded = a;
      f.TakeLoadedAsIntended();
      // The model holds what was saved.
      for (std::size_t i = 0; i < f.now.settings.size(); ++i)
        if (!SameSettingValue(SettingsCatalog()[i], f.model.Value(SettingsCatalog()[i]), f.now.settings[i].value))
          return fail(std::string("after the save the model holds ") + SettingsCatalog()[i].key + "=" + f.model.Value(SettingsCatalog()[i]));
      // The model must hold the entire table of the saved file, entries the other program changed
      // or added included.
      std::map<std::string, std::string> held;
      for (const auto& entry : f.model.AppTable().Entries()) held[entry->name.Text()] = Upper(entry->StoredText());
      if (held != TableOf(a)) {
        std::string both;
        for (const auto& [name, stored] : held) both += "\n  model " + name + "=" + stored;
        for (const auto& [name, stored] : TableOf(a)) both += "\n  file  " + name + "=" + stored;
        return fail("after the save the model's table differs from the file's" + both + "\n--- after\n" + Show(after));
      }
      // Each entry as the user typed it, which reads as the file's.
      f.now.table.clear();
      for (const auto& entry : f.model.AppTable().Entries()) f.SetEntryIntended(*entry);
    }
    if (recorded) f.Record(before);
    if (!f.log.empty())
      f.log.back() += "  [history " + std::to_string(f.history.Size()) + ", oracle " + std::to_string(f.steps.size()) + "/" +
                      std::to_string(f.done) + "]";
    if (f.tableChanged != f.model.AppTableChanged()) return fail("the unsaved entries tell otherwise than the table");
    if (f.model.AnyChanged() != f.OracleUnsaved()) {
      std::string which;
      for (const vmFixedSetting& x : SettingsCatalog())
        if (f.model.Changed(x)) which += std::string(" ") + x.key;
      which += " | entries:";
      for (const std::string& name : f.model.ChangedEntries()) which += " " + name;
      which += " | oracle's:";
      for (const std::string& name : f.ChangedNames()) which += " " + name;
      return fail("the model's AnyChanged differs from the oracle's:" + which);
    }
  }
  return true;
}

TEST_F(SaveDifferentialTest, SavesWriteOnlyWhatTheUserChanged) {
  const std::uint64_t runs = EnvNumber("QV_SAVE_FUZZ_RUNS", 40);
  const std::uint64_t seed = EnvNumber("QV_SAVE_FUZZ_SEED", 20270104);
  const std::size_t lines = EnvNumber("QV_SAVE_FUZZ_LINES", 120);
  const std::size_t steps = EnvNumber("QV_SAVE_FUZZ_STEPS", 40);
  // Each run has its own seed, counted up from the first. To repeat a failure, set
  // QV_SAVE_FUZZ_SEED to the reported seed and QV_SAVE_FUZZ_RUNS to 1, and keep _LINES the same,
  // because it shapes the random file.
  for (std::uint64_t run = 0; run < runs; ++run)
    if (!RunOne(seed + run, lines, steps)) break;
}

}  // namespace

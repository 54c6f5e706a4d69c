#pragma once
// What a save would do to a settings file, found by the engine that saves:
// the save runs up to its flush, the flush reads the file and merges the
// save's writes into it as a real flush would, and hands back the bytes
// instead of writing them; the writes are then dropped. The file itself is
// never written. Standard library and the profile part.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "common/unified_diff.h"

// One line of the review: the line's bytes without its line end, and the
// section it stands in (its own name for a section's header line; empty for
// a line before the first section).
struct vmReviewLine {
  vmDiffOp op = vmDiffOp::Same;
  std::string section;
  std::string text;
  bool ended = true;  // false for a last line without a line end
  // 0-based places in the file before and after the save; kNoDiffLine where
  // the line is not in that version.
  std::size_t before = kNoDiffLine;
  std::size_t after = kNoDiffLine;
};

struct vmReviewHunk {
  std::size_t beforeStart = 0, beforeCount = 0;
  std::size_t afterStart = 0, afterCount = 0;
  std::vector<vmReviewLine> lines;
};

struct vmSaveReview {
  bool ok = true;
  std::string reason;  // why the save would fail; empty when ok
  std::string before;  // the file's bytes now (empty for a file not there yet)
  std::string after;   // its bytes after the save
  std::vector<vmReviewHunk> hunks;

  bool NoChanges() const { return ok && hunks.empty(); }
};

// Runs a whole save of the file (SaveAllSettings with the caller's hooks),
// with beforeFlush as the hook it asks before the flush.
using vmSaveRun = std::function<vmSaveResult(const vmFlushHook& beforeFlush)>;

// file is named as the profile operations take it. The engine's view of the
// file and what it has pending stay as they were. A save that would fail, on
// its writes or at its flush (a file its user may not write among them),
// gives ok false with the reason the real save would give.
vmSaveReview ReviewSave(const char* file, const vmSaveRun& save, int context = 3);

// The review of a change of a file's bytes from before to after, as
// ReviewSave gives it for the bytes a save would write.
vmSaveReview ReviewOfChange(std::string before, std::string after, int context = 3);

// The review as the lines of a unified view: for each hunk its "@@ -a,b
// +c,d @@" line, then each line marked "+", "-" or " " followed by its
// section in brackets (none for a section's own header, a blank line or a
// line before the first section) and its text; a last line without a line end is followed
// by the mark diff -u gives it.
std::vector<std::string> ReviewRows(const vmSaveReview& review);

// The key each row of ReviewRows stands for, with its section: the key of a
// line "key=value" of a section; empty for a hunk's line, a header, a
// comment, a blank line and a line without '='.
struct vmReviewPlace {
  std::string section;
  std::string key;

  bool Empty() const { return key.empty(); }
};
std::vector<vmReviewPlace> ReviewRowPlaces(const vmSaveReview& review);

// The section of each line of text, as the profile operations see them.
std::vector<std::string> SectionOfEachLine(const std::vector<std::string_view>& lines);

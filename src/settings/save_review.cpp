#include "settings/save_review.h"

#include <filesystem>

#include "platform/profile/profile.h"
#include "platform/profile/profile_copy.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/profile_path.h"
#include "settings/scratch_directory.h"

namespace {

vmSaveReview Failed(std::string reason) {
  vmSaveReview review;
  review.ok = false;
  review.reason = std::move(reason);
  return review;
}

// The copy starts as the file is on disk; a file not there yet is not
// copied, so that the save makes it new as the real save would. The copy is
// the review's own to write, so a file the real save may not write is
// refused here as the save would refuse it.
bool PrepareCopy(const std::string& source, const std::string& copy, std::string& error) {
  TProfileFileStatus status;
  if (!StatProfileFile(source, status, error)) return false;
  if (!status.stamp.exists) return true;
  if (ProfileFileIsReadOnly(source, status)) {
    error = "cannot write " + source + ": the file is read-only";
    return false;
  }
  std::string made;
  return CreateProfileCopy(source.c_str(), copy.c_str(), made, error);
}

std::string_view WithoutLineEnd(std::string_view line, bool& ended) {
  ended = !line.empty() && line.back() == '\n';
  if (ended) line.remove_suffix(line.size() >= 2 && line[line.size() - 2] == '\r' ? 2 : 1);
  return line;
}

std::vector<vmReviewHunk> ReviewHunks(const std::string& before, const std::string& after, int context) {
  const std::vector<std::string> beforeSections = SectionOfEachLine(DiffLinesOf(before));
  const std::vector<std::string> afterSections = SectionOfEachLine(DiffLinesOf(after));
  std::vector<vmReviewHunk> hunks;
  for (const vmDiffHunk& diff : DiffHunks(before, after, context)) {
    vmReviewHunk& hunk = hunks.emplace_back();
    hunk.beforeStart = diff.beforeStart, hunk.beforeCount = diff.beforeCount;
    hunk.afterStart = diff.afterStart, hunk.afterCount = diff.afterCount;
    for (const vmDiffLine& line : diff.lines) {
      vmReviewLine& row = hunk.lines.emplace_back();
      row.op = line.op;
      row.before = line.before;
      row.after = line.after;
      row.text = std::string(WithoutLineEnd(line.line, row.ended));
      row.section = line.op == vmDiffOp::Added ? afterSections[line.after] : beforeSections[line.before];
    }
  }
  return hunks;
}

// A line that reads as a section header on its own heads the section it is in.
bool IsHeader(const vmReviewLine& line) { return !SectionOfEachLine({line.text}).front().empty(); }

std::string Row(const vmReviewLine& line) {
  std::string row(1, DiffMark(line.op));
  row += ' ';
  // A blank line shows as blank, not as its section's name alone, which
  // would read as a header.
  const bool blank = line.text.find_first_not_of(" \t\r") == std::string::npos;
  if (!line.section.empty() && !blank && !IsHeader(line)) row += "[" + line.section + "] ";
  return row + line.text;
}

}  // namespace

std::vector<std::string> ReviewRows(const vmSaveReview& review) {
  std::vector<std::string> rows;
  for (const vmReviewHunk& hunk : review.hunks) {
    rows.push_back(DiffHunkHeader(hunk.beforeStart, hunk.beforeCount, hunk.afterStart, hunk.afterCount));
    for (const vmReviewLine& line : hunk.lines) {
      rows.push_back(Row(line));
      if (!line.ended) rows.push_back(kDiffNoNewline);
    }
  }
  return rows;
}

std::vector<std::string> SectionOfEachLine(const std::vector<std::string_view>& lines) {
  std::vector<std::string> sections;
  sections.reserve(lines.size());
  std::string current;
  for (const std::string_view line : lines) {
    // A header holds a '['; whether it is one is the profile's own reading.
    if (line.find('[') != std::string_view::npos) {
      const TProfileDocument header = TProfileDocument::Parse(std::string(line));
      const std::vector<std::string_view> names = header.SectionNames();
      if (!names.empty()) current = std::string(names.front());
    }
    sections.push_back(current);
  }
  return sections;
}

vmSaveReview ReviewSave(const char* file, const vmSaveRun& save, int context) {
  std::string source, error;
  if (!ResolveProfilePath(file, source, error)) return Failed(error);
  const vmScratchDirectory scratch;
  if (scratch.Path().empty()) return Failed("cannot make a temporary directory for the review");
  const std::string copy = scratch.Path() + "/" + std::filesystem::path(source).filename().string();
  if (!PrepareCopy(source, copy, error)) return Failed(error);

  vmSaveReview review;
  TProfileFileStamp stamp;
  if (!ReadProfileFile(copy, review.before, stamp, error)) return Failed(error);
  const vmSaveResult result = save(copy.c_str());
  // What the profile cached of the copy goes with it.
  ReloadPrivateProfile(copy.c_str());
  if (!result) return Failed(result.reason);
  if (!ReadProfileFile(copy, review.after, stamp, error)) return Failed(error);
  review.hunks = ReviewHunks(review.before, review.after, context);
  return review;
}

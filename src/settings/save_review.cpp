#include "settings/save_review.h"

#include "platform/profile/profile.h"
#include "platform/profile/profile_document.h"

#include <optional>
#include <string_view>

namespace {

vmSaveReview Failed(std::string reason) {
  vmSaveReview review;
  review.ok = false;
  review.reason = std::move(reason);
  return review;
}

std::string_view WithoutLineEnd(std::string_view line, bool& ended) {
  ended = !line.empty() && line.back() == '\n';
  if (ended) line.remove_suffix(line.size() >= 2 && line[line.size() - 2] == '\r' ? 2 : 1);
  return line;
}

// The name a line gives its section when it is a section's header.
std::optional<std::string> HeaderName(std::string_view line) {
  // A header holds a '['; whether it is one is the profile's own reading.
  if (line.find('[') == std::string_view::npos) return std::nullopt;
  const TProfileDocument header = TProfileDocument::Parse(std::string(line));
  const std::vector<std::string_view> names = header.SectionNames();
  if (names.empty()) return std::nullopt;
  return std::string(names.front());
}

// The section of the lines of one version, asked for in file order: found
// from the line asked back to the one asked before it, or to the nearest
// header when that is nearer, so that a few changed lines far apart in a
// large file read only the lines near them.
class TSectionCursor {
 public:
  explicit TSectionCursor(const std::vector<std::string_view>& lines) : lines_(lines) {}

  const std::string& SectionOf(std::size_t line) {
    for (std::size_t i = line + 1; i-- > next_;) {
      if (std::optional<std::string> name = HeaderName(lines_[i])) {
        section_ = std::move(*name);
        break;
      }
    }
    next_ = line + 1;
    return section_;
  }

 private:
  const std::vector<std::string_view>& lines_;
  std::size_t next_ = 0;  // the lines above it are read
  std::string section_;
};

std::vector<vmReviewHunk> ReviewHunks(const std::string& before, const std::string& after, int context) {
  if (before == after) return {};
  const std::vector<std::string_view> beforeLines = DiffLinesOf(before), afterLines = DiffLinesOf(after);
  TSectionCursor beforeSections(beforeLines), afterSections(afterLines);
  std::vector<vmReviewHunk> hunks;
  for (const vmDiffHunk& diff : DiffHunks(beforeLines, afterLines, context)) {
    vmReviewHunk& hunk = hunks.emplace_back();
    hunk.beforeStart = diff.beforeStart, hunk.beforeCount = diff.beforeCount;
    hunk.afterStart = diff.afterStart, hunk.afterCount = diff.afterCount;
    for (const vmDiffLine& line : diff.lines) {
      vmReviewLine& row = hunk.lines.emplace_back();
      row.op = line.op;
      row.before = line.before;
      row.after = line.after;
      row.text = std::string(WithoutLineEnd(line.line, row.ended));
      row.section = line.op == vmDiffOp::Added ? afterSections.SectionOf(line.after)
                                               : beforeSections.SectionOf(line.before);
    }
  }
  return hunks;
}

// A line that reads as a section header on its own heads the section it is in.
bool IsHeader(const vmReviewLine& line) {
  const std::optional<std::string> name = HeaderName(line.text);
  return name && !name->empty();
}

std::string Row(const vmReviewLine& line) {
  std::string row;
  row.reserve(line.section.size() + line.text.size() + 5);
  row.append(1, DiffMark(line.op)).append(1, ' ');
  // A blank line shows as blank, not as its section's name alone, which
  // would read as a header.
  const bool blank = line.text.find_first_not_of(" \t\r") == std::string::npos;
  if (!line.section.empty() && !blank && !IsHeader(line)) row.append("[").append(line.section).append("] ");
  row += line.text;
  return row;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

vmReviewPlace PlaceOf(const vmReviewLine& line) {
  if (line.section.empty() || IsHeader(line)) return {};
  const std::string_view text = Trimmed(line.text);
  const std::size_t equals = text.find('=');
  if (text.empty() || text.front() == ';' || equals == std::string_view::npos) return {};
  return {line.section, std::string(Trimmed(text.substr(0, equals)))};
}

}  // namespace

std::vector<vmReviewPlace> ReviewRowPlaces(const vmSaveReview& review) {
  std::vector<vmReviewPlace> places;
  for (const vmReviewHunk& hunk : review.hunks) {
    places.emplace_back();
    for (const vmReviewLine& line : hunk.lines) {
      places.push_back(PlaceOf(line));
      if (!line.ended) places.emplace_back();
    }
  }
  return places;
}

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
    if (std::optional<std::string> name = HeaderName(line)) current = std::move(*name);
    sections.push_back(current);
  }
  return sections;
}

vmSaveReview ReviewOfChange(std::string before, std::string after, int context) {
  vmSaveReview review;
  review.before = std::move(before);
  review.after = std::move(after);
  review.hunks = ReviewHunks(review.before, review.after, context);
  return review;
}

vmSaveReview ReviewSave(const char* file, const vmSaveRun& save, int context) {
  std::string before, after;
  bool reachedFlush = false;
  std::string reason;
  // The save runs to its flush; the flush's own read and merge give the
  // bytes it would write, and the save's writes are then dropped.
  const vmSaveResult result = save([&] {
    reachedFlush = true;
    if (!PreviewPrivateProfileFlush(file, before, after)) reason = GetProfileErrorText();
    return false;
  });
  if (!reachedFlush) return Failed(result.reason);
  if (!reason.empty()) return Failed(reason);
  return ReviewOfChange(std::move(before), std::move(after), context);
}

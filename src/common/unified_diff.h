#pragma once
// The lines that differ between two versions of a file, as hunks of a
// unified diff (the form `diff -u` prints), for showing what a change would
// do before it is made. Standard library only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class vmDiffOp { Same, Removed, Added };

inline constexpr std::size_t kNoDiffLine = static_cast<std::size_t>(-1);

struct vmDiffLine {
  vmDiffOp op = vmDiffOp::Same;
  std::string_view line;  // its bytes with its line end (LF or CRLF), if it has one
  // 0-based places in the two versions; kNoDiffLine where the line is not in
  // that version (before for an added line, after for a removed one).
  std::size_t before = kNoDiffLine;
  std::size_t after = kNoDiffLine;
};

struct vmDiffHunk {
  // 0-based first line and line count in each version, as the @@ line has
  // them (an empty range starts where its lines would be).
  std::size_t beforeStart = 0, beforeCount = 0;
  std::size_t afterStart = 0, afterCount = 0;
  std::vector<vmDiffLine> lines;
};

// The texts split as the diff splits them: at LF, each line keeping its end.
std::vector<std::string_view> DiffLinesOf(std::string_view text);

// Empty when the texts are equal. Hunks carry `context` unchanged lines
// around each change, and changes closer than twice that share a hunk. The
// lines view the two texts, which must outlive the hunks.
std::vector<vmDiffHunk> DiffHunks(std::string_view before, std::string_view after, int context = 3);
// The same of the texts split by DiffLinesOf.
std::vector<vmDiffHunk> DiffHunks(const std::vector<std::string_view>& before,
                                  const std::vector<std::string_view>& after, int context = 3);

// The pieces of the text form: "@@ -1,3 +1,4 @@" for a hunk's ranges, the
// mark of a line ('+', '-' or ' '), and the line that follows a last line
// without a line end.
std::string DiffHunkHeader(std::size_t beforeStart, std::size_t beforeCount, std::size_t afterStart,
                           std::size_t afterCount);
char DiffMark(vmDiffOp op);
inline constexpr const char* kDiffNoNewline = "\\ No newline at end of file";

// The hunks as text. Empty when the texts are equal. Lines keep their bytes
// but for their line ends; a last line without one is marked as `diff -u`
// marks it.
std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view beforeLabel,
                        std::string_view afterLabel, int context = 3);

// Review Changes on a large settings file against diff -u of the same two
// versions, in the same run. The file has 80,000 lines of sections and an
// application table of 5,000 entries; the user changes a value near its top
// (the General page's AutoLoad) and a setting of a section the file lacks
// (the Word page's header), which the save adds at its end. Each round times
//  - the window: from the Review Changes command to the window shown with
//    its list of lines painted (the editor started offscreen in this
//    process), then left with Back;
//  - the diff alone: the two versions' hunks, in this process;
//  - the command line's dry run of one set on the same file, as a process;
//  - diff -u of the two versions (the bytes before and the bytes the save
//    would write, as files), as a process, its output discarded.
// Then the window alone on a diff as large as the file (every key's value
// changed): from its start to its list painted, beside diff -u of the same
// two versions.
// Each figure is the median of its rounds; the figures are printed as rows
// of the bench report (bench/report.sh), each beside its anchor.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench_editor.h"
#include "bench_figures.h"
#include "bench_process.h"
#include "common/unified_diff.h"
#include "platform/controls/list_box.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "shell/review_changes_dialog.h"

namespace {

using Clock = TBenchClock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kSections = 200;
constexpr int kLines = 80000;
constexpr int kAppEntries = 5000;
constexpr int kRounds = 15;

// [Integration] first, with the value the General page changes; filler
// sections after it; the application table last; no [MS Word].
std::string LargeSettings() {
  std::string text = "[Integration]\r\nAutoLoad=YES\r\nOpenButtons=7\r\n";
  const int perSection = kLines / kSections;
  for (int s = 1; s < kSections; ++s) {
    text.append("[Section").append(std::to_string(s)).append("]\r\n");
    for (int k = 1; k < perSection; ++k) {
      const std::string n = std::to_string(k);
      text.append("Key").append(n).append("=value number ").append(n).append("\r\n");
    }
  }
  text += "[AppTable]\r\n";
  for (int i = 0; i < kAppEntries; ++i)
    text.append("CALLER").append(std::to_string(i)).append("=C").append(std::to_string(i % 97)).append(",%FO,CALLER\r\n");
  return text;
}

// Every "=value" of the text made another value: a diff of every key line.
std::string EveryValueChanged(std::string text) {
  for (std::size_t at = 0; (at = text.find("=value", at)) != std::string::npos; at += 6) text.replace(at, 6, "=VALUE");
  for (std::size_t at = 0; (at = text.find(",%FO,", at)) != std::string::npos; at += 5) text.replace(at, 5, ",%FC,");
  return text;
}

// The list of the Review Changes window in front, painted.
bool IsReviewList(QObject* painted) {
  auto* dialog = dynamic_cast<vmReviewChangesDlg*>(TWidgetPeer::WindowOf(QApplication::activeModalWidget()));
  auto* list = dialog ? dialog->ChildWithId(ids::IDC_REVIEW_LINES) : nullptr;
  auto* area = list ? qobject_cast<QAbstractScrollArea*>(QtWidgetOf(list)) : nullptr;
  return area && painted == area->viewport();
}

// Leaves the Review Changes window in front with Back, once the event that
// showed it is done.
void LeaveReview() {
  auto* dialog = dynamic_cast<vmReviewChangesDlg*>(TWidgetPeer::WindowOf(QApplication::activeModalWidget()));
  if (dialog) QTimer::singleShot(0, QApplication::activeModalWidget(), [dialog] { dialog->CloseWindow(IDCANCEL); });
}

// From the command to the list painted; 0 when the window did not show.
double OpenReview(TBenchEditor& editor) {
  TPaintWatch paint(TBenchClock::now(), IsReviewList, LeaveReview);
  editor.App().GetMainWindow()->PostMessage(WM_COMMAND, WPARAM(ids::CM_FILEREVIEW), 0);
  const double ms = paint.Wait();
  ProcessBenchEvents();
  return ms;
}

// The window alone on a review, from its start to its list painted; the
// lines it listed.
double OpenWindowOn(TBenchEditor& editor, const vmSaveReview& review, int& lines) {
  TPaintWatch paint(TBenchClock::now(), IsReviewList, [&lines] {
    auto* dialog = dynamic_cast<vmReviewChangesDlg*>(TWidgetPeer::WindowOf(QApplication::activeModalWidget()));
    if (auto* list = dialog ? dynamic_cast<TListBox*>(dialog->ChildWithId(ids::IDC_REVIEW_LINES)) : nullptr)
      lines = list->GetCount();
    LeaveReview();
  });
  vmReviewChangesDlg dialog(editor.App().GetMainWindow(), review, "VELMORAW.INI", false, &editor.Module());
  dialog.Execute();
  ProcessBenchEvents();
  return paint.Milliseconds();
}

double DiffMilliseconds(const std::string& before, const std::string& after) {
  const Clock::time_point start = Clock::now();
  const std::vector<vmDiffHunk> hunks = DiffHunks(before, after);
  const Milliseconds took = Clock::now() - start;
  return hunks.empty() ? -1 : took.count();
}

double ReviewMilliseconds(vmIntConfigurationApp& app) {
  const Clock::time_point start = Clock::now();
  const vmSaveReview review = app.Document().ReviewSave();
  const Milliseconds took = Clock::now() - start;
  return review.ok ? took.count() : -1;
}

std::size_t DiffLines(const std::string& before, const std::string& after) {
  std::size_t lines = 0;
  for (const vmDiffHunk& hunk : DiffHunks(before, after)) lines += 1 + hunk.lines.size();
  return lines;
}

// Each figure's times, by name.
using TTimes = std::map<std::string, std::vector<double>>;

// The measurements in turn, round after round, so that each meets the same
// load of the machine; the first round only warms the caches.
TTimes Rounds(const std::map<std::string, std::function<double()>>& measures) {
  TTimes times;
  for (int round = 0; round <= kRounds; ++round)
    for (const auto& [name, measure] : measures) {
      const double ms = measure();
      if (round > 0) times[name].push_back(ms);
    }
  return times;
}

// diff -u of the two versions, written to files, as a process.
std::function<double()> DiffU(const std::string& folder, const std::string& before, const std::string& after) {
  const std::string beforePath = folder + "/before.ini", afterPath = folder + "/after.ini";
  WriteBenchFile(beforePath, before);
  WriteBenchFile(afterPath, after);
  return [=] { return MillisecondsOf({"/usr/bin/diff", "-u", beforePath, afterPath}, 1); };
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qv_bench_review_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::string folder = pattern;
  const std::string before = LargeSettings();
  WriteBenchFile(folder + "/VELMORAW.INI", before);
  int status = 0;
  {
    TBenchEditor editor(folder + "/VELMORAW.INI");
    if (!editor.Started()) {
      std::fprintf(stderr, "the editor did not start\n");
      return 1;
    }
    editor.Choose(ids::CM_PAGE_GENERAL);
    editor.Click(vmSettingsGroup::General, ids::IDC_CHK_AUTOLOAD);
    editor.Choose(ids::CM_PAGE_MSWORD);
    editor.Click(vmSettingsGroup::Word, ids::IDC_RADIO_HEADER);
    const vmSaveReview review = editor.App().Document().ReviewSave();
    if (!review.ok || review.before != before) {
      std::fprintf(stderr, "the review failed: %s\n", review.reason.c_str());
      return 1;
    }
    const std::string tool = std::string(QV_BIN_DIR) + "/quorvane-settings";
    const std::string copy = folder + "/DRYRUN.INI";
    WriteBenchFile(copy, before);
    int shown = 0;
    TTimes two = Rounds({
        {"window", [&] { return OpenReview(editor); }},
        {"review", [&] { return ReviewMilliseconds(editor.App()); }},
        {"window alone", [&] { return OpenWindowOn(editor, review, shown); }},
        {"diff", [&] { return DiffMilliseconds(before, review.after); }},
        {"dry run", [&] { return MillisecondsOf({tool, "--file", copy, "--dry-run", "set", "Integration/AutoLoad", "no"}); }},
        {"diff -u", DiffU(folder, before, review.after)},
    });
    std::printf("two changes far apart in %d lines: a diff of %zu lines\n", kLines + kAppEntries,
                DiffLines(before, review.after));
    const double diffU = Median(two["diff -u"]);
    PrintFigure("Review Changes opens: two changes far apart in the 85,000-line file", Median(two["window"]),
                "diff -u", diffU, "at most 2x");
    PrintFigure("of which the review: the save run to its flush, and the diff", Median(two["review"]), "diff -u",
                diffU, "");
    PrintFigure("of which the window, from its start to its list painted", Median(two["window alone"]), "diff -u",
                diffU, "");
    PrintFigure("its diff alone (in process)", Median(two["diff"]), "diff -u", diffU, "");
    PrintFigure("quorvane-settings --dry-run set, same file", Median(two["dry run"]), "diff -u", diffU, "");

    // A diff of every key line: the window then lists some 170,000 lines.
    const vmSaveReview every = ReviewOfChange(before, EveryValueChanged(before));
    int lines = 0;
    TTimes large = Rounds({
        {"window", [&] { return OpenWindowOn(editor, every, lines); }},
        {"diff -u", DiffU(folder, every.before, every.after)},
    });
    PrintFigure("Review Changes window on a diff of " + std::to_string(lines) + " lines", Median(large["window"]),
                "diff -u", Median(large["diff -u"]), "");
    status = lines > 100000 ? 0 : 1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}

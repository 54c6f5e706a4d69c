// One change of a small settings file from the command line, against the
// program an administrator would pick instead: `git config --file`, which
// writes a lock file beside the file and renames it over the file. Each round
// starts each program once and changes one value (yes and no in turn), so
// every round writes. At the end the run prints the two medians and their
// ratio, and what one change costs the disk in each program, counted by
// strace (fsyncs, renames, and files written outside the file's folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench_process.h"

namespace {

const std::string kTool = std::string(QV_BIN_DIR) + "/quorvane-settings";

// A folder of its own with the two small files, each as its program writes
// it: the settings file of the editor's fixture and a git configuration of
// the same settings.
class SmallFiles {
 public:
  SmallFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv_bench_tool_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    Write(Settings(), "; kept by hand\r\n[Integration]\r\nAutoLoad=NO\r\nOpenButtons=7\r\n"
                      "[AppTable]\r\nWORD=WD,%FO,CALLER\r\n[Other]\r\nKey=value\r\n");
    Write(GitConfig(), "[integration]\n\tautoload = no\n\topenbuttons = 7\n[apptable]\n\tword = WD,%FO,CALLER\n"
                       "[other]\n\tkey = value\n");
  }
  ~SmallFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Settings() const { return (dir_ / "VELMORAW.INI").string(); }
  std::string GitConfig() const { return (dir_ / "velmora.cfg").string(); }
  std::string Folder() const { return dir_.string(); }

 private:
  // Written a while ago: the settings engine reads a file written moments
  // ago only once it has held still.
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(5));
  }

  std::filesystem::path dir_;
};

std::vector<std::string> ToolSet(const SmallFiles& files, const char* value) {
  return {kTool, "--file", files.Settings(), "set", "Integration/AutoLoad", value};
}

std::vector<std::string> GitSet(const SmallFiles& files, const char* value) {
  return {"/usr/bin/env", "GIT_CONFIG_NOSYSTEM=1", "HOME=" + files.Folder(), "git", "config", "--file",
          files.GitConfig(), "integration.autoload", value};
}

// The two programs in turn, round after round, so that both meet the same
// load of the machine and its disk; each figure is the median of its runs,
// which a slow fsync now and then does not move.
void BM_SetBesideGitConfig(benchmark::State& state) {
  const SmallFiles files;
  std::vector<double> tool, git;
  int round = 0;
  for (auto _ : state) {
    const char* value = ++round % 2 ? "yes" : "no";
    tool.push_back(MillisecondsOf(ToolSet(files, value)));
    git.push_back(MillisecondsOf(GitSet(files, value)));
    if (tool.back() < 0 || git.back() < 0) state.SkipWithError("a change failed");
  }
  state.counters["tool_ms"] = Median(tool);
  state.counters["git_config_ms"] = Median(git);
  state.counters["ratio"] = Median(tool) / Median(git);
}

BENCHMARK(BM_SetBesideGitConfig)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

// What one change costs the disk, from strace -f -y.
struct TDiskCost {
  int fsyncs = 0;
  int renames = 0;
  int writtenOutside = 0;  // files and folders created or opened for writing outside the file's folder
};

std::optional<TDiskCost> DiskCostOf(const std::vector<std::string>& arguments, const std::string& folder) {
  const std::string trace = folder + ".trace";
  std::vector<std::string> traced = {"/usr/bin/env", "strace", "-f", "-y", "-qq", "-o", trace,
                                     "-e", "trace=openat,creat,mkdir,mkdirat,rename,renameat,renameat2,fsync,fdatasync"};
  traced.insert(traced.end(), arguments.begin(), arguments.end());
  if (RunQuietly(traced) != 0) return std::nullopt;
  std::ifstream in(trace);
  TDiskCost cost;
  for (std::string line; std::getline(in, line);) {
    if (line.find(" = -1 ") != std::string::npos) continue;  // failed: changed nothing
    // "PID call(arguments) = result"
    const std::size_t begin = line.find_first_not_of("0123456789 ");
    const std::string call = begin == std::string::npos ? "" : line.substr(begin, line.find('(', begin) - begin);
    if (call.find("sync") != std::string::npos) ++cost.fsyncs;
    if (call.starts_with("rename")) ++cost.renames;
    const bool writes = call.starts_with("mkdir") || call == "creat" || line.find("O_WRONLY") != std::string::npos ||
                        line.find("O_CREAT") != std::string::npos;
    // A folder made is named first, a file opened after the result: = 3</folder/file>.
    const std::size_t result = line.rfind("= ");
    const std::size_t path = call.starts_with("mkdir") ? line.find('"')
                             : result == std::string::npos ? result
                                                           : line.find('<', result);
    if (writes && path != std::string::npos && line.compare(path + 1, folder.size() + 1, folder + "/") != 0)
      ++cost.writtenOutside;
  }
  std::filesystem::remove(trace);
  return cost;
}

void PrintDiskCost(const char* what, const std::vector<std::string>& arguments, const SmallFiles& files) {
  const std::optional<TDiskCost> cost = DiskCostOf(arguments, files.Folder());
  if (!cost) {
    std::printf("%s: not counted (strace is missing or may not trace here)\n", what);
    return;
  }
  std::printf("%s: %d fsyncs, %d renames, %d files written outside the file's folder\n", what, cost->fsyncs,
              cost->renames, cost->writtenOutside);
}

// Keeps the counters of the run, to print the figure at the end.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) counters_ = run.counters;
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintFigure() const {
    const auto tool = counters_.find("tool_ms"), git = counters_.find("git_config_ms");
    if (tool == counters_.end() || git == counters_.end()) return;
    std::printf("\none set on a small file (median): quorvane-settings %.2f ms, git config %.2f ms: %.2fx\n",
                tool->second.value, git->second.value, tool->second.value / git->second.value);
  }

 private:
  benchmark::UserCounters counters_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintFigure();
  const SmallFiles files;
  PrintDiskCost("quorvane-settings set", ToolSet(files, "yes"), files);
  PrintDiskCost("git config", GitSet(files, "yes"), files);
  benchmark::Shutdown();
  return 0;
}

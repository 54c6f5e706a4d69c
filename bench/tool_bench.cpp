// The command line on a small settings file, against the programs an
// administrator would pick instead. One change: `git config --file`, which
// writes a lock file beside the file and renames it over the file; each
// round starts each program once and changes one value (yes and no in turn),
// so every round writes. One read: `git config` and `crudini --get` of the
// same value. At the end the run prints the medians beside each other, what
// one change costs the disk in each program, counted by strace (fsyncs,
// renames, and files written outside the file's folder), and the writers'
// throughput: 64 `app add` started at once on one file, against the same 64
// one after another, and how many of the entries are missing afterwards.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "bench_process.h"

namespace {

const std::string kTool = std::string(QV_BIN_DIR) + "/quorvane-settings";

// Written a while ago: the settings engine reads a file written moments ago
// only once it has held still.
void WriteAWhileAgo(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(5));
}

// A folder of its own with the two small files, each as its program writes
// it: the settings file of the editor's fixture and a git configuration of
// the same settings.
class SmallFiles {
 public:
  SmallFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv_bench_tool_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    WriteAWhileAgo(Settings(), "; kept by hand\r\n[Integration]\r\nAutoLoad=NO\r\nOpenButtons=7\r\n"
                      "[AppTable]\r\nWORD=WD,%FO,CALLER\r\n[Other]\r\nKey=value\r\n");
    WriteAWhileAgo(GitConfig(), "[integration]\n\tautoload = no\n\topenbuttons = 7\n[apptable]\n\tword = WD,%FO,CALLER\n"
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

std::vector<std::string> ToolGet(const SmallFiles& files) {
  return {kTool, "--file", files.Settings(), "get", "Integration/AutoLoad"};
}

std::vector<std::string> GitGet(const SmallFiles& files) {
  return {"/usr/bin/env", "GIT_CONFIG_NOSYSTEM=1", "HOME=" + files.Folder(), "git", "config", "--file",
          files.GitConfig(), "integration.autoload"};
}

std::vector<std::string> CrudiniGet(const SmallFiles& files) {
  return {"/usr/bin/env", "crudini", "--get", files.Settings(), "Integration", "AutoLoad"};
}

void BM_GetBesideGitConfigAndCrudini(benchmark::State& state) {
  const SmallFiles files;
  std::vector<double> tool, git, crudini;
  for (auto _ : state) {
    tool.push_back(MillisecondsOf(ToolGet(files)));
    git.push_back(MillisecondsOf(GitGet(files)));
    crudini.push_back(MillisecondsOf(CrudiniGet(files)));
    if (tool.back() < 0 || git.back() < 0) state.SkipWithError("a read failed");
  }
  state.counters["tool_ms"] = Median(tool);
  state.counters["git_config_ms"] = Median(git);
  // Zero when crudini is not installed.
  state.counters["crudini_ms"] = std::max(0.0, Median(crudini));
}

BENCHMARK(BM_GetBesideGitConfigAndCrudini)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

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

std::string DiskCostText(const std::optional<TDiskCost>& cost) {
  if (!cost) return "not counted (strace is missing or may not trace here)";
  return std::to_string(cost->fsyncs) + " fsyncs, " + std::to_string(cost->renames) + " renames, " +
         std::to_string(cost->writtenOutside) + " files written outside its folder";
}

void PrintDiskCost(const SmallFiles& files) {
  const std::optional<TDiskCost> tool = DiskCostOf(ToolSet(files, "yes"), files.Folder());
  const std::optional<TDiskCost> git = DiskCostOf(GitSet(files, "yes"), files.Folder());
  std::printf("quorvane-settings set: %s\ngit config: %s\n", DiskCostText(tool).c_str(), DiskCostText(git).c_str());
  PrintCount("what one set does to the disk", DiskCostText(tool), "git config", DiskCostText(git),
             "1 rename, at most 2 fsyncs, nothing outside");
}

// Writers at once on one file: each app add takes the file's lock in turn,
// so none may lose another's entry.
constexpr int kWriters = 64;
constexpr int kWriterRounds = 5;

std::vector<std::string> AppAdd(const std::string& file, int i) {
  const std::string n = std::to_string(i);
  return {kTool, "--file", file, "app", "add", "APP" + n, "--code", "C" + n, "--action", "profile"};
}

// The entries of the 64 missing from the file.
int MissingEntries(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int missing = 0;
  for (int i = 0; i < kWriters; ++i) {
    const std::string n = std::to_string(i);
    if (saved.find("APP" + n + "=C" + n + ",%FO,PROFILE\r\n") == std::string::npos) ++missing;
  }
  return missing;
}

struct TWriters {
  double atOncePerSecond = 0, inTurnPerSecond = 0;
  int missing = 0;  // over every round at once
  bool failed = false;
};

// Changes a second, from the first start to the last end.
double ChangesPerSecond(std::chrono::steady_clock::time_point start) {
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return kWriters / took.count();
}

TWriters MeasureWriters(const SmallFiles& files) {
  const std::string file = files.Folder() + "/WRITERS.INI";
  TWriters writers;
  std::vector<double> atOnce, inTurn;
  for (int round = 0; round < kWriterRounds; ++round) {
    WriteAWhileAgo(file, "[Integration]\r\nAutoLoad=YES\r\n[AppTable]\r\n");
    auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> runs;
    for (int i = 0; i < kWriters; ++i) runs.push_back(StartQuietly(AppAdd(file, i)));
    for (const pid_t run : runs) writers.failed |= ExitStatusOf(run) != 0;
    atOnce.push_back(ChangesPerSecond(start));
    writers.missing += MissingEntries(file);

    WriteAWhileAgo(file, "[Integration]\r\nAutoLoad=YES\r\n[AppTable]\r\n");
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kWriters; ++i) writers.failed |= RunQuietly(AppAdd(file, i)) != 0;
    inTurn.push_back(ChangesPerSecond(start));
  }
  writers.atOncePerSecond = Median(atOnce);
  writers.inTurnPerSecond = Median(inTurn);
  return writers;
}

void PrintWriters(const SmallFiles& files) {
  const TWriters writers = MeasureWriters(files);
  if (writers.failed) {
    std::printf("writers: an app add failed\n");
    return;
  }
  std::printf("%d app add at once: %.0f changes a second (%d of %d entries lost over %d rounds); one after another: "
              "%.0f changes a second\n",
              kWriters, writers.atOncePerSecond, writers.missing, kWriters * kWriterRounds, kWriterRounds,
              writers.inTurnPerSecond);
  PrintFigure(std::to_string(kWriters) + " app add at once on one file (" + std::to_string(writers.missing) + " of " +
                  std::to_string(kWriters * kWriterRounds) + " entries lost)",
              writers.atOncePerSecond, "the same one after another", writers.inTurnPerSecond, "none lost", "changes/s");
}

// Keeps the counters of each benchmark, to print the figures at the end.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) counters_[run.run_name.function_name] = run.counters;
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintFigures() const {
    if (const auto set = Counter("BM_SetBesideGitConfig", "tool_ms"); set > 0)
      PrintFigure("quorvane-settings set, small file", set, "git config", Counter("BM_SetBesideGitConfig", "git_config_ms"),
                  "");
    const double get = Counter("BM_GetBesideGitConfigAndCrudini", "tool_ms");
    if (get <= 0) return;
    PrintFigure("quorvane-settings get, small file", get, "git config",
                Counter("BM_GetBesideGitConfigAndCrudini", "git_config_ms"), "ahead: about 1x or less");
    if (const double crudini = Counter("BM_GetBesideGitConfigAndCrudini", "crudini_ms"); crudini > 0)
      PrintFigure("quorvane-settings get, small file", get, "crudini --get", crudini, "ahead");
  }

 private:
  double Counter(const std::string& benchmark, const std::string& name) const {
    const auto run = counters_.find(benchmark);
    if (run == counters_.end()) return 0;
    const auto counter = run->second.find(name);
    return counter == run->second.end() ? 0 : counter->second.value;
  }

  std::map<std::string, benchmark::UserCounters> counters_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintFigures();
  const SmallFiles files;
  PrintDiskCost(files);
  PrintWriters(files);
  benchmark::Shutdown();
  return 0;
}

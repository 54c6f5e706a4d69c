// Loading and saving a large settings file (big_settings_file.h) at several
// sizes, so that the growth with the file's size shows. The floor is a
// durable copy of the same file (read it, write it over an earlier copy,
// fsync), measured in the same run; at the end the run prints the ratios of
// loading and saving to that floor, and the growth from half the file to the
// whole; then, at 80,000 and 320,000 lines, load and save beside the copy in
// rounds that take the three in turn (durable_traffic.h), which a busy disk
// disturbs least.
//
// A second group loads and saves by a bare name through $WINDIR, in a folder
// of 2,000 other files, once with the file's exact name and once with a name
// that differs from it in letter case.
//
// A third measures what every flush adds for the sake of other writers: the
// file's lock and reading the file again under it, against a whole save.
//
// Last, the memory figure: the editor itself (started offscreen with the
// full-size file) against a plain Qt program that holds the same file once,
// each measured as its resident size once it has settled; then the same with
// a file of section headers only, which shows what each costs without a file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "big_settings_file.h"
#include "durable_traffic.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/profile_lock.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace {

constexpr int kFullSizeLines = 80000;
constexpr int kLargestLines = 320000;
constexpr int kCrowdedFolderFiles = 2000;
constexpr int kTrafficRounds = 40;

using SettingsFile = TBigSettingsFile;

void ReportSize(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_kb"] = benchmark::Counter(static_cast<double>(usage.ru_maxrss));
  state.counters["lines"] = benchmark::Counter(static_cast<double>(state.range(0)));
}

// Each round drops the profile's cached copy so the file is parsed again, as
// when the user opens it.
void BM_LoadAllSettings(benchmark::State& state) {
  SettingsFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ReloadPrivateProfile(file.Path());
    vmSettings settings;
    LoadAllSettings(file.Path(), settings, BenchHostTexts);
    benchmark::DoNotOptimize(settings.appTable.Size());
  }
  ReportSize(state);
}

void BM_SaveAllSettings(benchmark::State& state) {
  SettingsFile file(static_cast<int>(state.range(0)));
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vmSettings settings;
    const vmLoadedSettings loaded = LoadAllSettings(file.Path(), settings, BenchHostTexts);
    ChangeASettingAndAnEntry(settings, ++round);
    state.ResumeTiming();
    if (!SaveAllSettings(file.Path(), settings, loaded).ok) state.SkipWithError("save failed");
  }
  ReportSize(state);
}

// What dd conv=fsync does, run again and again as a save is: read the file,
// write it over the copy made last time (truncating it), fsync it. Like the
// save, each round thus replaces a file of the same size.
void BM_DurableCopy(benchmark::State& state) {
  SettingsFile file(static_cast<int>(state.range(0)));
  const std::string copy = file.Directory() + "/COPY.INI";
  std::string bytes;
  for (auto _ : state)
    if (!CopyDurably(file.Path(), copy, bytes)) state.SkipWithError("copy failed");
  ReportSize(state);
}

class WindirOverride {
 public:
  explicit WindirOverride(const std::string& directory) {
    if (const char* old = std::getenv("WINDIR")) saved_ = old;
    ::setenv("WINDIR", directory.c_str(), 1);
  }
  ~WindirOverride() {
    if (saved_)
      ::setenv("WINDIR", saved_->c_str(), 1);
    else
      ::unsetenv("WINDIR");
  }

 private:
  std::optional<std::string> saved_;
};

// Argument 1: the file is velmoraw.ini and the program asks for VELMORAW.INI.
const char* FileNameFor(const benchmark::State& state) { return state.range(0) ? "velmoraw.ini" : "VELMORAW.INI"; }

void BM_BareNameLoad(benchmark::State& state) {
  SettingsFile file(kFullSizeLines, FileNameFor(state), kCrowdedFolderFiles);
  WindirOverride windir(file.Directory());
  for (auto _ : state) {
    ReloadPrivateProfile("VELMORAW.INI");
    vmSettings settings;
    LoadAllSettings("VELMORAW.INI", settings, BenchHostTexts);
    benchmark::DoNotOptimize(settings.appTable.Size());
  }
}

void BM_BareNameSave(benchmark::State& state) {
  SettingsFile file(kFullSizeLines, FileNameFor(state), kCrowdedFolderFiles);
  WindirOverride windir(file.Directory());
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vmSettings settings;
    const vmLoadedSettings loaded = LoadAllSettings("VELMORAW.INI", settings, BenchHostTexts);
    ChangeASettingAndAnEntry(settings, ++round);
    state.ResumeTiming();
    if (!SaveAllSettings("VELMORAW.INI", settings, loaded).ok) state.SkipWithError("save failed");
  }
  ReloadPrivateProfile("VELMORAW.INI");
}

// One classic call on a file already cached.
void BM_BareNameCall(benchmark::State& state) {
  SettingsFile file(kFullSizeLines, FileNameFor(state), kCrowdedFolderFiles);
  WindirOverride windir(file.Directory());
  char buffer[256];
  for (auto _ : state) {
    GetPrivateProfileString(vm_keys::kIntegration, vm_keys::kAutoLoad, "", buffer, sizeof buffer, "VELMORAW.INI");
    benchmark::DoNotOptimize(buffer);
  }
  ReloadPrivateProfile("VELMORAW.INI");
}

// What a flush does before it writes, beyond what it did before other writers
// were thought of: the lock, reading the file whole under it, and telling
// whether another program changed it since it was parsed.
void BM_LockAndReread(benchmark::State& state) {
  SettingsFile file(static_cast<int>(state.range(0)));
  std::string cached, bytes, error;
  TProfileFileStamp stamp;
  ReadProfileFile(file.Path(), cached, stamp, error);
  for (auto _ : state) {
    TProfileWriteLock lock;
    if (!lock.Acquire(file.Path(), std::chrono::milliseconds(1000), error) ||
        !ReadProfileFile(file.Path(), bytes, stamp, error))
      state.SkipWithError("lock or read failed");
    benchmark::DoNotOptimize(bytes == cached);
  }
}

void FileSizes(benchmark::internal::Benchmark* b) {
  for (int lines : {10000, 20000, 40000, kFullSizeLines, kLargestLines / 2, kLargestLines}) b->Arg(lines);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_DurableCopy)->Apply(FileSizes);
BENCHMARK(BM_LoadAllSettings)->Apply(FileSizes);
BENCHMARK(BM_SaveAllSettings)->Apply(FileSizes);
BENCHMARK(BM_BareNameLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareNameSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareNameCall)->Arg(0)->Arg(1);
BENCHMARK(BM_LockAndReread)->Arg(kFullSizeLines)->Unit(benchmark::kMillisecond);

extern "C" char** environ;

// The resident size of a program started with arguments, in kB, once it has
// stayed the same for a second (at most 20 seconds after the start); its
// peak too. Zero when it could not be started or ended by itself.
struct TResident {
  long settledKb = 0;
  long peakKb = 0;
};

long StatusField(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
  return 0;
}

TResident MeasureResident(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
  TResident resident;
  long last = -1;
  int steady = 0;
  for (int tick = 0; tick < 200 && steady < 10; ++tick) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (::waitpid(child, nullptr, WNOHANG) == child) return {};
    const long now = StatusField(child, "VmRSS");
    steady = now == last ? steady + 1 : 0;
    last = now;
  }
  resident = {last, StatusField(child, "VmHWM")};
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return resident;
}

void PrintMemoryFigure(int lines) {
  SettingsFile file(lines);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string bin = QV_BIN_DIR;
  const TResident editor = MeasureResident({bin + "/quorvane", file.Path()});
  const TResident plain = MeasureResident({bin + "/qv_bench_plain_qt", file.Path()});
  if (!editor.settledKb || !plain.settledKb) {
    std::printf("\nmemory: the editor or the plain Qt program did not run\n");
    return;
  }
  std::printf("\nmemory with the %d-line file: editor %.1f MB (peak %.1f MB), plain Qt program holding it %.1f MB "
              "(peak %.1f MB): %.2fx (peak %.2fx)\n",
              lines, editor.settledKb / 1024.0, editor.peakKb / 1024.0, plain.settledKb / 1024.0,
              plain.peakKb / 1024.0, static_cast<double>(editor.settledKb) / plain.settledKb,
              static_cast<double>(editor.peakKb) / plain.peakKb);
}

// Keeps the real time of every run by name, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        milliseconds_[run.benchmark_name()] = run.GetAdjustedRealTime() * ToMilliseconds(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    const std::string full = std::to_string(kFullSizeLines);
    const std::string half = std::to_string(kFullSizeLines / 2);
    if (auto copy = Find("BM_DurableCopy/" + full)) {
      const auto load = Find("BM_LoadAllSettings/" + full);
      const auto save = Find("BM_SaveAllSettings/" + full);
      std::printf("\n%s lines: durable copy %.2f ms", full.c_str(), *copy);
      if (load) std::printf(", load %.2f ms (%.1fx)", *load, *load / *copy);
      if (save) std::printf(", save %.2f ms (%.1fx)", *save, *save / *copy);
      if (load && save) std::printf(", load + save %.1fx the durable copy", (*load + *save) / *copy);
      std::printf("\n");
    }
    for (const char* name : {"BM_DurableCopy", "BM_LoadAllSettings", "BM_SaveAllSettings"}) {
      const auto whole = Find(std::string(name) + "/" + full);
      const auto halfTime = Find(std::string(name) + "/" + half);
      if (whole && halfTime)
        std::printf("%s: %s lines take %.2fx as long as %s\n", name, full.c_str(), *whole / *halfTime, half.c_str());
    }
    const auto load = Find("BM_LoadAllSettings/" + full), save = Find("BM_SaveAllSettings/" + full);
    const auto halfLoad = Find("BM_LoadAllSettings/" + half), halfSave = Find("BM_SaveAllSettings/" + half);
    if (load && save && halfLoad && halfSave)
      std::printf("load + save: %s lines take %.2fx as long as %s\n", full.c_str(), (*load + *save) / (*halfLoad + *halfSave),
                  half.c_str());
    if (const auto locked = Find("BM_LockAndReread/" + full); locked && save)
      std::printf("lock and re-read under it: %.2f ms, %.1f %% of a save of %s lines\n", *locked, 100 * *locked / *save,
                  full.c_str());
    for (const char* name : {"BM_BareNameLoad", "BM_BareNameSave", "BM_BareNameCall"}) {
      const auto exact = Find(std::string(name) + "/0");
      const auto other = Find(std::string(name) + "/1");
      if (exact && other)
        std::printf("%s: a name of another letter case takes %.2fx as long as the exact name\n", name, *other / *exact);
    }
  }

 private:
  static double ToMilliseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1e-6;
      case benchmark::kMicrosecond: return 1e-3;
      case benchmark::kMillisecond: return 1.0;
      case benchmark::kSecond: return 1e3;
    }
    return 1.0;
  }
  std::optional<double> Find(const std::string& name) const {
    auto found = milliseconds_.find(name);
    if (found == milliseconds_.end()) return std::nullopt;
    return found->second;
  }

  std::map<std::string, double> milliseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  std::printf("\n");
  for (int lines : {kFullSizeLines, kLargestLines}) {
    const TTrafficFigure figure = MeasureLoadAndSave(lines, kTrafficRounds);
    std::printf("%s\n", DescribeTraffic(figure).c_str());
    PrintTrafficFigures(figure);
  }
  PrintMemoryFigure(kFullSizeLines);
  // The section headers alone: what the two programs cost before any file.
  PrintMemoryFigure(kBigFileSections);
  benchmark::Shutdown();
  return 0;
}

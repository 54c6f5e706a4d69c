// Loading and saving a large settings file: 200 sections of filler keys
// around the four fixed sections, plus an application table, at several
// sizes so that the growth with the file's size shows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/profile/profile.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace {

constexpr int kSections = 200;
constexpr int kFullSizeLines = 80000;
constexpr int kFullSizeAppEntries = 5000;

void HostTexts(int number, char* buffer, int size) { std::snprintf(buffer, static_cast<std::size_t>(size), "Event &%d", number); }

// The fixed sections sit among the filler ones, so the lookups do not find
// them at the front of the file.
std::string MakeSettingsText(int lines) {
  const int perSection = lines / kSections;
  const char* fixed[] = {vm_keys::kIntegration, vm_keys::kPenwright6, vm_keys::kPenwright5, vm_keys::kWord};
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * 32);
  for (int s = 0; s < kSections; ++s) {
    const bool isFixed = s % (kSections / 4) == kSections / 8;
    text.append("[").append(isFixed ? fixed[s / (kSections / 4)] : "Section" + std::to_string(s)).append("]\r\n");
    for (int k = 1; k < perSection; ++k) {
      const std::string n = std::to_string(k);
      text.append("Key").append(n).append("=value number ").append(n).append("\r\n");
    }
  }
  const int appEntries = static_cast<int>(static_cast<long long>(kFullSizeAppEntries) * lines / kFullSizeLines);
  text += "[AppTable]\r\n";
  for (int i = 0; i < appEntries; ++i) {
    text.append("CALLER").append(std::to_string(i)).append("=C").append(std::to_string(i % 97)).append(",%FO,CALLER\r\n");
  }
  return text;
}

class SettingsFile {
 public:
  explicit SettingsFile(int lines) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    path_ = (dir_ / "VELMORAW.INI").string();
    std::ofstream(path_, std::ios::binary) << MakeSettingsText(lines);
  }
  ~SettingsFile() {
    DiscardPrivateProfileChanges(path_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const char* Path() const { return path_.c_str(); }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

void ReportPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_kb"] = benchmark::Counter(static_cast<double>(usage.ru_maxrss));
  state.counters["lines"] = benchmark::Counter(static_cast<double>(state.range(0)));
  state.SetComplexityN(state.range(0));
}

// Each round drops the profile's cached copy so the file is parsed again, as
// when the user opens it.
void BM_LoadAllSettings(benchmark::State& state) {
  SettingsFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DiscardPrivateProfileChanges(file.Path());
    vmSettings settings;
    LoadAllSettings(file.Path(), settings, HostTexts);
    benchmark::DoNotOptimize(settings.appTable.table.size());
  }
  ReportPeakMemory(state);
}

void BM_SaveAllSettings(benchmark::State& state) {
  SettingsFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    vmSettings settings;
    LoadAllSettings(file.Path(), settings, HostTexts);
    state.ResumeTiming();
    if (!SaveAllSettings(file.Path(), settings).ok) state.SkipWithError("save failed");
  }
  ReportPeakMemory(state);
}

BENCHMARK(BM_LoadAllSettings)->RangeMultiplier(2)->Range(10000, kFullSizeLines)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SaveAllSettings)->RangeMultiplier(2)->Range(10000, kFullSizeLines)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
